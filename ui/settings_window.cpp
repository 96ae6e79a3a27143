#include "settings_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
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
#include <algorithm>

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
#include "twips.h"

namespace pinword {
namespace {

// Client area below the menu bar.
constexpr int kClientWidthTwips = 8280;
constexpr int kClientHeightTwips = 4890;

// Every list, option button and check box, and TourNo.
constexpr qreal kControlPointSize = 9;
// The frames' captions use the window's font.
constexpr qreal kWindowPointSize = 9;

// How long a confirmation shows by the password.
constexpr int kConfirmationMilliseconds = 2000;

// Inside a frame, every control sits one caption line below its top.
constexpr int kRowTopTwips = 240;
constexpr int kListHeightTwips = 300;
constexpr int kButtonHeightTwips = 255;

std::int16_t ToField(int value) { return static_cast<std::int16_t>(value); }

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

}  // namespace

SettingsWindow::SettingsWindow(QWidget *parent) : QMainWindow(parent) {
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
    PassCopy->setFocus();

    Form_Load();
}

void SettingsWindow::CreateClientArea() {
    auto *client = new QWidget(this);
    client->setFixedSize(Pixels(kClientWidthTwips), Pixels(kClientHeightTwips));
    setCentralWidget(client);
    CreatePasswordRow(client);
    CreateRuleControls(client);
    CreateCopyright(client);
    // At a larger font DPI the credits line's text may outgrow the designed
    // foot by a pixel or two: the window keeps it whole.
    const int creditsBottom = Copyright->y() + QFontMetrics(Copyright->font()).height();
    client->setFixedHeight(std::max(client->height(), creditsBottom));
}

void SettingsWindow::CreatePasswordRow(QWidget *client) {
    PassCopy = new QPushButton(ToQString(texts::kPassCopy), client);
    PassCopy->setObjectName(QStringLiteral("PassCopy"));
    PassCopy->setGeometry(TwipsRect(7200, 120, 975, 495));
    PassCopy->setFont(PGothicFont(14.25));
    PassCopy->setAccessibleName(ToQString(texts::kPassCopyName));
    connect(PassCopy, &QPushButton::clicked, this, &SettingsWindow::PassCopy_Click);

    Password = new QLineEdit(client);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setGeometry(TwipsRect(120, 120, 6975, 495));
    Password->setFont(GothicFont(18));
    Password->setText(ToQString(kInitialPassword));
    Password->setAccessibleName(ToQString(texts::kPasswordName));
    Password->installEventFilter(this);
    connect(Password, &QLineEdit::returnPressed, this, &SettingsWindow::Password_ReturnPressed);
    // Whatever changes the box's text, the tournament holds it: text the
    // tournament itself shows is no typing.
    connect(Password, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.toStdU16String() != tournament_.Box()) {
            tournament_ = tournament_.WithBox(text.toStdU16String());
        }
    });
    announcer_ = new Announcer(client);
}

// Where each rule's frame and control go, in twips, by the rule's name: a
// list's width, an option group's buttons, a novelty box's place.
struct SettingsWindow::Placement {
    const char *rule;
    QRect frame;
    int listWidth = 0;
    std::array<OptionButton, 4> buttons{};
    QRect box{};
};

const SettingsWindow::Placement SettingsWindow::kPlacements[] = {
    {"Chara", {120, 720, 1935, 615}, 1695},
    {"Course", {2160, 720, 3375, 615}, 3135},
    {"Tee", {5640, 720, 2535, 615}, 0, {{{120, 1215}, {1440, 855}}}},
    {"Club", {120, 1440, 2295, 615}, 2055},
    {"Ball", {2520, 1440, 2295, 615}, 2055},
    {"Season", {4920, 1440, 3255, 615}, 0, {{{240, 495}, {960, 495}, {1680, 495}, {2400, 495}}}},
    {"TourNo", {120, 2160, 855, 615}},
    {"TourName", {1080, 2160, 3495, 615}, 3255},
    {"Weather", {4680, 2160, 3495, 615}, 0, {{{120, 1095}, {1320, 975}, {2400, 975}}}},
    {"Cup", {120, 2880, 3975, 615}, 3735},
    {"WindSpeed", {4200, 2880, 2295, 615}, 0, {{{240, 1095}, {1440, 735}}}},
    {"WindFix", {6600, 2880, 1575, 615}, 1335},
    {"Mirror", {}, 0, {}, {240, 240, 1455, 255}},
    {"Senior", {}, 0, {}, {2040, 240, 1455, 255}},
    {"BackSpin", {}, 0, {}, {3840, 240, 2175, 255}},
    {"BigCup", {}, 0, {}, {6360, 240, 1215, 255}},
    {"Rough", {}, 0, {}, {240, 600, 2175, 255}},
    {"Banker", {}, 0, {}, {2760, 600, 2535, 255}},
    {"Tree", {}, 0, {}, {5640, 600, 2055, 255}},
};

// Every rule's control, made from the rule catalogue and placed by the
// table above; all of them raise the one rule handler.
void SettingsWindow::CreateRuleControls(QWidget *client) {
    static_assert(std::size(kPlacements) == kRules.size());
    QGroupBox *novelty = nullptr;
    for (const Rule &rule : kRules) {
        const Placement &place = *std::find_if(
            std::begin(kPlacements), std::end(kPlacements),
            [&rule](const Placement &each) { return std::string_view(each.rule) == rule.name; });
        const QString name = QString::fromLatin1(rule.name);
        switch (rule.kind) {
            case RuleKind::List:
                CreateList(CreateFrame(client, rule.caption, place.frame), name, rule,
                           place.listWidth);
                break;
            case RuleKind::Options:
                CreateOptionGroup(CreateFrame(client, rule.caption, place.frame), name, rule,
                                  place.buttons);
                break;
            case RuleKind::Number:
                CreateTourNo(CreateFrame(client, rule.caption, place.frame));
                break;
            case RuleKind::Check:
                if (novelty == nullptr) {
                    novelty = CreateFrame(client, frames::kNoveltyRules, {120, 3600, 8055, 975});
                }
                CreateCheckBox(novelty, name, rule, place.box);
                break;
        }
    }
}

// The tournament number: a text box with a spinner beside it, value 1 at
// the top (the down arrow counts up). Both fixed.
void SettingsWindow::CreateTourNo(QGroupBox *frame) {
    TourNo = new QLineEdit(frame);
    TourNo->setObjectName(QStringLiteral("TourNo"));
    TourNo->setGeometry(TwipsRect(120, kRowTopTwips, 375, 270));
    TourNo->setFont(GothicFont(kControlPointSize));
    TourNo->setText(QStringLiteral("1"));
    TourNo->setAccessibleName(frame->title());
    MarkFixed(TourNo);
    TourNoScroll = new QScrollBar(Qt::Vertical, frame);
    TourNoScroll->setObjectName(QStringLiteral("TourNoScroll"));
    TourNoScroll->setGeometry(TwipsRect(480, kRowTopTwips, 255, 255));
    TourNoScroll->setRange(1, 256);
    TourNoScroll->setValue(1);
    TourNoScroll->setAccessibleName(frame->title());
    MarkFixed(TourNoScroll);
    connect(TourNoScroll, &QScrollBar::valueChanged, this, &SettingsWindow::TourNoScroll_Change);
    // The all-reset writes the number into the text box; the rules read the spinner.
    ruleControls_.push_back(
        {&TournamentRules::TourNo, TourNoScroll, [this] { return ToField(TourNoScroll->value()); },
         [this](std::int16_t value) { TourNo->setText(QString::number(value)); }});
}

// Fixed at its default: greyed, out of the tab order, and said to be fixed,
// a list's text field too.
void SettingsWindow::MarkFixed(QWidget *control) {
    control->setEnabled(false);
    control->setFocusPolicy(Qt::NoFocus);
    control->setAccessibleDescription(ToQString(texts::kFixedDescription));
    if (const auto *list = qobject_cast<QComboBox *>(control);
        list != nullptr && list->lineEdit()) {
        list->lineEdit()->setAccessibleDescription(ToQString(texts::kFixedDescription));
    }
    // A screen reader exploring by pointer says a frame's name and its
    // controls' texts, not their descriptions: the frame says it too.
    if (auto *frame = qobject_cast<QGroupBox *>(control->parentWidget()); frame != nullptr) {
        frame->setAccessibleName(frame->title() + QChar(0x3000) +
                                 ToQString(texts::kFixedDescription));
    }
}

void SettingsWindow::CreateCopyright(QWidget *client) {
    Copyright = new QLabel(CopyrightText(), client);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setGeometry(TwipsRect(120, 4680, 8055, 255));
    Copyright->setFont(PGothicFont(9.75));
    // The designed box reaches past the foot of the window: the text keeps to its top.
    Copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void SettingsWindow::CreateMenu() {
    menu = menuBar()->addMenu(ToQString(texts::kMenu));
    menu->setObjectName(QStringLiteral("menu"));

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
        {&SettingsWindow::copy, "copy", texts::kCopyItem, Qt::CTRL | Qt::Key_C,
         &SettingsWindow::copy_Click},
        {&SettingsWindow::announce, "announce", texts::kAnnounceItem,
         Qt::CTRL | Qt::SHIFT | Qt::Key_C, &SettingsWindow::announce_Click},
        {&SettingsWindow::read, "read", texts::kReadItem, Qt::CTRL | Qt::Key_L,
         &SettingsWindow::read_Click},
        {&SettingsWindow::big, "big", texts::kBigItem, Qt::CTRL | Qt::Key_B,
         &SettingsWindow::big_Click},
        {&SettingsWindow::qr, "qr", texts::kQrItem, Qt::CTRL | Qt::Key_K,
         &SettingsWindow::qr_Click},
        {&SettingsWindow::copyImage, "copyImage", texts::kCopyImageItem, none,
         &SettingsWindow::copyImage_Click},
        {&SettingsWindow::saveImage, "saveImage", texts::kSaveImageItem, Qt::CTRL | Qt::Key_S,
         &SettingsWindow::saveImage_Click},
        {nullptr, "cep0", {}, none, nullptr},
        {&SettingsWindow::reset, "reset", texts::kResetItem, Qt::CTRL | Qt::Key_R,
         &SettingsWindow::reset_Click},
        {nullptr, "cep1", {}, none, nullptr},
        {&SettingsWindow::version, "version", texts::kVersionItem, none,
         &SettingsWindow::version_Click},
        {nullptr, "cep2", {}, none, nullptr},
        {&SettingsWindow::exit, "exit", texts::kExitItem, Qt::CTRL | Qt::Key_Q,
         &SettingsWindow::exit_Click},
    };
    for (const Item &item : kItems) {
        QAction *action = item.action == nullptr
                              ? menu->addSeparator()
                              : menu->addAction(ToQString(item.caption), this, item.click);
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
    connect(escape, &QShortcut::activated, PassCopy, &QPushButton::click);
}

QGroupBox *SettingsWindow::CreateFrame(QWidget *client, std::u16string_view caption, QRect twips) {
    auto *frame = new Frame(ToQString(caption), client);
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

DropDownList *SettingsWindow::CreateList(QGroupBox *frame, const QString &name, const Rule &rule,
                                         int widthTwips) {
    const QStringList texts = ToStringList(rule.items);
    const TournamentRules defaults;
    auto *list = new DropDownList(texts, texts.at(defaults.*rule.field),
                                  GothicFont(kControlPointSize), frame);
    list->setObjectName(name);
    list->setGeometry(TwipsRect(120, kRowTopTwips, widthTwips, kListHeightTwips));
    list->setAccessibleName(frame->title());
    // A screen reader meets the list's text field: it bears the list's name.
    list->lineEdit()->setAccessibleName(frame->title());
    if (rule.fixed) {
        MarkFixed(list);
    } else {
        list->installEventFilter(this);
        connect(list, &DropDownList::Click, this, &SettingsWindow::Rule_Click);
        const auto index = static_cast<std::size_t>(&rule - kRules.data());
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [this, index](const QString &text) { ListTyped(index, text); });
    }
    ruleControls_.push_back({rule.field, list, [list] { return ToField(list->ListIndex()); },
                             [list](std::int16_t index) { list->SetListIndex(index); }});
    return list;
}

QButtonGroup *SettingsWindow::CreateOptionGroup(QGroupBox *frame, const QString &name,
                                                const Rule &rule,
                                                std::span<const OptionButton> buttons) {
    auto *group = new QButtonGroup(frame);
    group->setObjectName(name);
    const int selected = TournamentRules{}.*rule.field;
    for (int index = 0; index < static_cast<int>(rule.items.size()); ++index) {
        const OptionButton &design = buttons[static_cast<std::size_t>(index)];
        auto *button =
            new QRadioButton(ToQString(rule.items[static_cast<std::size_t>(index)]), frame);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
        button->setGeometry(TwipsRect(design.left, kRowTopTwips, design.width, kButtonHeightTwips));
        button->setFont(GothicFont(kControlPointSize));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(frame->title());
        button->setChecked(index == selected);
        group->addButton(button, index);
    }
    // Tab enters a group at its selected button; the arrow keys move within it.
    const auto tabToSelected = [group] {
        for (QAbstractButton *button : group->buttons()) {
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
        }
    };
    tabToSelected();
    // Click comes only when a button is turned on, not when one goes off.
    connect(group, &QButtonGroup::idToggled, this, [this, tabToSelected](int, bool on) {
        if (on) {
            tabToSelected();
            Rule_Click();
        }
    });
    ruleControls_.push_back({rule.field, frame, [group] { return ToField(group->checkedId()); },
                             [group](std::int16_t value) {
                                 // Button by button, as the all-reset sets them; Qt keeps one
                                 // button of an exclusive group on, so turning the selected one
                                 // off waits for the next button to be turned on.
                                 for (QAbstractButton *button : group->buttons()) {
                                     button->setChecked(group->id(button) == value);
                                 }
                             }});
    return group;
}

QCheckBox *SettingsWindow::CreateCheckBox(QGroupBox *frame, const QString &name, const Rule &rule,
                                          QRect twips) {
    const QString caption = ToQString(rule.caption);
    auto *box = new QCheckBox(caption, frame);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setFont(GothicFont(kControlPointSize));
    box->setAccessibleName(caption);
    connect(box, &QCheckBox::toggled, this, &SettingsWindow::Rule_Click);
    ruleControls_.push_back({rule.field, box, [box] { return ToField(box->isChecked()); },
                             [box](std::int16_t value) { box->setChecked(IsSet(value)); }});
    return box;
}

// The tab order: the copy button, the box, then the rule controls in the
// catalogue's order; disabled ones are passed over.
void SettingsWindow::ApplyTabOrder() {
    QList<QWidget *> order{PassCopy, Password};
    for (const Rule &rule : kRules) {
        const QString name = QString::fromLatin1(rule.name);
        for (QWidget *widget : centralWidget()->findChildren<QWidget *>()) {
            const QString object = widget->objectName();
            if (object == name || object.startsWith(name + u'(') ||
                (rule.kind == RuleKind::Number && object == name + QStringLiteral("Scroll"))) {
                order << widget;
            }
        }
    }
    QWidget *previous = nullptr;
    for (QWidget *widget : order) {
        if (!widget->isEnabled()) {
            continue;
        }
        if (previous != nullptr) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

QString SettingsWindow::CopyrightText() { return ToQString(texts::CopyrightText()); }

QString SettingsWindow::VersionText() { return ToQString(texts::VersionText()); }

TournamentRules SettingsWindow::CurrentRules() const {
    TournamentRules rules;
    for (const RuleControl &control : ruleControls_) {
        rules.*control.field = control.read();
    }
    return rules;
}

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
    Password->setText(ToQString(tournament_.Box()));
}

void SettingsWindow::AllReset() { ShowRules(TournamentRules{}); }

// The all-reset's assignments in its order; the controls' own events
// recompose after each one that changes a control.
void SettingsWindow::ShowRules(const TournamentRules &rules) {
    for (const RuleControl &control : ruleControls_) {
        if (control.read() != rules.*control.field) {
            control.show(rules.*control.field);
        }
    }
}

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
    ShowRules(tournament_.Rules());
    showingRules_ = false;
    ShowPasswordText(ToQString(tournament_.Box()));
}

void SettingsWindow::ListTyped(std::size_t rule, const QString &text) {
    tournament_ = tournament_.WithTyped(rule, text.toStdU16String());
}

// Focus in a list whose text is none of its items, the text selected to be
// typed over.
void SettingsWindow::FocusList(std::size_t rule) {
    for (const RuleControl &control : ruleControls_) {
        if (control.field == kRules[rule].field) {
            auto *list = static_cast<DropDownList *>(control.widget);
            list->setFocus();
            list->lineEdit()->selectAll();
        }
    }
}

// A changed password is spoken, whatever control the user changed.
void SettingsWindow::AnnouncePassword() { announcer_->SaySoon(Password->text()); }
void SettingsWindow::ShowPasswordText(const QString &text) {
    if (Password->text() != text) {
        Password->setText(text);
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
        Password->setFocus();
        const auto start = static_cast<int>(fault->selectionStart);
        if (fault->selectionLength > 0) {
            Password->setSelection(start, static_cast<int>(fault->selectionLength));
        } else {
            Password->setCursorPosition(start);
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
    QToolTip::showText(Password->mapToGlobal(QPoint(0, Password->height())), ToQString(done),
                       Password, {}, kConfirmationMilliseconds);
}

// Click of every rule control: a list's item chosen, a group's button or a
// check box turned on or off.
void SettingsWindow::Rule_Click() { ComposePassword(); }

void SettingsWindow::TourNoScroll_Change(int value) {
    TourNo->setText(QString::number(value));
    ComposePassword();
}

// The box's text as it stands, typed characters included, as designed: what
// the box shows is what is copied.
void SettingsWindow::PassCopy_Click() { CopyText(Password->text(), texts::kCopied); }
void SettingsWindow::Password_ReturnPressed() { ReadBackPassword(); }
void SettingsWindow::copy_Click() { CopyText(Password->text(), texts::kCopied); }

// Before a hand-over: a list holding no item stops it, a text typed into
// the box is read first as Enter reads it, and a list's typed item text
// chooses its item. What is handed over is then what the box and the
// controls show. Returns whether there is anything to hand over.
bool SettingsWindow::ReadyToHandOver() {
    const Readied readied = tournament_.ReadyToHandOver();
    if (readied.read) {
        return ShowRead(*readied.read);
    }
    ShowTournament(readied.tournament);
    if (readied.unchosen) {
        QMessageBox::warning(this, ToQString(texts::kCaption),
                             ToQString(readied.unchosen->message));
        FocusList(readied.unchosen->rule);
        return false;
    }
    return true;
}

void SettingsWindow::announce_Click() {
    if (!ReadyToHandOver()) {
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
    if (!ReadyToHandOver()) {
        return;
    }
    BigView view(tournament_.Shown(), this);
    // The whole screen, with or without a window manager to ask.
    view.setGeometry(screen()->geometry());
    view.setWindowState(Qt::WindowFullScreen);
    view.exec();
}

void SettingsWindow::qr_Click() {
    if (!ReadyToHandOver()) {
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
    if (!ReadyToHandOver()) {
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
    if (!ReadyToHandOver()) {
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
