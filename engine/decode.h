#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rule_lists.h"
#include "rules.h"

namespace pinword {

// What slot 1 says about the rules read from slots 2 to 16.
enum class CheckVerdict {
    Matches,  // the rules have a check character and slot 1 is it
    Differs,  // the rules have a check character and slot 1 is another kana
    Unknown,  // slot 1 is □ or ？, or the rules have no known check character
};

enum class DecodeFault {
    WrongLength,           // not 16 characters once separators are dropped
    NotInAlphabet,         // a character that no password holds
    CheckOnlyKana,         // を anywhere but the first position
    WrongConstant,         // slot 2, 3 or 9 is not its fixed kana
    NeverYielded,          // a kana that this slot's table never gives
    SeasonContradiction,   // slot 7 says winter, slot 4 says neither summer nor winter
    RewriteContradiction,  // slots 13, 14 and 16 in a combination no rules give
    NoPasswordLine,        // several lines, none of them only a password
    TwoPasswords,          // several lines with two different passwords
};

struct DecodeError {
    int position;  // 1 to 16; 0 where the text holds no one password
    DecodeFault fault;
    // What to point at in the text as given: the faulty character, the
    // characters beyond the 16th, the other password, or (empty) the place
    // where characters are missing.
    std::size_t start = 0;
    std::size_t length = 0;
};

struct DecodedPassword {
    // The password as the window shows it: hiragana, 19 characters.
    std::u16string text;
    // Every set of rules whose password has these slots 2 to 16: one, or more
    // where the slots cannot tell seasons apart. Character, club, ball,
    // tournament name and number are not carried and keep their defaults.
    std::vector<TournamentRules> readings;
    CheckVerdict check = CheckVerdict::Unknown;
};

using DecodeResult = std::variant<DecodedPassword, DecodeError>;

// Reads a password back into its rules, in any form players post it (see
// ReadPosted). Where the slots leave the season open, a season (0 to 3) given
// here, or else named in the text's season line, settles it.
DecodeResult DecodePassword(std::u16string_view text, std::int16_t season = -1);

// The values a field takes over all readings, ascending and without repeats.
std::vector<std::int16_t> PossibleValues(const DecodedPassword &decoded,
                                         std::int16_t TournamentRules::*field);

}  // namespace pinword
