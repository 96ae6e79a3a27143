#pragma once

#include <QDialog>
#include <QList>
#include <string_view>

class QLabel;

namespace pinword {

// The password at console size, full screen: sixteen kana in four groups,
// each with its position, one at a time highlighted for the player who
// enters them with a controller. →, Space, Enter or a click moves on, ← moves
// back, Esc or 閉じる closes.
class BigView : public QDialog {
    Q_OBJECT

public:
    // password: the 19-character text, groups separated by U+3000.
    explicit BigView(std::u16string_view password, QWidget *parent = nullptr);

    int Current() const { return current_; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CreateKana(std::u16string_view password);
    void Step(int by);
    void ShowCurrent();

    QList<QLabel *> kana_;
    QList<QLabel *> positions_;
    int current_ = 0;
};

}  // namespace pinword
