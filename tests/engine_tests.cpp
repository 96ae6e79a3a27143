/*
 * Tests how PasswordEngine builds the 16-slot password from TournamentRules, slot by slot and as a
 * whole, along with the check table and the rule catalogue. Table-driven cases fix the kana each
 * slot gives for chosen inputs, the course-and-season rewrites of slots 13, 14 and 16, and the
 * check character or its placeholder and fallback. Exhaustive sweeps over every int16 value of
 * each field and over every reachable rule set check the 19-character layout. They also check that
 * each slot stays within its kana list, reaches every entry in it, and depends only on its
 * declared inputs. Catalogue tests tie kRules to the record layout and to the lists built from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/alphabet.h"
#include "engine/password_engine.h"
#include "engine/rule_lists.h"
#include "engine/rules.h"
#include "rule_sets.h"

namespace pinword {
namespace {

using R = TournamentRules;

// Each call uses a fresh engine with a filled table, so no slot carries over from an earlier
// composition. The slots come back by value, indexed from 1 to kSlotCount.
PasswordSlots ComposedSlots(const TournamentRules &rules) {
    PasswordEngine engine;
    engine.FillCheckTable();
    engine.ComposePassword(rules);
    return engine.Slots();
}

// Failure messages name characters by code point.
std::string CodePoint(char16_t c) {
    // Eight chars hold "U+", four hex digits and the terminator; a char16_t never exceeds 0xFFFF,
    // so %04X writes at most four digits.
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// Slots are compared one by one as well as in the assembled text, so a wrong kana is reported with
// its slot number.
TEST(Password, DefaultRulesComposeTheInitialText) {
    EXPECT_EQ(PasswordFor(R{}), kInitialPassword);
    const PasswordSlots slots = ComposedSlots(R{});
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(slots[slot], kInitialSlots[slot]) << "slot " << slot;
    }
}

// A new engine starts with empty slots. GiveInitialSlots alone yields the initial text, without
// filling the check table or composing.
TEST(Password, InitialSlotsAssembleToTheInitialText) {
    PasswordEngine engine;
    EXPECT_TRUE(engine.Slots().IsEmpty());
    engine.GiveInitialSlots();
    EXPECT_EQ(engine.Slots().Text(), kInitialPassword);
}

// Composing rules that move many slots and the check character, then the defaults on the same
// engine, must still give the initial text, so no slot keeps a value from the earlier run.
TEST(Password, EachRunDependsOnlyOnItsRules) {
    PasswordEngine engine;
    engine.FillCheckTable();
    const R busy{.Course = 8,
                 .Tee = 1,
                 .Season = 0,
                 .Weather = 1,
                 .Cup = 13,
                 .WindSpeed = 1,
                 .WindFix = 15,
                 .Mirror = 1,
                 .Senior = 1,
                 .BackSpin = 1,
                 .Rough = 1};
    engine.ComposePassword(busy);
    EXPECT_EQ(engine.ComposePassword(R{}), kInitialPassword);
}

// One expected kana for one slot; what labels the case in test names and failure messages.
struct SlotCase {
    const char *what;
    TournamentRules rules;
    int slot;
    char16_t kana;
};

void PrintTo(const SlotCase &c, std::ostream *os) { *os << c.what << ", slot " << c.slot; }

class SlotTable : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotTable, GivesTheListedKana) {
    const SlotCase &c = GetParam();
    // Comparing code-point strings rather than raw char16_t values makes both sides of a mismatch
    // print as U+ codes.
    EXPECT_EQ(CodePoint(ComposedSlots(c.rules)[c.slot]), CodePoint(c.kana))
        << c.what << ", slot " << c.slot;
}

// Out-of-list values follow the listed rows. Cup -1 gives the same slots 5, 6 and 10 as Cup 15.
// Course 12 and -1 give the same slot 8 kana as Course 3. Course -1 gives the same slot 11 kana as
// Course 1, and WindFix -1 the same as WindFix 6.
INSTANTIATE_TEST_SUITE_P(
    Slots2To11, SlotTable,
    testing::Values(
        SlotCase{"constant", R{.Course = 5, .Cup = 9}, 2, u'し'},
        SlotCase{"constant", R{.Course = 5, .Cup = 9}, 3, u'あ'},
        SlotCase{"constant", R{.Course = 5, .Cup = 9}, 9, u'う'},
        SlotCase{"senior back windfix>=8 summer", R{.Tee = 1, .WindFix = 8, .Senior = 1}, 4, u'せ'},
        SlotCase{"senior back spring", R{.Tee = 1, .Season = 0, .Senior = 1}, 4, u'さ'},
        SlotCase{"senior windfix>=8 autumn", R{.Season = 2, .WindFix = 9, .Senior = 1}, 4, u'な'},
        SlotCase{"back windfix>=8 winter", R{.Tee = 1, .Season = 3, .WindFix = 15}, 4, u'や'},
        SlotCase{"back autumn", R{.Tee = 1, .Season = 2}, 4, u'り'},
        SlotCase{"windfix>=8 spring", R{.Season = 0, .WindFix = 12}, 4, u'ゆ'},
        SlotCase{"spring", R{.Season = 0}, 4, u'つ'},
        SlotCase{"senior as 2 counts as on", R{.Senior = 2}, 4, u'み'},
        SlotCase{"windfix -1 divides to -1", R{.WindFix = -1}, 4, u'へ'},
        SlotCase{"mirror bigcup tree cup>=8", R{.Cup = 8, .Mirror = 1, .BigCup = 1, .Tree = 1}, 5,
                 u'す'},
        SlotCase{"mirror bigcup", R{.Mirror = 1, .BigCup = 1}, 5, u'え'},
        SlotCase{"mirror tree", R{.Mirror = 1, .Tree = 1}, 5, u'け'},
        SlotCase{"mirror as 2, cup>=8", R{.Cup = 10, .Mirror = 2}, 5, u'り'},
        SlotCase{"bigcup tree", R{.BigCup = 1, .Tree = 1}, 5, u'に'},
        SlotCase{"bigcup cup>=8", R{.Cup = 12, .BigCup = 1}, 5, u'い'},
        SlotCase{"tree cup>=8", R{.Cup = 8, .Tree = 1}, 5, u'く'},
        SlotCase{"cup 15", R{.Cup = 15}, 5, u'な'}, SlotCase{"cup 15", R{.Cup = 15}, 6, u'し'},
        SlotCase{"cup 15", R{.Cup = 15}, 10, u'い'}, SlotCase{"cup 7", R{.Cup = 7}, 5, u'ひ'},
        SlotCase{"cup 7", R{.Cup = 7}, 6, u'し'}, SlotCase{"cup 7", R{.Cup = 7}, 10, u'い'},
        SlotCase{"cup 8", R{.Cup = 8}, 5, u'な'}, SlotCase{"cup 8", R{.Cup = 8}, 6, u'う'},
        SlotCase{"cup 8", R{.Cup = 8}, 10, u'さ'}, SlotCase{"cup -1", R{.Cup = -1}, 5, u'な'},
        SlotCase{"cup -1", R{.Cup = -1}, 6, u'し'}, SlotCase{"cup -1", R{.Cup = -1}, 10, u'い'},
        SlotCase{"rough winter", R{.Season = 3, .Rough = 1}, 7, u'う'},
        SlotCase{"rough", R{.Rough = 1}, 7, u'け'}, SlotCase{"winter", R{.Season = 3}, 7, u'あ'},
        SlotCase{"course 3", R{.Course = 3}, 8, u'に'},
        SlotCase{"course 4", R{.Course = 4}, 8, u'く'},
        SlotCase{"course 7", R{.Course = 7}, 8, u'く'},
        SlotCase{"course 8", R{.Course = 8}, 8, u'な'},
        SlotCase{"course 11", R{.Course = 11}, 8, u'な'},
        SlotCase{"course 12 is beyond the list", R{.Course = 12}, 8, u'に'},
        SlotCase{"course -1", R{.Course = -1}, 8, u'に'},
        SlotCase{"course 1 windfix 4", R{.Course = 1, .WindFix = 4}, 11, u'な'},
        SlotCase{"course 1", R{.Course = 1}, 11, u'し'},
        SlotCase{"course 2 windfix 3", R{.Course = 2, .WindFix = 3}, 11, u'よ'},
        SlotCase{"windfix 6", R{.WindFix = 6}, 11, u'り'},
        SlotCase{"course -1", R{.Course = -1}, 11, u'し'},
        SlotCase{"windfix -1", R{.WindFix = -1}, 11, u'り'}));

// Slot 12 follows BackSpin, Banker and bit 1 of Course, which 2, 3 and 7 all set. Slot 14 follows
// WindSpeed, Weather and whether Cup is odd, with Cup -1 counted as odd. Slot 15 gives one kana
// for WindFix 4, 8 and 12, and another for both 15 and -1.
INSTANTIATE_TEST_SUITE_P(
    Slots12To16, SlotTable,
    testing::Values(
        SlotCase{"backspin bunker course bit 1", R{.Course = 2, .BackSpin = 1, .Banker = 1}, 12,
                 u'て'},
        SlotCase{"backspin bunker", R{.BackSpin = 1, .Banker = 1}, 12, u'す'},
        SlotCase{"backspin course bit 1", R{.Course = 7, .BackSpin = 1}, 12, u'ひ'},
        SlotCase{"backspin", R{.BackSpin = 1}, 12, u'ち'},
        SlotCase{"bunker course bit 1", R{.Course = 3, .Banker = 1}, 12, u'か'},
        SlotCase{"bunker", R{.Banker = 1}, 12, u'さ'},
        SlotCase{"course 8", R{.Course = 8}, 12, u'り'},
        SlotCase{"course 11", R{.Course = 11}, 12, u'ふ'},
        SlotCase{"course -1", R{.Course = -1}, 12, u'ふ'},
        SlotCase{"strong odd rain", R{.Weather = 2, .Cup = 3, .WindSpeed = 1}, 14, u'せ'},
        SlotCase{"strong odd fine", R{.Weather = 1, .Cup = 3, .WindSpeed = 1}, 14, u'ふ'},
        SlotCase{"strong odd random", R{.Cup = 3, .WindSpeed = 1}, 14, u'り'},
        SlotCase{"strong rain", R{.Weather = 2, .WindSpeed = 1}, 14, u'ら'},
        SlotCase{"strong fine", R{.Weather = 1, .WindSpeed = 1}, 14, u'ち'},
        SlotCase{"strong", R{.WindSpeed = 1}, 14, u'よ'},
        SlotCase{"odd rain", R{.Weather = 2, .Cup = 5}, 14, u'み'},
        SlotCase{"odd fine", R{.Weather = 1, .Cup = 5}, 14, u'へ'},
        SlotCase{"cup -1 is odd", R{.Cup = -1}, 14, u'は'},
        SlotCase{"rain", R{.Weather = 2}, 14, u'く'}, SlotCase{"fine", R{.Weather = 1}, 14, u'え'},
        SlotCase{"fine", R{.Weather = 1}, 13, u'に'}, SlotCase{"rain", R{.Weather = 2}, 13, u'す'},
        SlotCase{"windfix 4", R{.WindFix = 4}, 15, u'つ'},
        SlotCase{"windfix 8", R{.WindFix = 8}, 15, u'つ'},
        SlotCase{"windfix 12", R{.WindFix = 12}, 15, u'つ'},
        SlotCase{"windfix 15", R{.WindFix = 15}, 15, u'ん'},
        SlotCase{"windfix 5", R{.WindFix = 5}, 15, u'ゆ'},
        SlotCase{"windfix 14", R{.WindFix = 14}, 15, u'し'},
        SlotCase{"windfix -1", R{.WindFix = -1}, 15, u'ん'},
        SlotCase{"fine elsewhere", R{.Course = 9, .Weather = 1}, 16, u'か'},
        SlotCase{"rain", R{.Course = 11, .Weather = 2}, 16, u'か'}));

// Slots 13, 14 and 16 over the course-and-season combinations.
struct RewriteCase {
    TournamentRules rules;
    std::u16string slots13To16;  // slot 13, 14, 16
};

void PrintTo(const RewriteCase &c, std::ostream *os) {
    *os << "course " << c.rules.Course << " season " << c.rules.Season << " weather "
        << c.rules.Weather;
}

class CourseAndSeason : public testing::TestWithParam<RewriteCase> {};

TEST_P(CourseAndSeason, RewritesSlots13_14_16) {
    const RewriteCase &c = GetParam();
    const PasswordSlots slots = ComposedSlots(c.rules);
    // Slot 15 is skipped because it follows WindFix alone and takes no part in the rewrites.
    const std::u16string got{slots[13], slots[14], slots[16]};
    EXPECT_EQ(got, c.slots13To16) << "course " << c.rules.Course << " season " << c.rules.Season
                                  << " weather " << c.rules.Weather;
}

// Course values are 0-based while the case comments count from 1, so Course = 8 is the course
// written as 9. Among these cases, slot 16 turns to し only under Weather 1, on course 8 in seasons
// 0 and 1, course 10 in seasons 2 and 3, and course 11 in seasons 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseAndSeason,
    testing::Values(
        // Rain-coded: course 9 in spring or summer under 100％晴.
        RewriteCase{R{.Course = 8, .Season = 0, .Weather = 1, .Cup = 1, .WindSpeed = 1}, u"すせし"},
        RewriteCase{R{.Course = 8, .Season = 1, .Weather = 1}, u"すくし"},
        RewriteCase{R{.Course = 8, .Season = 2, .Weather = 1, .Cup = 1, .WindSpeed = 1}, u"にふか"},
        RewriteCase{R{.Course = 8, .Season = 0, .Weather = 2, .Cup = 1, .WindSpeed = 1}, u"すせか"},
        // Flag-only combinations.
        RewriteCase{R{.Course = 10, .Season = 3, .Weather = 1}, u"にえし"},
        RewriteCase{R{.Course = 10, .Season = 2, .Weather = 1}, u"にえし"},
        RewriteCase{R{.Course = 10, .Season = 0, .Weather = 1}, u"にえか"},
        RewriteCase{R{.Course = 11, .Season = 1, .Weather = 1}, u"にえし"},
        RewriteCase{R{.Course = 11, .Season = 0, .Weather = 1}, u"にえし"},
        RewriteCase{R{.Course = 11, .Season = 2, .Weather = 1}, u"にえか"},
        RewriteCase{R{.Course = 11, .Season = 1, .Weather = 0}, u"すいか"},
        RewriteCase{R{.Course = -1, .Season = 1, .Weather = 1}, u"にえか"}));

// Course 0 under the default weather takes no rewrite, so season alone leaves slots 12 to 16 the
// same in all four seasons.
TEST(Password, Slots12To16OfTheDefaultsInEverySeason) {
    for (std::int16_t season = 0; season < 4; ++season) {
        const PasswordSlots slots = ComposedSlots(R{.Season = season});
        const std::u16string got{slots[12], slots[13], slots[14], slots[15], slots[16]};
        EXPECT_EQ(got, u"りすいつか") << "season " << season;
    }
}

struct CheckCase {
    const char *what;
    TournamentRules rules;
    char16_t check;
};

void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.what; }

class CheckCharacterOf : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCharacterOf, Rules) {
    const CheckCase &c = GetParam();
    EXPECT_EQ(CodePoint(PasswordFor(c.rules)[0]), CodePoint(c.check)) << c.what;
}

// Eligible rules look up their check kana by course, tee, weather and wind speed; TourNo and
// TourName play no part in the lookup.
INSTANTIATE_TEST_SUITE_P(
    FromTheTable, CheckCharacterOf,
    testing::Values(CheckCase{"defaults", R{}, u'す'}, CheckCase{"back tee", R{.Tee = 1}, u'は'},
                    CheckCase{"strong wind, back tee", R{.Tee = 1, .WindSpeed = 1}, u'よ'},
                    CheckCase{"fine", R{.Weather = 1}, u'い'},
                    CheckCase{"course 12 rain strong back",
                              R{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1}, u'ま'},
                    CheckCase{"course 9 rain", R{.Course = 8, .Weather = 2}, u'ん'},
                    CheckCase{"course 9 fine back", R{.Course = 8, .Tee = 1, .Weather = 1}, u'み'},
                    CheckCase{"course 5 rain strong back",
                              R{.Course = 4, .Tee = 1, .Weather = 2, .WindSpeed = 1}, u'を'},
                    CheckCase{"course 10 fine back", R{.Course = 9, .Tee = 1, .Weather = 1}, u'を'},
                    CheckCase{"tournament name and number play no part",
                              R{.TourNo = 200, .TourName = 3}, u'す'}));

// Each of these departures from the defaults makes the rules ineligible, so slot 1 shows
// kPlaceholder. This includes every season except 1, so only the summer plane of the table is ever
// read.
INSTANTIATE_TEST_SUITE_P(Placeholder, CheckCharacterOf,
                         testing::Values(CheckCase{"mirror", R{.Mirror = 1}, kPlaceholder},
                                         CheckCase{"expert", R{.Senior = 1}, kPlaceholder},
                                         CheckCase{"no backspin", R{.BackSpin = 1}, kPlaceholder},
                                         CheckCase{"big cup", R{.BigCup = 1}, kPlaceholder},
                                         CheckCase{"rough", R{.Rough = 1}, kPlaceholder},
                                         CheckCase{"bunker", R{.Banker = 1}, kPlaceholder},
                                         CheckCase{"tree as 2", R{.Tree = 2}, kPlaceholder},
                                         CheckCase{"character 0", R{.Chara = 0}, kPlaceholder},
                                         CheckCase{"female characters", R{.Chara = 25},
                                                   kPlaceholder},
                                         CheckCase{"club", R{.Club = 1}, kPlaceholder},
                                         CheckCase{"ball", R{.Ball = 2}, kPlaceholder},
                                         CheckCase{"cup pattern", R{.Cup = 1}, kPlaceholder},
                                         CheckCase{"cup typed", R{.Cup = -1}, kPlaceholder},
                                         CheckCase{"wind pattern", R{.WindFix = 1}, kPlaceholder},
                                         CheckCase{"spring", R{.Season = 0}, kPlaceholder},
                                         CheckCase{"autumn", R{.Season = 2}, kPlaceholder},
                                         CheckCase{"winter", R{.Season = 3}, kPlaceholder}));

// Rules that reach the lookup with an index outside the table read an empty entry.
INSTANTIATE_TEST_SUITE_P(
    Fallback, CheckCharacterOf,
    testing::Values(CheckCase{"course typed", R{.Course = -1}, kFallback},
                    CheckCase{"course 13", R{.Course = 12}, kFallback},
                    CheckCase{"course far beyond", R{.Course = 32767}, kFallback},
                    CheckCase{"course far below", R{.Course = -32768}, kFallback},
                    CheckCase{"weather 3", R{.Weather = 3}, kFallback},
                    CheckCase{"weather -1", R{.Weather = -1}, kFallback},
                    CheckCase{"wind 2", R{.WindSpeed = 2}, kFallback},
                    CheckCase{"tee 2", R{.Tee = 2}, kFallback},
                    CheckCase{"tee -1", R{.Tee = -1}, kFallback}));

// 624 = 13 course indices × 3 weathers × 2 tees × 4 seasons × 2 wind speeds. Filling sets only
// season 1 for course indices 1 to 12, giving 12 × 3 × 2 × 2 = 144 entries. Index 0 (typed course)
// and the out-of-range index 13 read empty.
TEST(CheckTable, HoldsTheSummerPlaneOnly) {
    CheckTable table;
    EXPECT_EQ(table.FilledCount(), 0);
    table.Fill();
    EXPECT_EQ(table.FilledCount(), 144);
    EXPECT_EQ(CheckTable::kSize, 624);
    for (int season : {0, 2, 3}) {
        EXPECT_EQ(table.At(1, 0, 0, season, 0), kEmptySlot) << "season " << season;
    }
    EXPECT_EQ(table.At(0, 0, 0, 1, 0), kEmptySlot);
    // Course index 12 is Course 11, so this entry matches the check kana expected above for course
    // 11, rain, strong wind and back tee.
    EXPECT_EQ(table.At(12, 2, 1, 1, 1), u'ま');
    EXPECT_EQ(table.At(13, 0, 0, 1, 0), kEmptySlot);
}

// Eligibility is judged before the table is read: unfilled, the defaults get kFallback while
// mirror rules still get kPlaceholder. Filling it later on the same engine gives the real text.
TEST(CheckTable, UnfilledTableGivesTheFallbackToEligibleRulesOnly) {
    PasswordEngine engine;
    EXPECT_EQ(engine.ComposePassword(R{})[0], kFallback);
    EXPECT_EQ(engine.ComposePassword(R{.Mirror = 1})[0], kPlaceholder);
    engine.FillCheckTable();
    EXPECT_EQ(engine.ComposePassword(R{}), kInitialPassword);
}

// The extreme int16 values are included; name and number must not change any character, alone or
// with other fields set.
TEST(Password, NameAndNumberNeverChangeIt) {
    for (std::int16_t value : {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{0},
                               std::int16_t{2}, std::int16_t{256}, std::int16_t{32767}}) {
        EXPECT_EQ(PasswordFor(R{.TourNo = value}), kInitialPassword) << value;
        EXPECT_EQ(PasswordFor(R{.TourName = value}), kInitialPassword) << value;
        const R busy{.Course = 3, .Season = 2, .TourNo = value, .TourName = value, .Cup = 4};
        EXPECT_EQ(PasswordFor(busy), PasswordFor(R{.Course = 3, .Season = 2, .Cup = 4})) << value;
    }
}

// Values from -1 to 26 of Chara, Club and Ball may change the check character but must leave every
// other character as in the default password.
TEST(Password, CharacterClubAndBallChangeOnlyTheCheckCharacter) {
    const std::u16string base = PasswordFor(R{});
    for (std::int16_t value = -1; value < 27; ++value) {
        for (const R &rules : {R{.Chara = value}, R{.Club = value}, R{.Ball = value}}) {
            const std::u16string password = PasswordFor(rules);
            EXPECT_EQ(password.substr(1), base.substr(1)) << value;
        }
    }
}

// Every int16 value of every field composes a well-formed text.
TEST(Password, EveryValueOfEveryFieldComposesNineteenCharacters) {
    PasswordEngine engine;
    engine.FillCheckTable();
    for (const RuleField &field : kRuleFields) {
        // The loop variable is int, so reaching the int16 maximum ends the loop instead of
        // wrapping around; each field is tried 65536 times.
        for (int value = std::numeric_limits<std::int16_t>::min();
             value <= std::numeric_limits<std::int16_t>::max(); ++value) {
            R rules;
            rules.*field.member = static_cast<std::int16_t>(value);
            const std::u16string_view text = engine.ComposePassword(rules);
            ASSERT_EQ(text.size(), 19u) << field.name << " " << value;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t c = text[i];
                // Text indices 4, 9 and 14 are separators, so the 19 characters are 16 slot kana
                // plus three separators, with index 0 holding slot 1.
                if (i == 4 || i == 9 || i == 14) {
                    ASSERT_EQ(c, kSeparator) << field.name << " " << value;
                } else if (i == 0) {
                    ASSERT_TRUE(IsPasswordKana(c) || c == kPlaceholder || c == kFallback)
                        << field.name << " " << value;
                } else {
                    // kCheckOnlyKana may appear only at index 0; any later index must hold an
                    // ordinary password kana.
                    ASSERT_TRUE(IsPasswordKana(c) && c != kCheckOnlyKana)
                        << field.name << " " << value << " position " << i + 1;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pinword

namespace pinword {
namespace {

// What each slot may hold, as its table lists it.
const std::u16string kSlotKana[kSlotCount + 1] = {
    u"",
    u"",  // slot 1: checked separately
    u"し",
    u"あ",
    u"せよちさたなみらやにひりへゆうつ",
    u"すまらえきけりはさにいむくゆなひ",
    u"しう",
    u"うけあき",
    u"なくに",
    u"う",
    u"いさ",
    u"なしりよ",
    u"てすひちかさふり",
    u"にす",
    u"せふりらちよみへはくえい",
    u"ゆしんつ",
    u"しか",
};

using Field = std::int16_t TournamentRules::*;

// The fields besides the novelty rules that each slot carries.
const std::vector<Field> kSlotOtherInputs[kSlotCount + 1] = {
    {},
    {},
    {},
    {},
    {&R::Tee, &R::WindFix, &R::Season},
    {&R::Cup},
    {&R::Cup},
    {&R::Season},
    {&R::Course},
    {},
    {&R::Cup},
    {&R::Course, &R::WindFix},
    {&R::Course},
    {&R::Weather, &R::Course, &R::Season},
    {&R::WindSpeed, &R::Cup, &R::Weather, &R::Course, &R::Season},
    {&R::WindFix},
    {&R::Weather, &R::Course, &R::Season},
};

// The slots of 2 to 16 that setting one field to 1 changes from the defaults.
std::vector<int> SlotsMovedBy(Field field) {
    // Sets one field to 1 on top of the defaults and lists the slots from 2 to 16 whose kana
    // differ. Slot 1 is left out, since the check character also moves with eligibility.
    R set;
    set.*field = 1;
    const PasswordSlots plain = ComposedSlots(R{});
    const PasswordSlots moved = ComposedSlots(set);
    std::vector<int> slots;
    for (int slot = 2; slot <= kSlotCount; ++slot) {
        if (moved[slot] != plain[slot]) {
            slots.push_back(slot);
        }
    }
    return slots;
}

// Each novelty rule must move exactly one slot; SlotInputs relies on this when it assigns a rule
// to a slot.
TEST(NoveltyRules, EachMovesOneSlotOfTwoToSixteen) {
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        EXPECT_EQ(SlotsMovedBy(rule.field).size(), 1u) << rule.name;
    }
}

// The rules each slot carries: its other inputs and the novelty rules that
// move it. No other field may move it.
std::vector<Field> SlotInputs(int slot) {
    // A novelty rule joins a slot's inputs only when it moves that slot and no other. Slots 0 and
    // 1 have no listed inputs.
    std::vector<Field> inputs = kSlotOtherInputs[slot];
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        if (SlotsMovedBy(rule.field) == std::vector<int>{slot}) {
            inputs.push_back(rule.field);
        }
    }
    return inputs;
}

// A field's values in a rule set the window can hold: lists from -1 (text
// typed), option groups by their buttons, check boxes 0 and 1.
struct Domain {
    int first;
    int count;
};

// Gives the range of values the window can set: List values run from -1 to the last item, so 12
// items give 13 values; Options give one value per button; Check gives 0 and 1.
Domain DomainOf(Field field) {
    const Rule &rule = *std::find_if(kRules.begin(), kRules.end(),
                                     [field](const Rule &each) { return each.field == field; });
    const int items = static_cast<int>(rule.items.size());
    switch (rule.kind) {
        case RuleKind::List:
            return {-1, items + 1};
        case RuleKind::Options:
            return {0, items};
        case RuleKind::Check:
            return {0, 2};
        case RuleKind::Number:
            break;
    }
    // Number fields have no finite domain, so a slot listing one aborts rather than building a
    // table.
    std::abort();
}

// A slot's kana for each combination of its inputs, first seen wins.
class SlotFunction {
public:
    // Each combination of input values gets one entry, so the table size is the product of the
    // domain counts. For example, domains of 17 and 2 values give 34 entries, all starting as
    // kEmptySlot.
    explicit SlotFunction(const std::vector<Field> &inputs) {
        std::size_t size = 1;
        for (Field field : inputs) {
            inputs_.push_back({field, DomainOf(field)});
            size *= static_cast<std::size_t>(inputs_.back().domain.count);
        }
        seen_.assign(size, kEmptySlot);
    }

    // False when the same inputs gave another kana before.
    bool Agrees(const R &rules, char16_t kana) {
        // Builds a mixed-radix key with one digit per input, shifted so each domain starts at 0.
        // With domains {-1, 13} and {0, 2} and values 3 and 1, the key is (0×13 + 4)×2 + 1 = 9.
        std::size_t key = 0;
        for (const Input &input : inputs_) {
            key = key * static_cast<std::size_t>(input.domain.count) +
                  static_cast<std::size_t>(rules.*input.field - input.domain.first);
        }
        // The first kana seen for a key is kept. A later, different kana for the same key means
        // the slot depends on a field outside its inputs.
        if (seen_[key] == kEmptySlot) {
            seen_[key] = kana;
        }
        return seen_[key] == kana;
    }

private:
    struct Input {
        Field field;
        Domain domain;
    };
    std::vector<Input> inputs_;
    std::vector<char16_t> seen_;
};

// The sweep covers 13 courses × 2 tees × 4 seasons × 3 weathers × 17 cups × 2 wind speeds × 17
// wind patterns = 180336 rule sets, each with every novelty-rule combination.
TEST(EveryReachableRuleSet, ComposesAWellFormedPasswordFromItsOwnInputs) {
    PasswordEngine engine;
    engine.FillCheckTable();
    std::vector<SlotFunction> functions;
    // One function per slot from 0 to kSlotCount, so the vector index equals the slot number.
    for (int slot = 0; slot <= kSlotCount; ++slot) {
        functions.emplace_back(SlotInputs(slot));
    }
    // Which of each slot's listed kana it has held, a bit each.
    std::array<unsigned, kSlotCount + 1> held{};
    R r;
    for (r.Course = -1; r.Course < 12; ++r.Course)
        for (r.Tee = 0; r.Tee < 2; ++r.Tee)
            for (r.Season = 0; r.Season < 4; ++r.Season)
                for (r.Weather = 0; r.Weather < 3; ++r.Weather)
                    for (r.Cup = -1; r.Cup < 16; ++r.Cup)
                        for (r.WindSpeed = 0; r.WindSpeed < 2; ++r.WindSpeed)
                            for (r.WindFix = -1; r.WindFix < 16; ++r.WindFix)
                                for (int flags = 0; flags < test_support::kNoveltyRuleSets;
                                     ++flags) {
                                    test_support::SetNoveltyRules(r, flags);
                                    const std::u16string_view text = engine.ComposePassword(r);
                                    ASSERT_EQ(text.size(), 19u);
                                    ASSERT_EQ(text[4], kSeparator);
                                    ASSERT_EQ(text[9], kSeparator);
                                    ASSERT_EQ(text[14], kSeparator);
                                    const PasswordSlots &slots = engine.Slots();
                                    ASSERT_TRUE(IsPasswordKana(slots[1]) ||
                                                slots[1] == kPlaceholder || slots[1] == kFallback);
                                    for (int slot = 2; slot <= kSlotCount; ++slot) {
                                        // The position in the slot's list also picks the bit in
                                        // held. No list is longer than 16, so the shift stays
                                        // within an unsigned.
                                        const std::size_t listed =
                                            kSlotKana[slot].find(slots[slot]);
                                        ASSERT_NE(listed, std::u16string::npos) << "slot " << slot;
                                        held[slot] |= 1u << listed;
                                        ASSERT_TRUE(functions[slot].Agrees(r, slots[slot]))
                                            << "slot " << slot
                                            << " moved by a rule it does not carry";
                                    }
                                }
    // No row of a slot's table is out of reach.
    for (int slot = 2; slot <= kSlotCount; ++slot) {
        // A zero bit means no reachable rule set ever produces that listed kana.
        for (std::size_t i = 0; i < kSlotKana[slot].size(); ++i) {
            EXPECT_NE(held[slot] & (1u << i), 0u)
                << "slot " << slot << " never holds " << CodePoint(kSlotKana[slot][i]);
        }
    }
}

// The rule catalogue, by what must hold of it whatever its entries.
TEST(RuleCatalogue, HoldsEachFieldOfTheRecordOnceInItsOrder) {
    // Each field must appear once, and the members' addresses must rise, so the catalogue order is
    // the declaration order of TournamentRules.
    const TournamentRules rules;
    const std::int16_t *previous = nullptr;
    for (const Rule &rule : kRules) {
        EXPECT_EQ(std::count_if(kRules.begin(), kRules.end(),
                                [&rule](const Rule &other) { return other.field == rule.field; }),
                  1)
            << rule.name;
        const std::int16_t *field = &(rules.*rule.field);
        EXPECT_TRUE(previous == nullptr || previous < field) << rule.name;
        previous = field;
    }
    // Every field is an int16: the record holds none that the catalogue lacks.
    EXPECT_EQ(sizeof(TournamentRules), kRules.size() * sizeof(std::int16_t));
    // Names must be unique, since the tests find rules by name.
    std::set<std::string> names;
    for (const Rule &rule : kRules) {
        EXPECT_TRUE(names.insert(rule.name).second) << rule.name;
    }
}

// A fixed rule that were a check box would become a novelty rule, yet it would not be carried.
TEST(RuleCatalogue, FixedRulesAreNeitherCarriedNorCheckBoxes) {
    for (const Rule &rule : kRules) {
        // What the player can set, the password carries; what is fixed, it does not.
        EXPECT_EQ(rule.fixed, !rule.carried) << rule.name;
        EXPECT_FALSE(rule.fixed && rule.kind == RuleKind::Check) << rule.name;
    }
}

// List and option defaults must index an existing item; check boxes default to off and have no
// items, and number fields list none.
TEST(RuleCatalogue, EachDefaultLiesWithinItsItems) {
    const TournamentRules defaults;
    for (const Rule &rule : kRules) {
        const int value = defaults.*rule.field;
        EXPECT_FALSE(rule.caption.empty()) << rule.name;
        switch (rule.kind) {
            case RuleKind::List:
            case RuleKind::Options:
                EXPECT_GE(value, 0) << rule.name;
                EXPECT_LT(value, static_cast<int>(rule.items.size())) << rule.name;
                break;
            case RuleKind::Check:
                EXPECT_EQ(value, 0) << rule.name;
                EXPECT_TRUE(rule.items.empty()) << rule.name;
                break;
            case RuleKind::Number:
                EXPECT_TRUE(rule.items.empty()) << rule.name;
                break;
        }
    }
}

// A rule the catalogue calls carried moves slots 2 to 16 with some value of
// its domain; any other rule never does.
TEST(RuleCatalogue, CarriedRulesAreThoseTheSlotsRead) {
    const PasswordSlots plain = ComposedSlots(R{});
    for (const Rule &rule : kRules) {
        bool moves = false;
        // Tries values from -1 up to the item count, or up to 2 for check boxes and numbers; for
        // example, a 12-item list is tried from -1 to 12. The search stops at the first value that
        // moves any of slots 2 to 16.
        const int last = std::max(static_cast<int>(rule.items.size()), 2);
        for (int value = -1; value <= last && !moves; ++value) {
            R rules;
            rules.*rule.field = static_cast<std::int16_t>(value);
            const PasswordSlots slots = ComposedSlots(rules);
            for (int slot = 2; slot <= kSlotCount; ++slot) {
                moves = moves || slots[slot] != plain[slot];
            }
        }
        EXPECT_EQ(moves, rule.carried) << rule.name;
    }
}

// The lists made from the catalogue take the rules they select, in its order.
TEST(RuleCatalogue, MakesEachListFromTheRulesItSelects) {
    // Expected lists built straight from kRules: every rule, the carried rules, and the check
    // boxes, each kept in catalogue order.
    std::vector<std::string> every, carried, checks;
    for (const Rule &rule : kRules) {
        every.push_back(rule.name);
        if (rule.carried) {
            carried.push_back(rule.name);
        }
        if (rule.kind == RuleKind::Check) {
            checks.push_back(rule.name);
        }
    }
    const auto names = [](const auto &list) {
        std::vector<std::string> out;
        for (const auto &each : list) {
            out.push_back(each.name);
        }
        return out;
    };
    EXPECT_EQ(names(kRuleFields), every);
    EXPECT_EQ(names(kDecodedFields), carried);
    EXPECT_EQ(names(items::kNoveltyRules), checks);
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        // The novelty list must also share each rule's field pointer and caption with its
        // catalogue entry, not only its name.
        const auto *entry = std::find_if(kRules.begin(), kRules.end(), [&rule](const Rule &each) {
            return std::string_view(each.name) == rule.name;
        });
        EXPECT_EQ(rule.field, entry->field) << rule.name;
        EXPECT_EQ(rule.caption, entry->caption) << rule.name;
    }
}

TEST(RuleCatalogue, SpellsEveryRuleThePasswordCarriesOnTheCommandLineOnce) {
    std::set<std::string> options;
    std::set<int> ranks;
    for (const Rule &rule : kRules) {
        // Every carried rule needs a command-line option; options and help ranks must both be
        // unique.
        EXPECT_TRUE(!rule.carried || rule.cli.option != nullptr) << rule.name;
        if (rule.cli.option == nullptr) {
            continue;
        }
        EXPECT_TRUE(options.insert(rule.cli.option).second) << rule.cli.option;
        EXPECT_TRUE(ranks.insert(rule.cli.helpRank).second) << rule.cli.option;
        // A rule named only by keywords has one for each item.
        const std::string_view keywords = rule.cli.keywords;
        // Keywords are separated by '|', so the count of bars plus one must equal the item count;
        // for example, "a|b|c" fits three items.
        if (rule.cli.firstNumber == kNamesOnly) {
            EXPECT_EQ(std::count(keywords.begin(), keywords.end(), '|') + 1,
                      static_cast<std::ptrdiff_t>(rule.items.size()))
                << rule.cli.option;
        }
    }
}

}  // namespace
}  // namespace pinword
