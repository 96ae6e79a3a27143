#pragma once

#include <QDialog>
#include <QLabel>
#include <QList>
#include <QTimer>
#include <string_view>

class QPushButton;

namespace pinword {

// One kana of the large view. A screen reader says its name, "5文字目　ひ",
// as it takes focus, without the role ("label") after each step.
class BigViewKana : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

// The password at console size, full screen: sixteen kana in four groups,
// each with its position, one at a time highlighted for the player who
// enters them with a controller. →, Space, Enter or a click moves on, ← moves
// back, Esc or 閉じる closes. S turns reading aloud on and off; A reads the
// whole password, group by group.
class BigView : public QDialog {
    Q_OBJECT

public:
    // password: the 19-character text, groups separated by U+3000.
    explicit BigView(std::u16string_view password, QWidget *parent = nullptr);

    int Current() const { return current_; }
    // Between groups of 全部読む.
    static constexpr int kGroupPauseMilliseconds = 600;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void CreateKana(std::u16string_view password);
    void Step(int by);
    void ShowCurrent();
    bool LoadVoice();
    void ToggleReadAloud();
    void ReadAll();
    void ReadGroup();
    void StopReadingAll();

    QList<QLabel *> kana_;
    QList<QLabel *> positions_;
    QPushButton *readAloud_ = nullptr;
    QPushButton *readAll_ = nullptr;
    int current_ = 0;
    // The group 全部読む says next, or -1 when it is not reading.
    int readingGroup_ = -1;
    QTimer groupPause_;
};

}  // namespace pinword
