#include <gtest/gtest.h>

#include <cstdio>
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

PasswordSlots ComposedSlots(const TournamentRules &rules) {
    PasswordEngine engine;
    engine.FillCheckTable();
    engine.ComposePassword(rules);
    return engine.Slots();
}

// Failure messages name characters by code point.
std::string CodePoint(char16_t c) {
    char code[8];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

TEST(Password, DefaultRulesComposeTheInitialText) {
    EXPECT_EQ(PasswordFor(R{}), kInitialPassword);
    const PasswordSlots slots = ComposedSlots(R{});
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(slots[slot], kInitialSlots[slot]) << "slot " << slot;
    }
}

TEST(Password, InitialSlotsAssembleToTheInitialText) {
    PasswordEngine engine;
    EXPECT_TRUE(engine.Slots().IsEmpty());
    engine.GiveInitialSlots();
    EXPECT_EQ(engine.Slots().Text(), kInitialPassword);
}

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
    EXPECT_EQ(CodePoint(ComposedSlots(c.rules)[c.slot]), CodePoint(c.kana))
        << c.what << ", slot " << c.slot;
}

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
    const std::u16string got{slots[13], slots[14], slots[16]};
    EXPECT_EQ(got, c.slots13To16) << "course " << c.rules.Course << " season " << c.rules.Season
                                  << " weather " << c.rules.Weather;
}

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
    EXPECT_EQ(table.At(12, 2, 1, 1, 1), u'ま');
    EXPECT_EQ(table.At(13, 0, 0, 1, 0), kEmptySlot);
}

TEST(CheckTable, UnfilledTableGivesTheFallbackToEligibleRulesOnly) {
    PasswordEngine engine;
    EXPECT_EQ(engine.ComposePassword(R{})[0], kFallback);
    EXPECT_EQ(engine.ComposePassword(R{.Mirror = 1})[0], kPlaceholder);
    engine.FillCheckTable();
    EXPECT_EQ(engine.ComposePassword(R{}), kInitialPassword);
}

TEST(Password, NameAndNumberNeverChangeIt) {
    for (std::int16_t value : {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{0},
                               std::int16_t{2}, std::int16_t{256}, std::int16_t{32767}}) {
        EXPECT_EQ(PasswordFor(R{.TourNo = value}), kInitialPassword) << value;
        EXPECT_EQ(PasswordFor(R{.TourName = value}), kInitialPassword) << value;
        const R busy{.Course = 3, .Season = 2, .TourNo = value, .TourName = value, .Cup = 4};
        EXPECT_EQ(PasswordFor(busy), PasswordFor(R{.Course = 3, .Season = 2, .Cup = 4})) << value;
    }
}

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
        for (int value = std::numeric_limits<std::int16_t>::min();
             value <= std::numeric_limits<std::int16_t>::max(); ++value) {
            R rules;
            rules.*field.member = static_cast<std::int16_t>(value);
            const std::u16string_view text = engine.ComposePassword(rules);
            ASSERT_EQ(text.size(), 19u) << field.name << " " << value;
            for (std::size_t i = 0; i < text.size(); ++i) {
                const char16_t c = text[i];
                if (i == 4 || i == 9 || i == 14) {
                    ASSERT_EQ(c, kSeparator) << field.name << " " << value;
                } else if (i == 0) {
                    ASSERT_TRUE(IsPasswordKana(c) || c == kPlaceholder || c == kFallback)
                        << field.name << " " << value;
                } else {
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

// The rules each slot carries; no other field may move it.
const std::vector<std::int16_t TournamentRules::*> kSlotInputs[kSlotCount + 1] = {
    {},
    {},
    {},
    {},
    {&R::Senior, &R::Tee, &R::WindFix, &R::Season},
    {&R::Mirror, &R::BigCup, &R::Tree, &R::Cup},
    {&R::Cup},
    {&R::Rough, &R::Season},
    {&R::Course},
    {},
    {&R::Cup},
    {&R::Course, &R::WindFix},
    {&R::BackSpin, &R::Banker, &R::Course},
    {&R::Weather, &R::Course, &R::Season},
    {&R::WindSpeed, &R::Cup, &R::Weather, &R::Course, &R::Season},
    {&R::WindFix},
    {&R::Weather, &R::Course, &R::Season},
};

// Each field's values in a rule set the window can hold; lists from -1.
struct Domain {
    std::int16_t TournamentRules::*field;
    int first;
    int count;
};

constexpr Domain kDomains[] = {
    {&R::Course, -1, 13}, {&R::Tee, 0, 2},       {&R::Season, 0, 4},    {&R::Weather, 0, 3},
    {&R::Cup, -1, 17},    {&R::WindSpeed, 0, 2}, {&R::WindFix, -1, 17}, {&R::Mirror, 0, 2},
    {&R::Senior, 0, 2},   {&R::BackSpin, 0, 2},  {&R::BigCup, 0, 2},    {&R::Rough, 0, 2},
    {&R::Banker, 0, 2},   {&R::Tree, 0, 2},
};

const Domain &DomainOf(std::int16_t TournamentRules::*field) {
    for (const Domain &domain : kDomains) {
        if (domain.field == field) {
            return domain;
        }
    }
    std::abort();
}

// A slot's kana for each combination of its inputs, first seen wins.
class SlotFunction {
public:
    explicit SlotFunction(const std::vector<std::int16_t TournamentRules::*> &inputs)
        : inputs_(inputs) {
        std::size_t size = 1;
        for (auto field : inputs_) {
            size *= static_cast<std::size_t>(DomainOf(field).count);
        }
        seen_.assign(size, kEmptySlot);
    }

    // False when the same inputs gave another kana before.
    bool Agrees(const R &rules, char16_t kana) {
        std::size_t key = 0;
        for (auto field : inputs_) {
            const Domain &domain = DomainOf(field);
            key = key * static_cast<std::size_t>(domain.count) +
                  static_cast<std::size_t>(rules.*field - domain.first);
        }
        if (seen_[key] == kEmptySlot) {
            seen_[key] = kana;
        }
        return seen_[key] == kana;
    }

private:
    std::vector<std::int16_t TournamentRules::*> inputs_;
    std::vector<char16_t> seen_;
};

TEST(EveryReachableRuleSet, ComposesAWellFormedPasswordFromItsOwnInputs) {
    PasswordEngine engine;
    engine.FillCheckTable();
    std::vector<SlotFunction> functions;
    for (const auto &inputs : kSlotInputs) {
        functions.emplace_back(inputs);
    }
    long count = 0;
    R r;
    for (r.Course = -1; r.Course < 12; ++r.Course)
        for (r.Tee = 0; r.Tee < 2; ++r.Tee)
            for (r.Season = 0; r.Season < 4; ++r.Season)
                for (r.Weather = 0; r.Weather < 3; ++r.Weather)
                    for (r.Cup = -1; r.Cup < 16; ++r.Cup)
                        for (r.WindSpeed = 0; r.WindSpeed < 2; ++r.WindSpeed)
                            for (r.WindFix = -1; r.WindFix < 16; ++r.WindFix)
                                for (int flags = 0; flags < 128; ++flags) {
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
                                        ASSERT_NE(kSlotKana[slot].find(slots[slot]),
                                                  std::u16string::npos)
                                            << "slot " << slot;
                                        ASSERT_TRUE(functions[slot].Agrees(r, slots[slot]))
                                            << "slot " << slot
                                            << " moved by a rule it does not carry";
                                    }
                                    ++count;
                                }
    EXPECT_EQ(count, 13L * 2 * 4 * 3 * 17 * 2 * 17 * 128);
}

// The rule catalogue: every field once, in the record's order, and the lists
// made from it as each front end and the decoder walk them.
TEST(RuleCatalogue, HoldsEveryFieldOnceAndMakesTheLists) {
    const TournamentRules defaults;
    std::vector<std::string> names;
    for (const Rule &rule : kRules) {
        names.push_back(rule.name);
        const int value = defaults.*rule.field;
        if (rule.kind == RuleKind::List || rule.kind == RuleKind::Options) {
            EXPECT_LT(value, static_cast<int>(rule.items.size())) << rule.name;
        }
        EXPECT_FALSE(rule.caption.empty()) << rule.name;
        EXPECT_EQ(rule.fixed, !rule.carried && rule.kind != RuleKind::Check) << rule.name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Chara", "Course", "Tee", "Club", "Ball", "Season",
                                               "TourNo", "TourName", "Weather", "Cup", "WindSpeed",
                                               "WindFix", "Mirror", "Senior", "BackSpin", "BigCup",
                                               "Rough", "Banker", "Tree"}));
    // Each field once, and every field: the record's size is 19 fields.
    for (const Rule &rule : kRules) {
        EXPECT_EQ(std::count_if(kRules.begin(), kRules.end(),
                                [&rule](const Rule &other) { return other.field == rule.field; }),
                  1)
            << rule.name;
    }
    EXPECT_EQ(sizeof(TournamentRules), kRules.size() * sizeof(std::int16_t));

    std::vector<std::string> decoded;
    for (const RuleField &field : kDecodedFields) {
        decoded.push_back(field.name);
    }
    EXPECT_EQ(decoded, (std::vector<std::string>{"Course", "Tee", "Season", "Weather", "Cup",
                                                 "WindSpeed", "WindFix", "Mirror", "Senior",
                                                 "BackSpin", "BigCup", "Rough", "Banker", "Tree"}));
    std::vector<std::u16string_view> novelty;
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        novelty.push_back(rule.caption);
    }
    EXPECT_EQ(novelty,
              (std::vector<std::u16string_view>{
                  u"ミラーコース", u"上級者モード", u"バックスピン使用不可", u"デカカップ",
                  u"ラフに入れると＋２打", u"バンカーに入れると＋２打", u"木に当てると＋２打"}));
    // The command line's names, each once.
    std::set<std::string> options;
    for (const Rule &rule : kRules) {
        if (rule.cli.option != nullptr) {
            EXPECT_TRUE(options.insert(rule.cli.option).second) << rule.cli.option;
        }
    }
    EXPECT_EQ(options.size(), 17u);
}

}  // namespace
}  // namespace pinword
