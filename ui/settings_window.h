#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "build_settings.h"
#include "engine/rule_lists.h"
#include "engine/rules.h"
#include "engine/tournament_state.h"

class QAction;
class QImage;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;

namespace pinword {

class Announcer;
class DropDownList;
class RuleControls;

// The one window: the rule controls, the password with its copy button,
// the credits line and the menu.
class SettingsWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *parent = nullptr);

    // The rules as the controls hold them at this moment.
    TournamentRules CurrentRules() const;

    static QString VersionText();
    static QString CopyrightText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void Rule_Click();
    void PassCopy_Click();
    void Password_ReturnPressed();
    void copy_Click();
    void announce_Click();
    void read_Click();
    void big_Click();
    void qr_Click();
    void copyImage_Click();
    void saveImage_Click();
    void reset_Click();
    void version_Click();
    void exit_Click();

private:
    void CreateClientArea();
    void CreatePasswordRow(QWidget *client);
    void CreateCopyright(QWidget *client);
    void CreateMenu();
    void CreateShortcuts();
    void ApplyTabOrder();

    void Form_Load();
    void AllReset();
    void ShowPasswordText(const QString &text);
    bool ReadBackPassword();
    bool ShowRead(const Opened &opened);
    void ComposePassword();
    void ShowTournament(const Tournament &tournament);
    void ListTyped(std::size_t rule, const QString &text);
    void CopyText(const QString &text, std::u16string_view done);
    void Confirm(std::u16string_view done);
    bool ReadyToHandOver(Door door);
    void AnnouncePassword();
    void SayQrTooLong();

public:
    // Where the web page is hosted, which links and codes begin with: the
    // build's address unless set (a test's, say).
    void SetPageAddress(std::u16string_view address);
    // The picture of the tournament as the window draws it; a null image
    // where the tournament has no QR code.
    QImage CardImage() const;
    bool SaveCardImage(const QString &path) const;
    QString CardFileName() const;

private:
    // What the controls and the box show: every change makes a new value.
    Tournament tournament_ = Tournament::Loaded(PINWORD_PAGE_URL);
    RuleControls *rules_ = nullptr;
    Announcer *announcer_ = nullptr;
    // While the window itself sets the controls, their events say nothing.
    bool showingRules_ = false;

    // Named as designed, by their object names.
    QPushButton *passCopy_ = nullptr;
    QLineEdit *password_ = nullptr;
    QLabel *copyright_ = nullptr;
    QMenu *menu_ = nullptr;
    QAction *copy_ = nullptr;
    QAction *announce_ = nullptr;
    QAction *read_ = nullptr;
    QAction *big_ = nullptr;
    QAction *qr_ = nullptr;
    QAction *copyImage_ = nullptr;
    QAction *saveImage_ = nullptr;
    QAction *reset_ = nullptr;
    QAction *version_ = nullptr;
    QAction *exit_ = nullptr;
};

}  // namespace pinword
