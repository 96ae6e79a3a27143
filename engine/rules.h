#pragma once

#include <cstdint>

namespace pinword {

// The tournament rules as the window's controls hold them. List fields are the
// 0-based item index (-1 when text was typed instead), option fields the
// selected button's Index, check fields 0 or 1. Defaults are the all-reset.
struct TournamentRules {
    std::int16_t Chara = 26;
    std::int16_t Course = 0;
    std::int16_t Tee = 0;
    std::int16_t Club = 0;
    std::int16_t Ball = 0;
    std::int16_t Season = 1;
    std::int16_t TourNo = 1;
    std::int16_t TourName = 0;
    std::int16_t Weather = 0;
    std::int16_t Cup = 0;
    std::int16_t WindSpeed = 0;
    std::int16_t WindFix = 0;
    std::int16_t Mirror = 0;
    std::int16_t Senior = 0;
    std::int16_t BackSpin = 0;
    std::int16_t BigCup = 0;
    std::int16_t Rough = 0;
    std::int16_t Banker = 0;
    std::int16_t Tree = 0;

    friend bool operator==(const TournamentRules &, const TournamentRules &) = default;
};

// Pointer-to-member with the field's name, for code that walks fields (JSON
// output, tests): kRuleFields in rule_lists.h, made from the rule catalogue.
struct RuleField {
    const char *name = nullptr;
    std::int16_t TournamentRules::*member = nullptr;
};

// Signed 16-bit list arithmetic as the slot conditions read it.
constexpr int FloorDiv(std::int16_t value, int divisor) {
    int quotient = value / divisor;
    if (value % divisor != 0 && (value < 0) != (divisor < 0)) {
        --quotient;
    }
    return quotient;
}

// The int16 is sign-extended, so -1 keeps every bit set.
constexpr bool AnyBit(std::int16_t value, int mask) { return (value & mask) != 0; }

constexpr bool IsSet(std::int16_t checkValue) { return checkValue != 0; }

}  // namespace pinword
