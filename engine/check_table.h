#pragma once

#include <array>

#include "rules.h"

namespace pinword {

// Check characters by course row, weather, wind, season and tee. Empty until
// filled; only summer is ever filled.
class CheckTable {
public:
    static constexpr int kCourseRows = 13;
    static constexpr int kWeathers = 3;
    static constexpr int kWinds = 2;
    static constexpr int kSeasons = 4;
    static constexpr int kTees = 2;
    static constexpr int kSize = kCourseRows * kWeathers * kWinds * kSeasons * kTees;

    void Fill();

    // The entry, or kEmptySlot when it is empty or any index lies outside
    // its dimension.
    char16_t At(int courseRow, int weather, int wind, int season, int tee) const;

    int FilledCount() const;

private:
    std::array<char16_t, kSize> entries_{};
};

// The one filled table every composition and read uses; a window's engine
// looks into it from its load step on.
const CheckTable &FilledCheckTable();

// Summer, no novelty rule, random cup and wind patterns, no character,
// club or ball restriction: the only rules the table knows.
bool IsEligible(const TournamentRules &rules);

// The check character for slot 1: the table's kana, kFallback for an empty
// entry, kPlaceholder for rules outside the table's family.
char16_t CheckCharacter(const TournamentRules &rules, const CheckTable &table);

}  // namespace pinword
