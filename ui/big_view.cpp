#include "big_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/alphabet.h"
#include "engine/texts.h"
#include "fonts.h"
#include "qt_text.h"
#include "read_aloud.h"

namespace pinword {
namespace {

constexpr int kGroups = 4;
constexpr int kGroupSize = 4;
// The current kana's background, and the frame of the focused command.
constexpr QRgb kCurrentColour = 0xFFD54F;

// A role whose name Orca does not say (a filler), where a label's would
// follow every step.
QAccessibleInterface *AsUnnamedRole(const QString &className, QObject *object) {
    if (className == QLatin1String(BigViewKana::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Client);
    }
    return nullptr;
}

}  // namespace

BigView::BigView(std::u16string_view password, QWidget *parent) : QDialog(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(AsUnnamedRole);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("BigView"));
    setWindowTitle(ToQString(texts::kBigViewTitle));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    CreateKana(password);
    ShowCurrent();
    groupPause_.setSingleShot(true);
    groupPause_.setInterval(kGroupPauseMilliseconds);
    connect(&groupPause_, &QTimer::timeout, this, &BigView::ReadGroup);
}

void BigView::CreateKana(std::u16string_view password) {
    auto *page = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    int index = 0;
    for (char16_t c : password) {
        if (c == kSeparator) {
            continue;
        }
        const int group = index / kGroupSize;
        // A gap column between groups.
        const int column = index % kGroupSize + group % 2 * (kGroupSize + 1);
        const int row = group / 2 * 2;
        auto *position = new QLabel(QString::number(index + 1), this);
        position->setAlignment(Qt::AlignCenter);
        auto *kana = new BigViewKana(QString(QChar(c)), this);
        kana->setObjectName(QStringLiteral("kana%1").arg(index + 1));
        kana->setAlignment(Qt::AlignCenter);
        kana->setAutoFillBackground(true);
        // The current kana has focus, so a screen reader says each step once:
        // "5文字目　ひ".
        kana->setFocusPolicy(Qt::ClickFocus);
        kana->setAccessibleName(QString::number(index + 1) + ToQString(texts::kStepAt) + QChar(c));
        grid->addWidget(position, row, column);
        grid->addWidget(kana, row + 1, column);
        positions_ << position;
        kana_ << kana;
        ++index;
    }
    grid->setColumnMinimumWidth(kGroupSize, 24);
    page->addStretch();
    page->addLayout(grid);
    page->addStretch();

    auto *help = new QLabel(ToQString(texts::kBigViewHelp), this);
    help->setAlignment(Qt::AlignCenter);
    page->addWidget(help);

    auto *close = new QPushButton(ToQString(texts::kClose), this);
    close->setObjectName(QStringLiteral("BigViewClose"));
    // Tab reaches it, and Enter or Space on it closes; → goes back to the kana.
    close->setMinimumSize(120, 40);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // Off at each opening; a click leaves focus on the kana, so that Space
    // still steps.
    readAloud_ = new QPushButton(ToQString(texts::kReadAloud), this);
    readAloud_->setObjectName(QStringLiteral("BigViewReadAloud"));
    readAloud_->setCheckable(true);
    readAloud_->setFocusPolicy(Qt::TabFocus);
    readAloud_->setMinimumSize(120, 40);
    connect(readAloud_, &QPushButton::clicked, this, &BigView::ToggleReadAloud);
    readAll_ = new QPushButton(ToQString(texts::kReadAll), this);
    readAll_->setObjectName(QStringLiteral("BigViewReadAll"));
    readAll_->setFocusPolicy(Qt::TabFocus);
    readAll_->setMinimumSize(120, 40);
    connect(readAll_, &QPushButton::clicked, this, &BigView::ReadAll);

    auto *commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(close);
    commands->addWidget(readAloud_);
    commands->addWidget(readAll_);
    // No default button: only focus is framed, in the current kana's colour,
    // wide enough to be seen from the sofa. An unavailable command has no fill
    // and a dashed frame, and its words ("no Japanese voice") stay readable.
    for (QPushButton *button : {close, readAloud_, readAll_}) {
        button->setAutoDefault(false);
    }
    setStyleSheet(
        QStringLiteral(
            "QPushButton { background: #f0f0f0; color: #000000; border: 3px solid #f0f0f0;"
            " border-radius: 4px; padding: 4px 12px; outline: none; }"
            "QPushButton:checked { background: %1; border-color: %1; }"
            "QPushButton:focus { border-color: %1; }"
            "QPushButton:checked:focus { border-color: #ffffff; }"
            "QPushButton:disabled { background: #000000; color: #d0d0d0;"
            " border: 1px dashed #8b949e; }")
            .arg(QColor(kCurrentColour).name()));
    commands->addStretch();
    page->addLayout(commands);
}

// Kana as large as the screen allows: eight columns (with the gap) across,
// four rows of labels down.
void BigView::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    const int cell = std::max(24, std::min(width() / (kGroupSize * 2 + 2), height() / 5));
    QFont kanaFont = GothicFont(9);
    kanaFont.setPixelSize(cell * 4 / 5);
    QFont positionFont = PGothicFont(9);
    positionFont.setPixelSize(std::max(12, cell / 4));
    for (QLabel *kana : kana_) {
        kana->setFont(kanaFont);
        kana->setMinimumSize(cell, cell);
    }
    for (QLabel *position : positions_) {
        position->setFont(positionFont);
    }
}

// Full screen, it takes the keys at once, with or without a window manager.
// The voice loads as the view opens, so that where there is none the
// control says so before it is pressed.
void BigView::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    activateWindow();
    LoadVoice();
}

void BigView::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // On a button Enter presses it, as Space does.
            if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
                button->click();
                break;
            }
            Step(1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Space:
            Step(1);
            break;
        case Qt::Key_Left:
            Step(-1);
            break;
        case Qt::Key_S:
            if (readAloud_->isEnabled()) {
                readAloud_->setChecked(!readAloud_->isChecked());
                ToggleReadAloud();
            }
            break;
        case Qt::Key_A:
            if (readAll_->isEnabled()) {
                ReadAll();
            }
            break;
        default:
            QDialog::keyPressEvent(event);  // Esc closes
    }
}

void BigView::mousePressEvent(QMouseEvent *) { Step(1); }

// From the last kana the next step returns to the first.
// A step during 全部読む stops it and steps from the kana it stood on.
void BigView::Step(int by) {
    StopReadingAll();
    const int count = static_cast<int>(kana_.size());
    current_ = (current_ + by + count) % count;
    // The voice first: the mark is drawn at the next paint anyway.
    if (readAloud_->isChecked()) {
        ReadAloud::Instance().Say(ReadAloud::Spoken(kana_[current_]->text()));
    }
    ShowCurrent();
}

// The voice is loaded when the view first opens: what is said meanwhile
// waits for it. Without a Japanese one the controls say so and stay off.
bool BigView::LoadVoice() {
    ReadAloud &voice = ReadAloud::Instance();
    if (voice.State() == ReadAloud::Status::Unloaded ||
        voice.State() == ReadAloud::Status::Loading) {
        connect(&voice, &ReadAloud::StatusChanged, this, &BigView::LoadVoice, Qt::UniqueConnection);
        voice.Load();
    }
    if (voice.State() != ReadAloud::Status::Unavailable) {
        return true;
    }
    StopReadingAll();
    readAloud_->setChecked(false);
    readAloud_->setEnabled(false);
    readAll_->setEnabled(false);
    readAloud_->setText(ToQString(texts::kNoJapaneseVoice));
    if (!kana_.isEmpty()) {
        kana_[current_]->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void BigView::ToggleReadAloud() {
    if (!LoadVoice()) {
        return;
    }
    if (readAloud_->isChecked()) {
        ReadAloud::Instance().Say(ReadAloud::Spoken(kana_[current_]->text()));
    } else {
        StopReadingAll();
        ReadAloud::Instance().Stop();
    }
}

void BigView::ReadAll() {
    if (!LoadVoice() || kana_.size() != kGroups * kGroupSize) {
        return;
    }
    StopReadingAll();
    readingGroup_ = 0;
    connect(&ReadAloud::Instance(), &ReadAloud::Finished, &groupPause_, qOverload<>(&QTimer::start),
            Qt::UniqueConnection);
    ReadGroup();
}

// The mark moves to the group as it is said.
void BigView::ReadGroup() {
    if (readingGroup_ < 0) {
        return;
    }
    if (readingGroup_ == kGroups) {
        readingGroup_ = -1;
        return;
    }
    current_ = readingGroup_ * kGroupSize;
    ShowCurrent();
    QString group;
    for (int i = current_; i < current_ + kGroupSize; ++i) {
        group += kana_[i]->text();
    }
    ++readingGroup_;
    ReadAloud::Instance().Say(ReadAloud::Spoken(group));
}

void BigView::StopReadingAll() {
    if (readingGroup_ < 0) {
        return;
    }
    readingGroup_ = -1;
    groupPause_.stop();
    ReadAloud::Instance().Stop();
}

// Closing stops any speech.
void BigView::done(int result) {
    StopReadingAll();
    if (readAloud_->isChecked()) {
        ReadAloud::Instance().Stop();
    }
    QDialog::done(result);
}

void BigView::ShowCurrent() {
    for (int i = 0; i < kana_.size(); ++i) {
        QPalette colours = palette();
        const bool current = i == current_;
        colours.setColor(QPalette::Window, current ? QColor(kCurrentColour) : Qt::black);
        colours.setColor(QPalette::WindowText, current ? Qt::black : Qt::white);
        kana_[i]->setPalette(colours);
        kana_[i]->setProperty("current", current);
    }
    // Where the voice says each step, focus stays on a kana it holds, so that
    // a screen reader does not say the step a second time.
    const bool voiced = readAloud_ != nullptr && readAloud_->isChecked();
    if (!kana_.isEmpty() && !(voiced && kana_.contains(focusWidget()))) {
        kana_[current_]->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace pinword
