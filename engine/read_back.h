#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "decode.h"
#include "rules.h"

namespace pinword {

// Reading a received password back into the rule controls: what the window
// (or the web page) shows, in the player's own words.
inline constexpr std::u16string_view kReadBackTitle = u"パスワードの読み込み";

struct ReadBackRules {
    // The rules for the controls; of two seasons the slots cannot tell apart,
    // spring.
    TournamentRules rules;
    CheckVerdict check = CheckVerdict::Unknown;
    // The password read, in hiragana with its separators, first character kept.
    std::u16string readText;
    // Not empty: a warning to show (the first character is not these rules'
    // check character).
    std::u16string warning;
    // Not empty: a note to show (the season may equally be autumn).
    std::u16string information;
    // What a screen reader hears of the read: that it is done, and the course.
    std::u16string said;
};

struct ReadBackFault {
    int position;  // 1 to 16, counted over the kana; 0 where no one password is found
    std::u16string message;
    // What to select in the text as given, so the user can correct it; an
    // empty selection where characters are missing.
    std::size_t selectionStart;
    std::size_t selectionLength;
};

using ReadBackResult = std::variant<ReadBackRules, ReadBackFault>;

// Reads a pasted or typed password in any form players post it, or the one
// password line of a longer text. A season (0 to 3) given beside it, or named
// in the text's season line, settles spring or autumn where the kana cannot.
ReadBackResult ReadBack(std::u16string_view text, std::int16_t season = -1);

// What a screen reader hears once these rules are read: that the read is
// done, and the course, or "－" for an index outside the course list.
std::u16string SaidOnRead(const TournamentRules &rules);

}  // namespace pinword
