#include "settings_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>
#include <QToolTip>
#include <QTreeView>
#include <algorithm>

#include "accessible_interfaces.h"
#include "announcer.h"
#include "app_icon.h"
#include "big_view.h"
#include "card_image.h"
#include "drop_down_list.h"
#include "engine/alphabet.h"
#include "engine/qr_code.h"
#include "engine/read_back.h"
#include "engine/rule_lists.h"
#include "engine/texts.h"
#include "engine/tournament.h"
#include "engine/tournament_state.h"
#include "fonts.h"
#include "frame.h"
#include "qr_view.h"
#include "qt_text.h"
#include "rule_controls.h"
#include "twips.h"

namespace pinword {
namespace {

// Client area below the menu bar.
constexpr int kClientWidthTwips = 8280;
constexpr int kClientHeightTwips = 4890;

// The frames' captions use the window's font.
constexpr qreal kWindowPointSize = 9;

// How long a confirmation shows by the password.
constexpr int kConfirmationMilliseconds = 2000;

// A message box wraps its text at a width of its own choosing, which breaks
// long Japanese lines in the middle of a word; make room for the longest.
void FitToLongestLine(QMessageBox &box) {
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) {
        return;
    }
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : box.text().split(QStringLiteral("\r\n"))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    label->setMinimumWidth(widest + 2 * label->margin() + metrics.averageCharWidth());
}

// Qt's file dialog opens its list with fixed column widths that cut the
// modified dates: each column but the name takes the width of its contents,
// and the name takes the rest.
void ShowColumnsWhole(QFileDialog &dialog) {
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (list == nullptr) {
        return;
    }
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace

SettingsWindow::SettingsWindow(QWidget *parent) : QMainWindow(parent) {
    // Before any control exists, so that each gets the interface made for it.
    InstallAccessibleInterfaces();
    setObjectName(QStringLiteral("SettingsWindow"));
    setWindowTitle(ToQString(texts::kCaption));
    setWindowIcon(AppIcon());
    setFont(PGothicFont(kWindowPointSize));

    CreateClientArea();
    CreateMenu();
    CreateShortcuts();
    ApplyTabOrder();
    // Fixed size: the client area below whatever height the menu bar takes.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    passCopy_->setFocus();

    Form_Load();
}

void SettingsWindow::CreateClientArea() {
    auto *client = new QWidget(this);
    client->setFixedSize(Pixels(kClientWidthTwips), Pixels(kClientHeightTwips));
    setCentralWidget(client);
    CreatePasswordRow(client);
    rules_ = new RuleControls(client);
    connect(rules_, &RuleControls::Changed, this, &SettingsWindow::Rule_Click);
    connect(rules_, &RuleControls::ListTyped, this, &SettingsWindow::ListTyped);
    // Ctrl+C in a list's field copies the password too.
    for (DropDownList *list : rules_->findChildren<DropDownList *>()) {
        list->installEventFilter(this);
    }
    CreateCopyright(client);
    // At a larger font DPI the credits line's text may outgrow the designed
    // foot by a pixel or two: the window keeps it whole.
    const int creditsBottom = copyright_->y() + QFontMetrics(copyright_->font()).height();
    client->setFixedHeight(std::max(client->height(), creditsBottom));
}

void SettingsWindow::CreatePasswordRow(QWidget *client) {
    passCopy_ = new QPushButton(ToQString(texts::kPassCopy), client);
    passCopy_->setObjectName(QStringLiteral("PassCopy"));
    passCopy_->setGeometry(TwipsRect(7200, 120, 975, 495));
    passCopy_->setFont(PGothicFont(14.25));
    passCopy_->setAccessibleName(ToQString(texts::kPassCopyName));
    connect(passCopy_, &QPushButton::clicked, this, &SettingsWindow::PassCopy_Click);

    password_ = new QLineEdit(client);
    password_->setObjectName(QStringLiteral("Password"));
    password_->setGeometry(TwipsRect(120, 120, 6975, 495));
    password_->setFont(GothicFont(18));
    password_->setText(ToQString(kInitialPassword));
    password_->setAccessibleName(ToQString(texts::kPasswordName));
    password_->installEventFilter(this);
    connect(password_, &QLineEdit::returnPressed, this, &SettingsWindow::Password_ReturnPressed);
    // Whatever changes the box's text, the tournament holds it: text the
    // tournament itself shows is no typing.
    connect(password_, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.toStdU16String() != tournament_.Box()) {
            tournament_ = tournament_.WithBox(text.toStdU16String());
        }
    });
    announcer_ = new Announcer(client);
}

void SettingsWindow::CreateCopyright(QWidget *client) {
    copyright_ = new QLabel(CopyrightText(), client);
    copyright_->setObjectName(QStringLiteral("Copyright"));
    copyright_->setGeometry(TwipsRect(120, 4680, 8055, 255));
    copyright_->setFont(PGothicFont(9.75));
    // The designed box reaches past the foot of the window: the text keeps to its top.
    copyright_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SettingsWindow::CreateMenu() {
    menu_ = menuBar()->addMenu(ToQString(texts::kMenu));
    menu_->setObjectName(QStringLiteral("menu"));

    // The menu's items in order; an item with no action of its own is a separator.
    struct Item {
        QAction *SettingsWindow::*action;
        const char *name;
        std::u16string_view caption;
        QKeyCombination shortcut;
        void (SettingsWindow::*click)();
    };
    const QKeyCombination none;
    const Item kItems[] = {
        {&SettingsWindow::copy_, "copy", texts::kCopyItem, Qt::CTRL | Qt::Key_C,
         &SettingsWindow::copy_Click},
        {&SettingsWindow::announce_, "announce", texts::kAnnounceItem,
         Qt::CTRL | Qt::SHIFT | Qt::Key_C, &SettingsWindow::announce_Click},
        {&SettingsWindow::read_, "read", texts::kReadItem, Qt::CTRL | Qt::Key_L,
         &SettingsWindow::read_Click},
        {&SettingsWindow::big_, "big", texts::kBigItem, Qt::CTRL | Qt::Key_B,
         &SettingsWindow::big_Click},
        {&SettingsWindow::qr_, "qr", texts::kQrItem, Qt::CTRL | Qt::Key_K,
         &SettingsWindow::qr_Click},
        {&SettingsWindow::copyImage_, "copyImage", texts::kCopyImageItem, none,
         &SettingsWindow::copyImage_Click},
        {&SettingsWindow::saveImage_, "saveImage", texts::kSaveImageItem, Qt::CTRL | Qt::Key_S,
         &SettingsWindow::saveImage_Click},
        {nullptr, "cep0", {}, none, nullptr},
        {&SettingsWindow::reset_, "reset", texts::kResetItem, Qt::CTRL | Qt::Key_R,
         &SettingsWindow::reset_Click},
        {nullptr, "cep1", {}, none, nullptr},
        {&SettingsWindow::version_, "version", texts::kVersionItem, none,
         &SettingsWindow::version_Click},
        {nullptr, "cep2", {}, none, nullptr},
        {&SettingsWindow::exit_, "exit", texts::kExitItem, Qt::CTRL | Qt::Key_Q,
         &SettingsWindow::exit_Click},
    };
    for (const Item &item : kItems) {
        QAction *action = item.action == nullptr
                              ? menu_->addSeparator()
                              : menu_->addAction(ToQString(item.caption), this, item.click);
        action->setObjectName(QString::fromLatin1(item.name));
        if (item.action != nullptr) {
            this->*item.action = action;
            if (item.shortcut != none) {
                action->setShortcut(QKeySequence(item.shortcut));
            }
        }
    }
}

void SettingsWindow::CreateShortcuts() {
    // PassCopy is the window's cancel button: Esc presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, passCopy_, &QPushButton::click);
}

// The tab order: the copy button, the box, then the rule controls in the
// catalogue's order.
void SettingsWindow::ApplyTabOrder() {
    QWidget *previous = passCopy_;
    for (QWidget *widget : QList<QWidget *>{password_} + rules_->TabChain()) {
        setTabOrder(previous, widget);
        previous = widget;
    }
}

QString SettingsWindow::CopyrightText() { return ToQString(texts::CopyrightText()); }

QString SettingsWindow::VersionText() { return ToQString(texts::VersionText()); }

TournamentRules SettingsWindow::CurrentRules() const { return rules_->Rules(); }

bool SettingsWindow::eventFilter(QObject *watched, QEvent *event) {
    // Ctrl+C copies the whole password even from a text field, which would
    // otherwise keep the key for copying its own selection.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The load step's all-reset says nothing: the password shown is the box's
// initial text.
void SettingsWindow::Form_Load() {
    showingRules_ = true;
    AllReset();
    showingRules_ = false;
    tournament_ = Tournament::Loaded(tournament_.PageAddress());
    password_->setText(ToQString(tournament_.Box()));
}

// The all-reset's assignments in its order; the controls' own events
// recompose after each one that changes a control.
void SettingsWindow::AllReset() { rules_->ShowRules(TournamentRules{}); }

// A rule event: the tournament takes the rules as the controls hold them
// (a list's typed item text chooses that item) and shows what it makes of them.
void SettingsWindow::ComposePassword() {
    if (showingRules_) {
        return;
    }
    ShowTournament(tournament_.WithRules(CurrentRules()));
    AnnouncePassword();
}

// The controls and the box as the tournament has them; their own events say
// nothing meanwhile.
void SettingsWindow::ShowTournament(const Tournament &tournament) {
    tournament_ = tournament;
    showingRules_ = true;
    rules_->ShowRules(tournament_.Rules());
    showingRules_ = false;
    ShowPasswordText(ToQString(tournament_.Box()));
}

void SettingsWindow::ListTyped(std::size_t rule, const QString &text) {
    tournament_ = tournament_.WithTyped(rule, text.toStdU16String());
}

// A changed password is spoken, whatever control the user changed.
void SettingsWindow::AnnouncePassword() { announcer_->SaySoon(password_->text()); }
void SettingsWindow::ShowPasswordText(const QString &text) {
    if (password_->text() != text) {
        password_->setText(text);
    }
}

// Returns whether the box could be read.
bool SettingsWindow::ReadBackPassword() { return ShowRead(tournament_.Read()); }

// Shows a read of the box or of a link: on a fault its message, with the
// faulty characters selected (a broken link shows the defaults); otherwise
// the rules read, the text to show, and any warning or note.
bool SettingsWindow::ShowRead(const Opened &opened) {
    ShowTournament(opened.tournament);
    const QString title = ToQString(kReadBackTitle);
    if (const auto *fault = std::get_if<ReadBackFault>(&opened.read)) {
        QMessageBox::warning(this, title, ToQString(fault->message));
        password_->setFocus();
        const auto start = static_cast<int>(fault->selectionStart);
        if (fault->selectionLength > 0) {
            password_->setSelection(start, static_cast<int>(fault->selectionLength));
        } else {
            password_->setCursorPosition(start);
        }
        return false;
    }
    const auto &read = std::get<ReadBackRules>(opened.read);
    if (!read.warning.empty()) {
        QMessageBox::warning(this, title, ToQString(read.warning));
    }
    if (!read.information.empty()) {
        QMessageBox::information(this, title, ToQString(read.information));
    }
    // Said once any box has closed: a box's own words would cut it short.
    announcer_->Say(ToQString(read.said));
    return true;
}

void SettingsWindow::CopyText(const QString &text, std::u16string_view done) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    if (clipboard->text() != text) {
        QMessageBox::warning(this, ToQString(texts::kPassCopy), ToQString(texts::kCopyFailed));
        return;
    }
    Confirm(done);
}

// A copy or a save that worked: said to a screen reader, and shown by the
// password for a moment, over the layout rather than in it.
void SettingsWindow::Confirm(std::u16string_view done) {
    announcer_->Say(ToQString(done));
    QToolTip::showText(password_->mapToGlobal(QPoint(0, password_->height())), ToQString(done),
                       password_, {}, kConfirmationMilliseconds);
}

// Click of every rule control: a list's item chosen, a group's button or a
// check box turned on or off.
void SettingsWindow::Rule_Click() { ComposePassword(); }

// The box's text as it stands, typed characters included, as designed: what
// the box shows is what is copied.
void SettingsWindow::PassCopy_Click() {
    if (ReadyToHandOver(Door::PassCopy)) {
        CopyText(password_->text(), texts::kCopied);
    }
}
void SettingsWindow::Password_ReturnPressed() { ReadBackPassword(); }
void SettingsWindow::copy_Click() {
    if (ReadyToHandOver(Door::Copy)) {
        CopyText(password_->text(), texts::kCopied);
    }
}

// Before a hand-over, where the engine says the door reads the box first: a
// list holding no item stops it, a text typed into
// the box is read first as Enter reads it, and a list's typed item text
// chooses its item. What is handed over is then what the box and the
// controls show. Returns whether there is anything to hand over.
bool SettingsWindow::ReadyToHandOver(Door door) {
    if (!ReadsBoxFirst(door)) {
        return true;
    }
    const Readied readied = tournament_.ReadyToHandOver();
    if (readied.read) {
        return ShowRead(*readied.read);
    }
    ShowTournament(readied.tournament);
    if (readied.unchosen) {
        QMessageBox::warning(this, ToQString(texts::kCaption),
                             ToQString(readied.unchosen->message));
        rules_->FocusList(readied.unchosen->rule);
        return false;
    }
    return true;
}

void SettingsWindow::announce_Click() {
    if (!ReadyToHandOver(Door::Announce)) {
        return;
    }
    CopyText(ToQString(tournament_.Announcement()), texts::kAnnouncementCopied);
}
void SettingsWindow::read_Click() { ReadBackPassword(); }
void SettingsWindow::reset_Click() {
    AllReset();
    AnnouncePassword();
}

void SettingsWindow::big_Click() {
    if (!ReadyToHandOver(Door::Big)) {
        return;
    }
    BigView view(tournament_.Shown(), this);
    // The whole screen, with or without a window manager to ask.
    view.setGeometry(screen()->geometry());
    view.setWindowState(Qt::WindowFullScreen);
    view.exec();
}

void SettingsWindow::qr_Click() {
    if (!ReadyToHandOver(Door::Qr)) {
        return;
    }
    std::optional<QrCode> code = tournament_.Code();
    if (!code) {
        SayQrTooLong();
        return;
    }
    QrView view(std::move(*code), tournament_.Shown(), tournament_.CodeCarries(), this);
    view.exec();
}

void SettingsWindow::SayQrTooLong() {
    QMessageBox::warning(this, ToQString(texts::kQrTitle), ToQString(texts::kQrTooLong));
}

void SettingsWindow::copyImage_Click() {
    if (!ReadyToHandOver(Door::CopyImage)) {
        return;
    }
    const QImage image = CardImage();
    if (image.isNull()) {
        SayQrTooLong();
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    if (clipboard->image().isNull()) {
        QMessageBox::warning(this, ToQString(texts::kCopyImage), ToQString(texts::kCopyFailed));
        return;
    }
    Confirm(texts::kImageCopied);
}

void SettingsWindow::saveImage_Click() {
    if (!ReadyToHandOver(Door::SaveImage)) {
        return;
    }
    if (CardImage().isNull()) {
        SayQrTooLong();
        return;
    }
    // A name typed without ".png" gets it, and the dialog asks before it
    // replaces a file of that name.
    QFileDialog dialog(this, ToQString(texts::kSaveImage), CardFileName(),
                       ToQString(texts::kImageFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.selectFile(CardFileName());
    ShowColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog.selectedFiles().constFirst();
    if (!SaveCardImage(path)) {
        QMessageBox::warning(this, ToQString(texts::kSaveImage), ToQString(texts::kSaveFailed));
        return;
    }
    Confirm(texts::kImageSaved);
}

void SettingsWindow::SetPageAddress(std::u16string_view address) {
    tournament_ = tournament_.WithPageAddress(address);
}

// A null image where the tournament has no QR code: no picture without it.
QImage SettingsWindow::CardImage() const {
    const std::optional<Card> card = tournament_.Picture();
    return card ? DrawCard(*card) : QImage();
}

bool SettingsWindow::SaveCardImage(const QString &path) const {
    const QImage image = CardImage();
    return !image.isNull() && image.save(path, "PNG");
}

QString SettingsWindow::CardFileName() const { return ToQString(tournament_.CardFileName()); }

void SettingsWindow::version_Click() {
    QMessageBox box(QMessageBox::Information, ToQString(texts::kVersionTitle), VersionText(),
                    QMessageBox::Ok, this);
    FitToLongestLine(box);
    box.exec();
}

void SettingsWindow::exit_Click() {
    close();
    QCoreApplication::quit();
}

}  // namespace pinword
