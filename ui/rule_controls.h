#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/rule_lists.h"
#include "engine/rules.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QScrollBar;

namespace pinword {

class DropDownList;

// Every rule's control, made from the rule catalogue and placed in twips as
// designed, in the frames below the password row. A rule event (an item
// chosen, a button or box turned on or off) raises Changed; text typed into a
// list's field raises ListTyped.
class RuleControls : public QWidget {
    Q_OBJECT

public:
    explicit RuleControls(QWidget *client);

    // The rules as the controls hold them at this moment.
    TournamentRules Rules() const;
    // Sets each control whose rule differs, as the all-reset does, in the
    // record's order; each raises its own event.
    void ShowRules(const TournamentRules &rules);
    // Focus in a rule's list, its text selected to be typed over.
    void FocusList(std::size_t rule);
    // The controls that take Tab, in the catalogue's order.
    QList<QWidget *> TabChain() const;

signals:
    void Changed();
    void ListTyped(std::size_t rule, const QString &text);

private:
    struct OptionButton {
        int left = 0;
        int width = 0;
    };
    struct Placement;
    static const Placement kPlacements[];

    // A rule control as the rules record sees it.
    struct Control {
        std::int16_t TournamentRules::*field;
        QWidget *widget;
        std::function<std::int16_t()> read;
        std::function<void(std::int16_t)> show;
    };

    QGroupBox *CreateFrame(std::u16string_view caption, QRect twips);
    DropDownList *CreateList(QGroupBox *frame, const QString &name, const Rule &rule,
                             int widthTwips);
    QButtonGroup *CreateOptionGroup(QGroupBox *frame, const QString &name, const Rule &rule,
                                    std::span<const OptionButton> buttons);
    QCheckBox *CreateCheckBox(QGroupBox *frame, const QString &name, const Rule &rule, QRect twips);
    void CreateTourNo(QGroupBox *frame);
    void MarkFixed(QWidget *control);
    void TourNoScroll_Change(int value);

    // In the record's order, which is the all-reset's.
    std::vector<Control> controls_;
    QLineEdit *tourNo_ = nullptr;
    QScrollBar *tourNoScroll_ = nullptr;
};

}  // namespace pinword
