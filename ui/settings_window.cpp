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
#include <algorithm>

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
#include "fonts.h"
#include "frame.h"
#include "qr_view.h"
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

// Inside a frame, every control sits one caption line below its top.
constexpr int kRowTopTwips = 240;
constexpr int kListHeightTwips = 300;
constexpr int kButtonHeightTwips = 255;

QString ToQString(std::u16string_view text) { return QStringView(text).toString(); }

QStringList ToStringList(std::span<const std::u16string_view> items) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(items.size()));
    for (std::u16string_view item : items) {
        list.append(ToQString(item));
    }
    return list;
}

std::int16_t ToField(int value) { return static_cast<std::int16_t>(value); }

void SetOption(QButtonGroup *group, int index, bool value) {
    // Qt keeps one button of an exclusive group on, so turning the selected
    // one off waits for the next button of the group to be turned on.
    group->button(index)->setChecked(value);
}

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
    CreateRuleFrames(client);
    CreateNoveltyRules(client);
    CreateCopyright(client);
}

void SettingsWindow::CreatePasswordRow(QWidget *client) {
    PassCopy = new QPushButton(ToQString(texts::kPassCopy), client);
    PassCopy->setObjectName(QStringLiteral("PassCopy"));
    PassCopy->setGeometry(TwipsRect(7200, 120, 975, 495));
    PassCopy->setFont(PGothicFont(14.25));
    PassCopy->setAccessibleName(PassCopy->text());
    RegisterTab(PassCopy, 0);
    connect(PassCopy, &QPushButton::clicked, this, &SettingsWindow::PassCopy_Click);

    Password = new QLineEdit(client);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setGeometry(TwipsRect(120, 120, 6975, 495));
    Password->setFont(GothicFont(18));
    Password->setText(ToQString(kInitialPassword));
    Password->setAccessibleName(ToQString(texts::kPasswordName));
    Password->installEventFilter(this);
    RegisterTab(Password, 1);
    connect(Password, &QLineEdit::returnPressed, this, &SettingsWindow::Password_ReturnPressed);
}

void SettingsWindow::CreateRuleFrames(QWidget *client) {
    QGroupBox *frame = CreateFrame(client, ToQString(frames::kChara), {120, 720, 1935, 615}, 2);
    Chara = CreateList(frame, QStringLiteral("Chara"), items::kChara, 26, 1695, 3, false);
    connect(Chara, &DropDownList::Click, this, &SettingsWindow::Chara_Click);

    frame = CreateFrame(client, ToQString(frames::kCourse), {2160, 720, 3375, 615}, 4);
    Course = CreateList(frame, QStringLiteral("Course"), items::kCourse, 0, 3135, 5);
    connect(Course, &DropDownList::Click, this, &SettingsWindow::Course_Click);

    frame = CreateFrame(client, ToQString(frames::kTee), {5640, 720, 2535, 615}, 6);
    Tee = CreateOptionGroup(frame, QStringLiteral("Tee"), items::kTee,
                            {{120, 1215, 7}, {1440, 855, 8}}, 0, &SettingsWindow::Tee_Click);

    frame = CreateFrame(client, ToQString(frames::kClub), {120, 1440, 2295, 615}, 9);
    Club = CreateList(frame, QStringLiteral("Club"), items::kClub, 0, 2055, 10, false);
    connect(Club, &DropDownList::Click, this, &SettingsWindow::Club_Click);

    frame = CreateFrame(client, ToQString(frames::kBall), {2520, 1440, 2295, 615}, 11);
    Ball = CreateList(frame, QStringLiteral("Ball"), items::kBall, 0, 2055, 12, false);
    connect(Ball, &DropDownList::Click, this, &SettingsWindow::Ball_Click);

    frame = CreateFrame(client, ToQString(frames::kSeason), {4920, 1440, 3255, 615}, 13);
    Season = CreateOptionGroup(frame, QStringLiteral("Season"), items::kSeason,
                               {{240, 495, 14}, {960, 495, 15}, {1680, 495, 16}, {2400, 495, 17}},
                               1, &SettingsWindow::Season_Click);

    frame = CreateFrame(client, ToQString(frames::kTourNo), {120, 2160, 855, 615}, 18);
    TourNo = new QLineEdit(frame);
    TourNo->setObjectName(QStringLiteral("TourNo"));
    TourNo->setGeometry(TwipsRect(120, kRowTopTwips, 375, 270));
    TourNo->setFont(GothicFont(kControlPointSize));
    TourNo->setText(QStringLiteral("1"));
    TourNo->setAccessibleName(frame->title());
    TourNo->setEnabled(false);
    TourNo->setFocusPolicy(Qt::NoFocus);
    RegisterTab(TourNo, 19);
    // Value 1 at the top; the down arrow counts up.
    TourNoScroll = new QScrollBar(Qt::Vertical, frame);
    TourNoScroll->setObjectName(QStringLiteral("TourNoScroll"));
    TourNoScroll->setGeometry(TwipsRect(480, kRowTopTwips, 255, 255));
    TourNoScroll->setRange(1, 256);
    TourNoScroll->setValue(1);
    TourNoScroll->setAccessibleName(frame->title());
    TourNoScroll->setEnabled(false);
    TourNoScroll->setFocusPolicy(Qt::NoFocus);
    RegisterTab(TourNoScroll, 20);
    connect(TourNoScroll, &QScrollBar::valueChanged, this, &SettingsWindow::TourNoScroll_Change);

    frame = CreateFrame(client, ToQString(frames::kTourName), {1080, 2160, 3495, 615}, 21);
    TourName = CreateList(frame, QStringLiteral("TourName"), items::kTourName, 0, 3255, 22, false);
    connect(TourName, &DropDownList::Click, this, &SettingsWindow::TourName_Click);

    frame = CreateFrame(client, ToQString(frames::kWeather), {4680, 2160, 3495, 615}, 23);
    Weather = CreateOptionGroup(frame, QStringLiteral("Weather"), items::kWeather,
                                {{120, 1095, 24}, {1320, 975, 25}, {2400, 975, 26}}, 0,
                                &SettingsWindow::Weather_Click);

    frame = CreateFrame(client, ToQString(frames::kCup), {120, 2880, 3975, 615}, 27);
    Cup = CreateList(frame, QStringLiteral("Cup"), items::kCup, 0, 3735, 28);
    connect(Cup, &DropDownList::Click, this, &SettingsWindow::Cup_Click);

    frame = CreateFrame(client, ToQString(frames::kWindSpeed), {4200, 2880, 2295, 615}, 29);
    WindSpeed =
        CreateOptionGroup(frame, QStringLiteral("WindSpeed"), items::kWindSpeed,
                          {{240, 1095, 30}, {1440, 735, 31}}, 0, &SettingsWindow::WindSpeed_Click);

    frame = CreateFrame(client, ToQString(frames::kWindFix), {6600, 2880, 1575, 615}, 32);
    WindFix = CreateList(frame, QStringLiteral("WindFix"), items::kWindFix, 0, 1335, 33);
    connect(WindFix, &DropDownList::Click, this, &SettingsWindow::WindFix_Click);
}

void SettingsWindow::CreateNoveltyRules(QWidget *client) {
    QGroupBox *frame =
        CreateFrame(client, ToQString(frames::kNoveltyRules), {120, 3600, 8055, 975}, 34);
    // Left, top, width of each box, in the order of the novelty rules.
    constexpr int kBoxes[7][3] = {{240, 240, 1455},  {2040, 240, 1455}, {3840, 240, 2175},
                                  {6360, 240, 1215}, {240, 600, 2175},  {2760, 600, 2535},
                                  {5640, 600, 2055}};
    QCheckBox **const boxes[7] = {&Mirror, &Senior, &BackSpin, &BigCup, &Rough, &Banker, &Tree};
    for (std::size_t i = 0; i < items::kNoveltyRules.size(); ++i) {
        const items::NoveltyRule &rule = items::kNoveltyRules[i];
        *boxes[i] = CreateCheckBox(frame, QString::fromLatin1(rule.name), ToQString(rule.caption),
                                   {kBoxes[i][0], kBoxes[i][1], kBoxes[i][2], 255},
                                   static_cast<int>(35 + i));
    }
    connect(Mirror, &QCheckBox::toggled, this, &SettingsWindow::Mirror_Click);
    connect(Senior, &QCheckBox::toggled, this, &SettingsWindow::Senior_Click);
    connect(BackSpin, &QCheckBox::toggled, this, &SettingsWindow::BackSpin_Click);
    connect(BigCup, &QCheckBox::toggled, this, &SettingsWindow::BigCup_Click);
    connect(Rough, &QCheckBox::toggled, this, &SettingsWindow::Rough_Click);
    connect(Banker, &QCheckBox::toggled, this, &SettingsWindow::Banker_Click);
    connect(Tree, &QCheckBox::toggled, this, &SettingsWindow::Tree_Click);
}

void SettingsWindow::CreateCopyright(QWidget *client) {
    Copyright = new QLabel(CopyrightText(), client);
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Copyright->setGeometry(TwipsRect(120, 4680, 8055, 255));
    Copyright->setFont(PGothicFont(9.75));
    RegisterTab(Copyright, 42);
}

void SettingsWindow::CreateMenu() {
    menu = menuBar()->addMenu(ToQString(texts::kMenu));
    menu->setObjectName(QStringLiteral("menu"));

    copy = menu->addAction(ToQString(texts::kCopyItem), this, &SettingsWindow::copy_Click);
    copy->setObjectName(QStringLiteral("copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));

    announce =
        menu->addAction(ToQString(texts::kAnnounceItem), this, &SettingsWindow::announce_Click);
    announce->setObjectName(QStringLiteral("announce"));
    announce->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

    read = menu->addAction(ToQString(texts::kReadItem), this, &SettingsWindow::read_Click);
    read->setObjectName(QStringLiteral("read"));
    read->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));

    big = menu->addAction(ToQString(texts::kBigItem), this, &SettingsWindow::big_Click);
    big->setObjectName(QStringLiteral("big"));
    big->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));

    qr = menu->addAction(ToQString(texts::kQrItem), this, &SettingsWindow::qr_Click);
    qr->setObjectName(QStringLiteral("qr"));
    qr->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));

    copyImage =
        menu->addAction(ToQString(texts::kCopyImageItem), this, &SettingsWindow::copyImage_Click);
    copyImage->setObjectName(QStringLiteral("copyImage"));

    saveImage =
        menu->addAction(ToQString(texts::kSaveImageItem), this, &SettingsWindow::saveImage_Click);
    saveImage->setObjectName(QStringLiteral("saveImage"));
    saveImage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu->addSeparator()->setObjectName(QStringLiteral("cep0"));

    reset = menu->addAction(ToQString(texts::kResetItem), this, &SettingsWindow::reset_Click);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    menu->addSeparator()->setObjectName(QStringLiteral("cep1"));

    version = menu->addAction(ToQString(texts::kVersionItem), this, &SettingsWindow::version_Click);
    version->setObjectName(QStringLiteral("version"));
    menu->addSeparator()->setObjectName(QStringLiteral("cep2"));

    exit = menu->addAction(ToQString(texts::kExitItem), this, &SettingsWindow::exit_Click);
    exit->setObjectName(QStringLiteral("exit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void SettingsWindow::CreateShortcuts() {
    // PassCopy is the window's cancel button: Esc presses it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, PassCopy, &QPushButton::click);
}

QGroupBox *SettingsWindow::CreateFrame(QWidget *client, const QString &caption, QRect twips,
                                       int tabIndex) {
    auto *frame = new Frame(caption, client);
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    frame->setFocusPolicy(Qt::NoFocus);
    RegisterTab(frame, tabIndex);
    return frame;
}

DropDownList *SettingsWindow::CreateList(QGroupBox *frame, const QString &name,
                                         std::span<const std::u16string_view> items,
                                         int designedIndex, int widthTwips, int tabIndex,
                                         bool enabled) {
    const QStringList texts = ToStringList(items);
    auto *list =
        new DropDownList(texts, texts.at(designedIndex), GothicFont(kControlPointSize), frame);
    list->setObjectName(name);
    list->setGeometry(TwipsRect(120, kRowTopTwips, widthTwips, kListHeightTwips));
    list->setAccessibleName(frame->title());
    if (enabled) {
        list->installEventFilter(this);
    } else {
        list->setEnabled(false);
        list->setFocusPolicy(Qt::NoFocus);
    }
    RegisterTab(list, tabIndex);
    return list;
}

QButtonGroup *SettingsWindow::CreateOptionGroup(QGroupBox *frame, const QString &name,
                                                std::span<const std::u16string_view> captions,
                                                std::initializer_list<OptionButton> buttons,
                                                int selected, void (SettingsWindow::*click)(int)) {
    auto *group = new QButtonGroup(frame);
    group->setObjectName(name);
    int index = 0;
    for (const OptionButton &design : buttons) {
        auto *button = new QRadioButton(ToQString(captions[index]), frame);
        button->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(index));
        button->setGeometry(TwipsRect(design.left, kRowTopTwips, design.width, kButtonHeightTwips));
        button->setFont(GothicFont(kControlPointSize));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(frame->title());
        button->setChecked(index == selected);
        group->addButton(button, index);
        RegisterTab(button, design.tabIndex);
        ++index;
    }
    // Click comes only when a button is turned on, not when one goes off.
    connect(group, &QButtonGroup::idToggled, this, [this, click](int index, bool on) {
        if (on) {
            (this->*click)(index);
        }
    });
    return group;
}

QCheckBox *SettingsWindow::CreateCheckBox(QGroupBox *frame, const QString &name,
                                          const QString &caption, QRect twips, int tabIndex) {
    auto *box = new QCheckBox(caption, frame);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setFont(GothicFont(kControlPointSize));
    box->setAccessibleName(caption);
    RegisterTab(box, tabIndex);
    return box;
}

void SettingsWindow::RegisterTab(QWidget *widget, int tabIndex) { tabOrder_[tabIndex] = widget; }

void SettingsWindow::ApplyTabOrder() {
    QWidget *previous = nullptr;
    for (const auto &[tabIndex, widget] : tabOrder_) {
        if (widget->focusPolicy() == Qt::NoFocus) {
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
    rules.Chara = ToField(Chara->ListIndex());
    rules.Course = ToField(Course->ListIndex());
    rules.Tee = ToField(Tee->checkedId());
    rules.Club = ToField(Club->ListIndex());
    rules.Ball = ToField(Ball->ListIndex());
    rules.Season = ToField(Season->checkedId());
    rules.TourNo = ToField(TourNoScroll->value());
    rules.TourName = ToField(TourName->ListIndex());
    rules.Weather = ToField(Weather->checkedId());
    rules.Cup = ToField(Cup->ListIndex());
    rules.WindSpeed = ToField(WindSpeed->checkedId());
    rules.WindFix = ToField(WindFix->ListIndex());
    rules.Mirror = ToField(Mirror->isChecked());
    rules.Senior = ToField(Senior->isChecked());
    rules.BackSpin = ToField(BackSpin->isChecked());
    rules.BigCup = ToField(BigCup->isChecked());
    rules.Rough = ToField(Rough->isChecked());
    rules.Banker = ToField(Banker->isChecked());
    rules.Tree = ToField(Tree->isChecked());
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

void SettingsWindow::Form_Load() {
    AllReset();
    engine_.GiveInitialSlots();
    engine_.FillCheckTable();
    Password->setText(ToQString(kInitialPassword));
}

void SettingsWindow::AllReset() { ShowRules(TournamentRules{}); }

// The all-reset's assignments in its order; the controls' own events
// recompose after each one that changes a control.
void SettingsWindow::ShowRules(const TournamentRules &rules) {
    Chara->SetListIndex(rules.Chara);
    Course->SetListIndex(rules.Course);
    SetOption(Tee, 0, rules.Tee == 0);
    SetOption(Tee, 1, rules.Tee == 1);
    Club->SetListIndex(rules.Club);
    Ball->SetListIndex(rules.Ball);
    SetOption(Season, 0, rules.Season == 0);
    SetOption(Season, 1, rules.Season == 1);
    SetOption(Season, 2, rules.Season == 2);
    SetOption(Season, 3, rules.Season == 3);
    TourNo->setText(QString::number(rules.TourNo));
    TourName->SetListIndex(rules.TourName);
    SetOption(Weather, 0, rules.Weather == 0);
    SetOption(Weather, 1, rules.Weather == 1);
    SetOption(Weather, 2, rules.Weather == 2);
    Cup->SetListIndex(rules.Cup);
    SetOption(WindSpeed, 0, rules.WindSpeed == 0);
    SetOption(WindSpeed, 1, rules.WindSpeed == 1);
    WindFix->SetListIndex(rules.WindFix);
    Mirror->setChecked(IsSet(rules.Mirror));
    Senior->setChecked(IsSet(rules.Senior));
    BackSpin->setChecked(IsSet(rules.BackSpin));
    BigCup->setChecked(IsSet(rules.BigCup));
    Rough->setChecked(IsSet(rules.Rough));
    Banker->setChecked(IsSet(rules.Banker));
    Tree->setChecked(IsSet(rules.Tree));
}

void SettingsWindow::ComposePassword() {
    Password->setText(
        ToQString(KeepCheckCharacter(std::u16string(engine_.ComposePassword(CurrentRules())),
                                     Password->text().toStdU16String())));
}

void SettingsWindow::ShowPasswordText(const QString &text) {
    if (Password->text() != text) {
        Password->setText(text);
    }
}

// Returns whether the box could be read.
bool SettingsWindow::ReadBackPassword() {
    const ReadBackResult result = ReadBack(Password->text().toStdU16String());
    const QString title = ToQString(kReadBackTitle);
    if (const auto *fault = std::get_if<ReadBackFault>(&result)) {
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
    const auto &read = std::get<ReadBackRules>(result);
    ShowRules(read.rules);
    // A check character the player has from the game stays, even where
    // these rules would show □.
    ShowPasswordText(read.check == CheckVerdict::Unknown
                         ? ToQString(read.readText)
                         : ToQString(engine_.ComposePassword(CurrentRules())));
    if (!read.warning.empty()) {
        QMessageBox::warning(this, title, ToQString(read.warning));
    }
    if (!read.information.empty()) {
        QMessageBox::information(this, title, ToQString(read.information));
    }
    return true;
}

void SettingsWindow::CopyText(const QString &text) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
    if (clipboard->text() != text) {
        QMessageBox::warning(this, ToQString(texts::kPassCopy), ToQString(texts::kCopyFailed));
    }
}

void SettingsWindow::Chara_Click() { ComposePassword(); }
void SettingsWindow::Course_Click() { ComposePassword(); }
void SettingsWindow::Tee_Click(int) { ComposePassword(); }
void SettingsWindow::Club_Click() { ComposePassword(); }
void SettingsWindow::Ball_Click() { ComposePassword(); }
void SettingsWindow::Season_Click(int) { ComposePassword(); }

void SettingsWindow::TourNoScroll_Change(int value) {
    TourNo->setText(QString::number(value));
    ComposePassword();
}

void SettingsWindow::TourName_Click() { ComposePassword(); }
void SettingsWindow::Weather_Click(int) { ComposePassword(); }
void SettingsWindow::Cup_Click() { ComposePassword(); }
void SettingsWindow::WindSpeed_Click(int) { ComposePassword(); }
void SettingsWindow::WindFix_Click() { ComposePassword(); }
void SettingsWindow::Mirror_Click() { ComposePassword(); }
void SettingsWindow::Senior_Click() { ComposePassword(); }
void SettingsWindow::BackSpin_Click() { ComposePassword(); }
void SettingsWindow::BigCup_Click() { ComposePassword(); }
void SettingsWindow::Rough_Click() { ComposePassword(); }
void SettingsWindow::Banker_Click() { ComposePassword(); }
void SettingsWindow::Tree_Click() { ComposePassword(); }
void SettingsWindow::PassCopy_Click() { CopyText(Password->text()); }
void SettingsWindow::Password_ReturnPressed() { ReadBackPassword(); }
void SettingsWindow::copy_Click() { CopyText(Password->text()); }

void SettingsWindow::announce_Click() {
    CopyText(ToQString(
        Announcement(CurrentRules(), Password->text().toStdU16String(), PINWORD_PAGE_URL)));
}
void SettingsWindow::read_Click() { ReadBackPassword(); }
void SettingsWindow::reset_Click() { AllReset(); }

void SettingsWindow::big_Click() {
    // A password typed or pasted into the box is what the player means to
    // enter: read it first, so the view never shows another one.
    const std::u16string shown = ShownPassword(CurrentRules(), Password->text().toStdU16String());
    if (Password->text() != ToQString(shown) && !ReadBackPassword()) {
        return;
    }
    BigView view(ShownPassword(CurrentRules(), Password->text().toStdU16String()), this);
    // The whole screen, with or without a window manager to ask.
    view.setGeometry(screen()->geometry());
    view.setWindowState(Qt::WindowFullScreen);
    view.exec();
}

void SettingsWindow::qr_Click() {
    const TournamentRules rules = CurrentRules();
    std::optional<QrCode> code = MakeQrCode(QrText(rules, BoxText(), PINWORD_PAGE_URL));
    if (!code) {
        return;  // no tournament text outgrows a QR code; a page address might
    }
    QrView view(std::move(*code), ShownPassword(rules, BoxText()), this);
    view.exec();
}

void SettingsWindow::copyImage_Click() {
    const QImage image = CardImage();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    if (clipboard->image().isNull()) {
        QMessageBox::warning(this, ToQString(texts::kCopyImage), ToQString(texts::kCopyFailed));
    }
}

void SettingsWindow::saveImage_Click() {
    const QString path = QFileDialog::getSaveFileName(
        this, ToQString(texts::kSaveImage), CardFileName(), ToQString(texts::kImageFilter));
    if (!path.isEmpty() && !SaveCardImage(path)) {
        QMessageBox::warning(this, ToQString(texts::kSaveImage), ToQString(texts::kSaveFailed));
    }
}

std::u16string SettingsWindow::BoxText() const { return Password->text().toStdU16String(); }

QImage SettingsWindow::CardImage() const {
    return DrawCard(TournamentCard(CurrentRules(), BoxText(), PINWORD_PAGE_URL));
}

bool SettingsWindow::SaveCardImage(const QString &path) const {
    return CardImage().save(path, "PNG");
}

// pinword-<the 16 kana>.png
QString SettingsWindow::CardFileName() const {
    return QStringLiteral("pinword-%1.png")
        .arg(ToQString(ShownPassword(CurrentRules(), BoxText())).remove(QChar(kSeparator)));
}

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
