#pragma once

#include <bit>
#include <span>

#include "password_slots.h"
#include "rules.h"

namespace pinword {

// A column of a slot's decision table: a yes/no test of one rule field.
struct SlotCondition {
    enum class Test : unsigned char {
        On,            // a check box: any value but 0
        Equals,        // = operand
        OneOf,         // one of the values 0 to 15 whose bits operand sets
        FloorDivNot0,  // div operand ≠ 0
        AndNot0,       // And operand ≠ 0
    };
    std::int16_t TournamentRules::*field;
    Test test;
    int operand = 0;

    constexpr bool Holds(const TournamentRules &rules) const {
        const std::int16_t value = rules.*field;
        switch (test) {
            case Test::On:
                return IsSet(value);
            case Test::Equals:
                return value == operand;
            case Test::OneOf:
                return value >= 0 && value < 16 && ((operand >> value) & 1) != 0;
            case Test::FloorDivNot0:
                return FloorDiv(value, operand) != 0;
            case Test::AndNot0:
                return AnyBit(value, operand);
        }
        return false;
    }

    // What reading the slot back gives the field where the condition holds:
    // a check box set, the value or list bit tested, the least of a set.
    constexpr std::int16_t Witness() const {
        switch (test) {
            case Test::On:
                return 1;
            case Test::OneOf:
                return static_cast<std::int16_t>(std::countr_zero(static_cast<unsigned>(operand)));
            case Test::Equals:
            case Test::FloorDivNot0:
            case Test::AndNot0:
                break;
        }
        return static_cast<std::int16_t>(operand);
    }
};

// A slot that a decision table over its own conditions writes, and nothing
// rewrites: each of its kana says which of the conditions hold.
struct TableSlot {
    int position;
    std::span<const SlotCondition> conditions;
    char16_t (*compose)(const TournamentRules &);
};

// Slots 4 to 7 and 10 to 12, in order.
std::span<const TableSlot> TableSlots();

// One function per slot, each testing its conditions in their given order.
char16_t Slot2(const TournamentRules &rules);
char16_t Slot3(const TournamentRules &rules);
char16_t Slot4(const TournamentRules &rules);
char16_t Slot5(const TournamentRules &rules);
char16_t Slot6(const TournamentRules &rules);
char16_t Slot7(const TournamentRules &rules);
char16_t Slot8(const TournamentRules &rules);
char16_t Slot9(const TournamentRules &rules);
char16_t Slot10(const TournamentRules &rules);
char16_t Slot11(const TournamentRules &rules);
char16_t Slot12(const TournamentRules &rules);
char16_t Slot13(const TournamentRules &rules);
// Slot 14 for a given weather column (0 ランダム, 1 100％晴, 2 100％雨).
char16_t Slot14(const TournamentRules &rules, std::int16_t weatherColumn);
char16_t Slot15(const TournamentRules &rules);

// Slots 2 to 16 in their order, slot 16 with its rewrites of slots 13 and 14.
void ComposeRuleSlots(const TournamentRules &rules, PasswordSlots &slots);

}  // namespace pinword
