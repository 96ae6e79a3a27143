#include "rule_controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "drop_down_list.h"
#include "engine/texts.h"
#include "fonts.h"
#include "frame.h"
#include "qt_text.h"
#include "twips.h"

namespace pinword {
namespace {

// The frames' band of the client area.
constexpr int kTopTwips = 720;
constexpr int kWidthTwips = 8280;
constexpr int kHeightTwips = 3855;

// Every list, option button and check box, and TourNo.
constexpr qreal kControlPointSize = 9;

// Inside a frame, every control sits one caption line below its top.
constexpr int kRowTopTwips = 240;
constexpr int kListHeightTwips = 300;
constexpr int kButtonHeightTwips = 255;

std::int16_t ToField(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

// Where each rule's frame and control go, in twips, by the rule's name: a
// list's width, an option group's buttons, a novelty box's place.
struct RuleControls::Placement {
    const char *rule;
    QRect frame;
    int listWidth = 0;
    std::array<OptionButton, 4> buttons{};
    QRect box{};
};

const RuleControls::Placement RuleControls::kPlacements[] = {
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
RuleControls::RuleControls(QWidget *client) : QWidget(client) {
    // Over the frames only: the password row above and the credits line
    // below stay the client area's own.
    setGeometry(TwipsRect(0, kTopTwips, kWidthTwips, kHeightTwips));
    static_assert(std::size(kPlacements) == kRules.size());
    QGroupBox *novelty = nullptr;
    for (const Rule &rule : kRules) {
        const Placement &place = *std::find_if(
            std::begin(kPlacements), std::end(kPlacements),
            [&rule](const Placement &each) { return std::string_view(each.rule) == rule.name; });
        const QString name = QString::fromLatin1(rule.name);
        switch (rule.kind) {
            case RuleKind::List:
                CreateList(CreateFrame(rule.caption, place.frame), name, rule, place.listWidth);
                break;
            case RuleKind::Options:
                CreateOptionGroup(CreateFrame(rule.caption, place.frame), name, rule,
                                  place.buttons);
                break;
            case RuleKind::Number:
                CreateTourNo(CreateFrame(rule.caption, place.frame));
                break;
            case RuleKind::Check:
                if (novelty == nullptr) {
                    novelty = CreateFrame(frames::kNoveltyRules, {120, 3600, 8055, 975});
                }
                CreateCheckBox(novelty, name, rule, place.box);
                break;
        }
    }
}

// The tournament number: a text box with a spinner beside it, value 1 at
// the top (the down arrow counts up). Both fixed.
void RuleControls::CreateTourNo(QGroupBox *frame) {
    tourNo_ = new QLineEdit(frame);
    tourNo_->setObjectName(QStringLiteral("TourNo"));
    tourNo_->setGeometry(TwipsRect(120, kRowTopTwips, 375, 270));
    tourNo_->setFont(GothicFont(kControlPointSize));
    tourNo_->setText(QStringLiteral("1"));
    tourNo_->setAccessibleName(frame->title());
    MarkFixed(tourNo_);
    tourNoScroll_ = new QScrollBar(Qt::Vertical, frame);
    tourNoScroll_->setObjectName(QStringLiteral("TourNoScroll"));
    tourNoScroll_->setGeometry(TwipsRect(480, kRowTopTwips, 255, 255));
    tourNoScroll_->setRange(1, 256);
    tourNoScroll_->setValue(1);
    tourNoScroll_->setAccessibleName(frame->title());
    MarkFixed(tourNoScroll_);
    connect(tourNoScroll_, &QScrollBar::valueChanged, this, &RuleControls::TourNoScroll_Change);
    // The all-reset writes the number into the text box; the rules read the spinner.
    controls_.push_back({&TournamentRules::TourNo, tourNoScroll_,
                         [this] { return ToField(tourNoScroll_->value()); },
                         [this](std::int16_t value) { tourNo_->setText(QString::number(value)); }});
}

// Fixed at its default: greyed, out of the tab order, and said to be fixed,
// a list's text field too.
void RuleControls::MarkFixed(QWidget *control) {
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

// Placed as in the client area: the same pixels, whatever the DPI.
QGroupBox *RuleControls::CreateFrame(std::u16string_view caption, QRect twips) {
    auto *frame = new Frame(ToQString(caption), this);
    frame->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height())
                           .translated(0, -Pixels(kTopTwips)));
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
}

DropDownList *RuleControls::CreateList(QGroupBox *frame, const QString &name, const Rule &rule,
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
        connect(list, &DropDownList::Click, this, &RuleControls::Changed);
        const auto index = static_cast<std::size_t>(&rule - kRules.data());
        connect(list->lineEdit(), &QLineEdit::textEdited, this,
                [this, index](const QString &text) { emit ListTyped(index, text); });
    }
    controls_.push_back({rule.field, list, [list] { return ToField(list->ListIndex()); },
                         [list](std::int16_t index) { list->SetListIndex(index); }});
    return list;
}

QButtonGroup *RuleControls::CreateOptionGroup(QGroupBox *frame, const QString &name,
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
            emit Changed();
        }
    });
    controls_.push_back({rule.field, frame, [group] { return ToField(group->checkedId()); },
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

QCheckBox *RuleControls::CreateCheckBox(QGroupBox *frame, const QString &name, const Rule &rule,
                                        QRect twips) {
    const QString caption = ToQString(rule.caption);
    auto *box = new QCheckBox(caption, frame);
    box->setObjectName(name);
    box->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    box->setFont(GothicFont(kControlPointSize));
    box->setAccessibleName(caption);
    connect(box, &QCheckBox::toggled, this, &RuleControls::Changed);
    controls_.push_back({rule.field, box, [box] { return ToField(box->isChecked()); },
                         [box](std::int16_t value) { box->setChecked(IsSet(value)); }});
    return box;
}

// The tab order: the copy button, the box, then the rule controls in the
// catalogue's order; disabled ones are passed over.

TournamentRules RuleControls::Rules() const {
    TournamentRules rules;
    for (const Control &control : controls_) {
        rules.*control.field = control.read();
    }
    return rules;
}

void RuleControls::ShowRules(const TournamentRules &rules) {
    for (const Control &control : controls_) {
        if (control.read() != rules.*control.field) {
            control.show(rules.*control.field);
        }
    }
}

void RuleControls::FocusList(std::size_t rule) {
    for (const Control &control : controls_) {
        if (auto *list = qobject_cast<DropDownList *>(control.widget);
            list != nullptr && control.field == kRules[rule].field) {
            list->setFocus();
            list->lineEdit()->selectAll();
        }
    }
}

// The catalogue's order; a group by its buttons, the number by its spinner;
// fixed controls are passed over.
QList<QWidget *> RuleControls::TabChain() const {
    QList<QWidget *> chain;
    for (const Rule &rule : kRules) {
        const QString name = QString::fromLatin1(rule.name);
        for (QWidget *widget : findChildren<QWidget *>()) {
            const QString object = widget->objectName();
            if ((object == name || object.startsWith(name + u'(') ||
                 (rule.kind == RuleKind::Number && object == name + QStringLiteral("Scroll"))) &&
                widget->isEnabled()) {
                chain << widget;
            }
        }
    }
    return chain;
}

void RuleControls::TourNoScroll_Change(int value) {
    tourNo_->setText(QString::number(value));
    emit Changed();
}

}  // namespace pinword
