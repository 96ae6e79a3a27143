/*
 * Builds and queries the table of check characters for slot 1. Fill copies the twelve summer rows
 * of kSummerEntries into one flat array indexed by Position, and At reads that array with bounds
 * checks. FilledCheckTable fills one table on first use and returns that same table on every call.
 * IsEligible decides whether a rule set belongs to the family the table covers, and CheckCharacter
 * consults the table only when it does.
 */
#include "check_table.h"

#include <algorithm>
#include <utility>

#include "alphabet.h"
#include "password_slots.h"
#include "rule_lists.h"

namespace pinword {
namespace {

// Season index that Fill writes and that IsEligible demands; every other season's plane stays
// empty.
constexpr int kSummer = 1;
// The Chara value IsEligible requires, standing for no character restriction.
constexpr int kNoCharaRestriction = 26;

// The summer plane. Rows are course rows 1 to 12 (Course 0 to 11); columns
// are weather/wind/tee:
//  0/0/0 0/0/1 0/1/0 0/1/1 1/0/0 1/0/1 1/1/0 1/1/1 2/0/0 2/0/1 2/1/0 2/1/1
constexpr char16_t kSummerEntries[12][12] = {
    {u'す', u'は', u'は', u'よ', u'い', u'し', u'し', u'へ', u'し', u'へ', u'へ', u'け'},
    {u'り', u'せ', u'せ', u'え', u'か', u'ゆ', u'ゆ', u'ふ', u'ゆ', u'ふ', u'ふ', u'ん'},
    {u'ち', u'ま', u'ま', u'や', u'く', u'う', u'う', u'ら', u'う', u'ら', u'ら', u'て'},
    {u'い', u'し', u'し', u'へ', u'き', u'さ', u'さ', u'に', u'さ', u'に', u'に', u'あ'},
    {u'ま', u'や', u'や', u'ひ', u'う', u'ら', u'ら', u'て', u'ら', u'て', u'て', u'を'},
    {u'し', u'へ', u'へ', u'け', u'さ', u'に', u'に', u'あ', u'に', u'あ', u'あ', u'み'},
    {u'な', u'ゆ', u'ゆ', u'ふ', u'す', u'は', u'は', u'よ', u'は', u'よ', u'よ', u'た'},
    {u'う', u'ら', u'ら', u'て', u'り', u'せ', u'せ', u'え', u'せ', u'え', u'え', u'む'},
    {u'え', u'む', u'む', u'い', u'あ', u'み', u'み', u'り', u'ん', u'き', u'き', u'さ'},
    {u'ひ', u'つ', u'つ', u'な', u'て', u'を', u'を', u'す', u'を', u'す', u'す', u'は'},
    {u'へ', u'け', u'け', u'く', u'に', u'あ', u'あ', u'み', u'あ', u'み', u'み', u'り'},
    {u'ふ', u'ん', u'ん', u'き', u'や', u'ひ', u'ひ', u'つ', u'た', u'ち', u'ち', u'ま'},
};

// Besides having no novelty rule, the table's family has these fields at
// these values: random cup and wind patterns, no ball, club or character
// restriction, summer.
constexpr std::pair<std::int16_t TournamentRules::*, std::int16_t> kFamily[] = {
    {&TournamentRules::Cup, 0},
    {&TournamentRules::WindFix, 0},
    {&TournamentRules::Ball, 0},
    {&TournamentRules::Club, 0},
    {&TournamentRules::Chara, kNoCharaRestriction},
    {&TournamentRules::Season, kSummer},
};

constexpr bool InRange(int index, int size) { return index >= 0 && index < size; }

// Mixed-radix index with tee fastest, then season, wind, weather and course row; the largest is 1
// + 6 + 8 + 32 + 576 = 623, the last of 624 entries. Example: course row 1, weather 0, wind 1,
// summer, tee 1 gives 1 + 2 + 8 + 0 + 48 = 59.
constexpr int Position(int courseRow, int weather, int wind, int season, int tee) {
    return tee + 2 * season + 8 * wind + 16 * weather + 48 * courseRow;
}

}  // namespace

void CheckTable::Fill() {
    // Row 0 is never filled. The column counter runs tee fastest, then wind, then weather, as in
    // the header above: weather 2, wind 0, tee 1 is column 9.
    for (int row = 1; row < kCourseRows; ++row) {
        int column = 0;
        for (int weather = 0; weather < kWeathers; ++weather) {
            for (int wind = 0; wind < kWinds; ++wind) {
                for (int tee = 0; tee < kTees; ++tee) {
                    entries_[Position(row, weather, wind, kSummer, tee)] =
                        kSummerEntries[row - 1][column++];
                }
            }
        }
    }
}

char16_t CheckTable::At(int courseRow, int weather, int wind, int season, int tee) const {
    // Each index is checked on its own, because an out-of-range index could still give a Position
    // inside the array.
    if (!InRange(courseRow, kCourseRows) || !InRange(weather, kWeathers) ||
        !InRange(wind, kWinds) || !InRange(season, kSeasons) || !InRange(tee, kTees)) {
        return kEmptySlot;
    }
    return entries_[Position(courseRow, weather, wind, season, tee)];
}

int CheckTable::FilledCount() const {
    int count = 0;
    for (char16_t entry : entries_) {
        count += entry != kEmptySlot ? 1 : 0;
    }
    return count;
}

bool IsEligible(const TournamentRules &r) {
    return std::none_of(items::kNoveltyRules.begin(), items::kNoveltyRules.end(),
                        [&r](const items::NoveltyRule &rule) { return IsSet(r.*rule.field); }) &&
           std::all_of(std::begin(kFamily), std::end(kFamily),
                       [&r](const auto &member) { return r.*member.first == member.second; });
}

char16_t CheckCharacter(const TournamentRules &r, const CheckTable &table) {
    if (!IsEligible(r)) {
        return kPlaceholder;
    }
    // Course 0 to 11 becomes row 1 to 12, so the entry for Course 0, weather 0, wind 1, tee 1 is
    // よ, the fourth kana of the first row.
    const char16_t entry = table.At(r.Course + 1, r.Weather, r.WindSpeed, r.Season, r.Tee);
    return entry == kEmptySlot ? kFallback : entry;
}

const CheckTable &FilledCheckTable() {
    // A function-local static, so the table is filled once and every call returns the same object.
    static const CheckTable table = [] {
        CheckTable filled;
        filled.Fill();
        return filled;
    }();
    return table;
}

}  // namespace pinword
