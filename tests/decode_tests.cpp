/*
 * Checks that DecodePassword turns composed passwords back into their rule sets and rejects
 * malformed text. A sweep composes every rule set the window can hold, course by course, and
 * decodes each one. It expects the single original reading, or both season 0 and season 2 where
 * nothing tells them apart. The check verdict must be Matches for eligible rules and Unknown
 * otherwise. Hand-written texts cover separator and katakana forms, check-character verdicts,
 * season rewrites, and a table of malformed inputs with the position and fault each must report.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/alphabet.h"
#include "engine/check_table.h"
#include "engine/decode.h"
#include "engine/password_engine.h"
#include "rule_sets.h"

namespace pinword {
namespace {

using R = TournamentRules;

// Unwraps a successful decode. On a DecodeError it records a failure and returns an empty
// DecodedPassword, so the calling test goes on and fails on its own comparisons instead of
// dereferencing null.
DecodedPassword Decoded(const DecodeResult &result) {
    const auto *decoded = std::get_if<DecodedPassword>(&result);
    // The streamed message is evaluated only when the expectation fails, so std::get reaches the
    // DecodeError only when the result really holds one.
    EXPECT_NE(decoded, nullptr) << "position " << std::get<DecodeError>(result).position
                                << " fault "
                                << static_cast<int>(std::get<DecodeError>(result).fault);
    return decoded ? *decoded : DecodedPassword{};
}

// Seasons 0 and 2 share every slot except where a 100％晴 rewrite tells them apart.
bool SpringAndAutumnLookAlike(const R &r) {
    // The rewrite that separates the two seasons applies only under Weather 1 on courses 8, 10 or
    // 11. For example, Season 2 with Weather 1 on Course 8 gives false, so decoding it must yield
    // one reading.
    return (r.Season == 0 || r.Season == 2) &&
           !(r.Weather == 1 && (r.Course == 8 || r.Course == 10 || r.Course == 11));
}

// Every rule set the window can hold with an item chosen in each list.
class EveryRuleSet : public testing::TestWithParam<std::int16_t> {};

// The parameter is the course; the loops cover 2 tees × 4 seasons × 3 weathers × 16 cups × 2 wind
// speeds × 16 wind patterns = 12288 rule sets, each tried with every novelty-rule combination.
TEST_P(EveryRuleSet, DecodesBackToItsRules) {
    PasswordEngine engine;
    // Without a filled table, eligible rules get the fallback check character, and the Matches
    // verdict below could not hold.
    engine.FillCheckTable();
    R r;
    r.Course = GetParam();
    for (r.Tee = 0; r.Tee < 2; ++r.Tee)
        for (r.Season = 0; r.Season < 4; ++r.Season)
            for (r.Weather = 0; r.Weather < 3; ++r.Weather)
                for (r.Cup = 0; r.Cup < 16; ++r.Cup)
                    for (r.WindSpeed = 0; r.WindSpeed < 2; ++r.WindSpeed)
                        for (r.WindFix = 0; r.WindFix < 16; ++r.WindFix)
                            for (int flags = 0; flags < test_support::kNoveltyRuleSets; ++flags) {
                                test_support::SetNoveltyRules(r, flags);
                                const DecodeResult result =
                                    DecodePassword(engine.ComposePassword(r));
                                const auto *decoded = std::get_if<DecodedPassword>(&result);
                                ASSERT_NE(decoded, nullptr);
                                // Readings are compared as ordered vectors, so the look-alike case
                                // expects season 0 before season 2.
                                if (SpringAndAutumnLookAlike(r)) {
                                    R spring = r, autumn = r;
                                    spring.Season = 0;
                                    autumn.Season = 2;
                                    ASSERT_EQ(decoded->readings, (std::vector<R>{spring, autumn}));
                                } else {
                                    ASSERT_EQ(decoded->readings, std::vector<R>{r});
                                }
                                ASSERT_EQ(decoded->check, IsEligible(r) ? CheckVerdict::Matches
                                                                        : CheckVerdict::Unknown);
                            }
}

// Range is half-open, so courses 0 to 11 are swept; the typed course -1 is not.
INSTANTIATE_TEST_SUITE_P(Course, EveryRuleSet, testing::Range<std::int16_t>(0, 12));

// Full-width separators, no separators, half-width spaces at either end, separators in odd places,
// katakana and mixed kana all decode to the default rules with a matching check character.
TEST(Decode, ReadsSeparatorsSpacesAndKatakanaForms) {
    const R expected{};
    for (std::u16string_view text :
         {u"すしあう　ひうきに　うさより　すいつか", u"すしあうひうきにうさよりすいつか",
          u" すしあう ひうきに うさより すいつか ", u"すしあ　う　　ひうきにうさよりすいつ か",
          u"スシアウ　ヒウキニ　ウサヨリ　スイツカ", u"すシあウひうきにうさよりすいつか"}) {
        const DecodedPassword decoded = Decoded(DecodePassword(text));
        EXPECT_EQ(decoded.readings, std::vector<R>{expected});
        EXPECT_EQ(decoded.check, CheckVerdict::Matches);
    }
}

// を is accepted in slot 1 as a check character, although the malformed table rejects it as
// CheckOnlyKana in other slots. The two symbols in slot 1 decode without error but give Unknown.
TEST(Decode, JudgesTheCheckCharacter) {
    EXPECT_EQ(Decoded(DecodePassword(u"はしあうひうきにうさよりすいつか")).check,
              CheckVerdict::Differs);
    EXPECT_EQ(Decoded(DecodePassword(u"をしあうひうきにうさよりすいつか")).check,
              CheckVerdict::Differs);
    EXPECT_EQ(Decoded(DecodePassword(u"□しあうひうきにうさよりすいつか")).check,
              CheckVerdict::Unknown);
    EXPECT_EQ(Decoded(DecodePassword(u"？しあうひうきにうさよりすいつか")).check,
              CheckVerdict::Unknown);
    // Ineligible rules (a mirror course) have no known check character at all.
    const std::u16string mirror = PasswordFor(R{.Mirror = 1}).substr(1);
    // The mirror password keeps its slots 2 to 16, and its first character is replaced by the
    // default check kana; ineligible rules still give Unknown, never Matches or Differs.
    EXPECT_EQ(Decoded(DecodePassword(u"す" + mirror)).check, CheckVerdict::Unknown);
}

// Course 8 under Weather 1 is rewritten in season 0 but not in season 2, so both decode to one
// reading. The default course has no rewrite, so Season 2 reads as 0 or 2.
TEST(Decode, UsesTheRewritesToTellSeasonsApart) {
    const R rainCoded{.Course = 8, .Season = 0, .Weather = 1};
    EXPECT_EQ(Decoded(DecodePassword(PasswordFor(rainCoded))).readings, std::vector<R>{rainCoded});
    const R plainAutumn{.Course = 8, .Season = 2, .Weather = 1};
    EXPECT_EQ(Decoded(DecodePassword(PasswordFor(plainAutumn))).readings,
              std::vector<R>{plainAutumn});

    const DecodedPassword lookAlike = Decoded(DecodePassword(PasswordFor(R{.Season = 2})));
    EXPECT_EQ(PossibleValues(lookAlike, &R::Season), (std::vector<std::int16_t>{0, 2}));
    EXPECT_EQ(PossibleValues(lookAlike, &R::Course), (std::vector<std::int16_t>{0}));
}

// Position counts from 1: the empty text reports 1, and a text one kana short reports 16.
struct Malformed {
    std::u16string_view text;
    int position;
    DecodeFault fault;
};

void PrintTo(const Malformed &m, std::ostream *os) {
    *os << "position " << m.position << " fault " << static_cast<int>(m.fault);
}

class DecodeRejects : public testing::TestWithParam<Malformed> {};

TEST_P(DecodeRejects, NamingPositionAndFault) {
    const DecodeResult result = DecodePassword(GetParam().text);
    const auto *error = std::get_if<DecodeError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->position, GetParam().position);
    EXPECT_EQ(error->fault, GetParam().fault);
}

// Positions count kana and ignore separators. The short text has 18 characters with separators,
// yet it reports 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeRejects,
    testing::Values(
        Malformed{u"", 1, DecodeFault::WrongLength},
        Malformed{u"すしあう　ひうきに　うさより　すいつ", 16, DecodeFault::WrongLength},
        Malformed{u"すしあう　ひうきに　うさより　すいつかか", 16, DecodeFault::WrongLength},
        Malformed{u"xしあうひうきにうさよりすいつか", 1, DecodeFault::NotInAlphabet},
        Malformed{u"すしあうひうきにうさよりすいつ?", 16, DecodeFault::NotInAlphabet},
        Malformed{u"すしあうひうきにうさよりすいつが", 16, DecodeFault::NotInAlphabet},
        // A character beyond the BMP is one character, not two.
        Malformed{u"すしあうひう\U00020BB7にうさよりすいつか", 7, DecodeFault::NotInAlphabet},
        Malformed{u"すかあうひうきにうさよりすいつか", 2, DecodeFault::WrongConstant},
        Malformed{u"すしいうひうきにうさよりすいつか", 3, DecodeFault::WrongConstant},
        Malformed{u"すしあうひうきにいさよりすいつか", 9, DecodeFault::WrongConstant},
        Malformed{u"すしあうひをきにうさよりすいつか", 6, DecodeFault::CheckOnlyKana},
        Malformed{u"すしあうひうきにうさよりすいつヲ", 16, DecodeFault::CheckOnlyKana},
        Malformed{u"すしあうひかきにうさよりすいつか", 6, DecodeFault::NeverYielded},
        Malformed{u"すしあうひうきにうさよりすいあか", 15, DecodeFault::NeverYielded},
        Malformed{u"すしあうひうきにうさよりすいつせ", 16, DecodeFault::NeverYielded},
        // Slot 7 says winter; slot 4 (つ) says spring or autumn.
        Malformed{u"すしあつひうあにうさよりすいつか", 7, DecodeFault::SeasonContradiction},
        // 100％晴 in slot 13 with the random-weather column in slot 14.
        Malformed{u"すしあうひうきにうさよりにいつか", 13, DecodeFault::RewriteContradiction},
        // The flag of slot 16 on a course and season that never carry it.
        Malformed{u"すしあうひうきにうさよりにえつし", 13, DecodeFault::RewriteContradiction}));

}  // namespace
}  // namespace pinword
