#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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
};

struct DecodeError {
    int position;  // 1 to 16
    DecodeFault fault;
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

// Whether text[index] begins one of the characters a password is counted in:
// not a separator (U+3000 or an ASCII space), and not the second half of a
// character beyond the BMP.
bool StartsCharacter(std::u16string_view text, std::size_t index);

// The character that begins at text[index], a pair of halves kept whole.
std::u16string_view CharacterAt(std::u16string_view text, std::size_t index);

// Reads a password back into its rules. Accepts the 16 characters with or
// without separators (U+3000 or ASCII spaces, anywhere) and katakana forms.
DecodeResult DecodePassword(std::u16string_view text);

// The fields that the slots carry, in window order.
inline constexpr RuleField kDecodedFields[] = {
    {"Course", &TournamentRules::Course},   {"Tee", &TournamentRules::Tee},
    {"Season", &TournamentRules::Season},   {"Weather", &TournamentRules::Weather},
    {"Cup", &TournamentRules::Cup},         {"WindSpeed", &TournamentRules::WindSpeed},
    {"WindFix", &TournamentRules::WindFix}, {"Mirror", &TournamentRules::Mirror},
    {"Senior", &TournamentRules::Senior},   {"BackSpin", &TournamentRules::BackSpin},
    {"BigCup", &TournamentRules::BigCup},   {"Rough", &TournamentRules::Rough},
    {"Banker", &TournamentRules::Banker},   {"Tree", &TournamentRules::Tree},
};

// The values a field takes over all readings, ascending and without repeats.
std::vector<std::int16_t> PossibleValues(const DecodedPassword &decoded,
                                         std::int16_t TournamentRules::*field);

}  // namespace pinword
