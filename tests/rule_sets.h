#pragma once

#include "engine/rule_lists.h"
#include "engine/rules.h"

namespace pinword::test_support {

// The seven novelty rules from the bits of 0 to 127, for walks over every rule set.
inline void SetNoveltyRules(TournamentRules &rules, int bits) {
    for (std::size_t bit = 0; bit < items::kNoveltyRules.size(); ++bit) {
        rules.*items::kNoveltyRules[bit].field = static_cast<std::int16_t>((bits >> bit) & 1);
    }
}

// Every novelty rule, cup and wind patterns, rain and strong wind on course 05
// in spring: □ first and the season open, so the announcement, and with it
// its QR code, is as long as any.
inline constexpr TournamentRules kEveryRule{.Course = 4,
                                            .Season = 0,
                                            .Weather = 2,
                                            .Cup = 13,
                                            .WindSpeed = 1,
                                            .WindFix = 15,
                                            .Mirror = 1,
                                            .Senior = 1,
                                            .BackSpin = 1,
                                            .BigCup = 1,
                                            .Rough = 1,
                                            .Banker = 1,
                                            .Tree = 1};

}  // namespace pinword::test_support
