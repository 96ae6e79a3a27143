#pragma once

#include "engine/rule_lists.h"
#include "engine/rules.h"

namespace pinword::test_support {

// How many ways the novelty rules can be set: one bit each.
inline constexpr int kNoveltyRuleSets = 1 << items::kNoveltyRules.size();

// The novelty rules from the bits of 0 to kNoveltyRuleSets - 1, for walks
// over every rule set.
inline void SetNoveltyRules(TournamentRules &rules, int bits) {
    for (std::size_t bit = 0; bit < items::kNoveltyRules.size(); ++bit) {
        rules.*items::kNoveltyRules[bit].field = static_cast<std::int16_t>((bits >> bit) & 1);
    }
}

// Every novelty rule, cup and wind patterns, rain and strong wind on course 05
// in spring: □ first and the season open, so the announcement, and with it
// its QR code, is as long as any.
inline constexpr TournamentRules kEveryRule = [] {
    TournamentRules rules{
        .Course = 4, .Season = 0, .Weather = 2, .Cup = 13, .WindSpeed = 1, .WindFix = 15};
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        rules.*rule.field = 1;
    }
    return rules;
}();

}  // namespace pinword::test_support
