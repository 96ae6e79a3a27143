// The session every door asks: what the box shows, what a read does, and
// what each hand-over carries.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/alphabet.h"
#include "engine/password_engine.h"
#include "engine/session.h"
#include "engine/utf8.h"

namespace pinword {
namespace {

using R = TournamentRules;

// The password that Compose gives for kTwelveRules once the session is loaded. Ideographic spaces
// split its sixteen kana into four groups of four.
constexpr std::u16string_view kTwelve = u"ましあひ　ひうきな　うさしふ　すらつか";
// The rules that a read of kTwelve, or of its romaji, puts into the session. The read test
// compares Rules() with this value after reading.
const R kTwelveRules{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1};
// Course 05 in spring or autumn: the kana leave the season open.
constexpr std::u16string_view kFromTheGame = u"ましあつ　ひしけく　うさより　すはつか";

// A session with a page address, so Link() starts with that address. Load() has run, so the box
// holds kInitialPassword. It is returned by value, so each test starts from its own fresh session.
Session Loaded() {
    Session session(u"https://example.org/pinword/");
    session.Load();
    return session;
}

// Before Load, the default rules compose to kFallback in the check slot, and a rule such as Mirror
// composes to kPlaceholder. After Load, the same default rules compose to kInitialPassword.
TEST(Session, ComposesAsTheWindowIsDesignedBeforeAndAfterTheLoadStep) {
    Session session;
    // The load-time reset runs before the check table is filled.
    EXPECT_EQ(session.Compose(R{}).front(), kFallback);
    EXPECT_EQ(session.Compose(R{.Mirror = 1}).front(), kPlaceholder);
    EXPECT_EQ(session.Compose(R{}).front(), kFallback);
    // Load puts kInitialPassword in the box and marks it as read, so BoxNeedsReading is false.
    session.Load();
    EXPECT_EQ(session.Box(), kInitialPassword);
    EXPECT_FALSE(session.BoxNeedsReading());
    EXPECT_EQ(session.Compose(R{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1}), kTwelve);
    EXPECT_EQ(session.Compose(R{}), kInitialPassword);
}

// After a read, the check character from the box is kept while the rules still give the same kana
// in slots 2 to 16. Once a rule changes those slots, the kept character is dropped.
TEST(Session, KeepsTheBoxsCheckCharacterWhileSlotsTwoToSixteenStay) {
    Session session = Loaded();
    session.SetBox(kFromTheGame);
    ASSERT_TRUE(std::holds_alternative<ReadBackRules>(session.Read()));
    EXPECT_EQ(session.Box(), kFromTheGame);
    // Autumn: the same kana, so the same check character.
    R autumn = session.Rules();
    autumn.Season = 2;
    // Season 2 gives the same kana as the read, so Compose still returns kFromTheGame, kept check
    // character included.
    EXPECT_EQ(session.Compose(autumn), kFromTheGame);
    // Another rule changes slot 5: □.
    R mirrored = autumn;
    mirrored.Mirror = 1;
    EXPECT_EQ(session.Compose(mirrored).front(), kPlaceholder);
    // Going back to the rules that were read does not bring the kept character back, because it
    // was dropped when the mirrored rules changed the slots.
    EXPECT_EQ(session.Compose(autumn).front(), kPlaceholder);
}

// One BoxesToRead case: the rules and box text to set, and whether BoxNeedsReading should report
// the box as unread.
struct Unread {
    const char *name;
    R rules;
    std::u16string_view box;
    bool needsReading;
};

// Makes gtest name each parameterised case by its name, not by its raw bytes.
void PrintTo(const Unread &c, std::ostream *os) { *os << c.name; }

class BoxesToRead : public testing::TestWithParam<Unread> {};

TEST_P(BoxesToRead, AreThoseTheRulesDoNotShow) {
    Session session = Loaded();
    // The rules are set before the box, so the box text is then judged against those rules.
    session.SetRules(GetParam().rules);
    session.SetBox(GetParam().box);
    EXPECT_EQ(session.BoxNeedsReading(), GetParam().needsReading);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxesToRead,
                         testing::Values(Unread{"the shown password", R{}, kInitialPassword, false},
                                         Unread{"an unread paste", R{}, kTwelve, true},
                                         Unread{"a list typed into", R{.Cup = -1}, kInitialPassword,
                                                true},
                                         Unread{"a faulty text", R{}, u"すしあう　ひXきに", true},
                                         Unread{"the same kana in katakana", R{},
                                                u"スシアウ ヒウキニ ウサヨリ スイツカ", true},
                                         Unread{"a kept check character",
                                                R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1},
                                                kFromTheGame, false}));

TEST(Session, AReadTakesTheRulesAndShowsTheTextToShow) {
    Session session = Loaded();
    session.SetRules(R{.Cup = -1});
    // Romaji is accepted. The read replaces the whole rule set, including Cup -1, with
    // kTwelveRules, and the box shows the kana form.
    session.SetBox(u"mashiahi hiukina usashifu suratsuka");
    const ReadBackResult read = session.Read();
    ASSERT_TRUE(std::holds_alternative<ReadBackRules>(read));
    EXPECT_EQ(session.Rules(), kTwelveRules);
    EXPECT_EQ(session.Box(), kTwelve);
    EXPECT_FALSE(session.BoxNeedsReading());
    // What a screen reader hears of it, in every front end.
    EXPECT_EQ(std::get<ReadBackRules>(read).said,
              u"パスワードを読み込みました。コース: 12)川奈ホテルＧ.Ｃ.");

    // A wrong check character: the rules' own one shows, and a warning says so.
    session.SetBox(std::u16string(u"ま") + std::u16string(kInitialPassword.substr(1)));
    // std::get throws if the read gave a fault, and that fails the test.
    const auto corrected = std::get<ReadBackRules>(session.Read());
    EXPECT_FALSE(corrected.warning.empty());
    EXPECT_EQ(session.Box(), kInitialPassword);
    EXPECT_EQ(corrected.readText, kInitialPassword);
}

TEST(Session, AFaultyReadChangesNothing) {
    Session session = Loaded();
    session.SetRules(kTwelveRules);
    // The X makes this text fail to read. The read must leave both the rules and the typed text as
    // they were.
    session.SetBox(u"すしあう　ひXきに　うさより　すいつか");
    const ReadBackResult read = session.Read();
    ASSERT_TRUE(std::holds_alternative<ReadBackFault>(read));
    EXPECT_EQ(session.Rules(), kTwelveRules);
    EXPECT_EQ(session.Box(), u"すしあう　ひXきに　うさより　すいつか");
}

TEST(Session, OpensALinkAsItReadsTheBox) {
    Session session = Loaded();
    session.SetRules(kTwelveRules);
    session.SetBox(kTwelve);
    const std::u16string fragment = session.LinkFragment();
    Session other = Loaded();
    // The fragment from one session opens the same rules and box in another. An empty link gives
    // no result at all, rather than a fault.
    const std::optional<ReadBackResult> opened = other.OpenLink(u"#" + fragment);
    ASSERT_TRUE(opened && std::holds_alternative<ReadBackRules>(*opened));
    EXPECT_EQ(other.Rules(), kTwelveRules);
    EXPECT_EQ(other.Box(), kTwelve);
    EXPECT_FALSE(other.OpenLink(u"").has_value());
}

TEST(Session, EveryHandOverCarriesWhatTheBoxShows) {
    Session session = Loaded();
    session.SetRules(R{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1});
    session.SetBox(kFromTheGame);
    const std::u16string shown = session.Shown();
    ASSERT_EQ(shown, kFromTheGame);
    // The announcement holds the shown password on a line of its own.
    EXPECT_NE(session.Announcement().find(u"\n" + shown + u"\n"), std::u16string::npos);
    EXPECT_TRUE(session.Link().starts_with(u"https://example.org/pinword/#p="));
    EXPECT_TRUE(session.Link().ends_with(session.LinkFragment()));
    EXPECT_TRUE(session.Code().has_value());
    EXPECT_EQ(session.CodeCarries(),
              u"このQRコードは大会のリンクです。読み取ると、このページで大会が開きます。");
    const std::optional<Card> card = session.Picture();
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->texts[1].text, shown);
    EXPECT_EQ(card->qrText, session.Link());
    // The file name is the password with its ideographic separators removed.
    EXPECT_EQ(session.CardFileName(), u"pinword-ましあつひしけくうさよりすはつか.png");

    // One answer for a link too long for any code: no code, no picture.
    session.SetPageAddress(u"https://example.org/" + std::u16string(2300, u'a'));
    EXPECT_FALSE(session.Code().has_value());
    EXPECT_FALSE(session.Picture().has_value());
    // Without a page address the code carries the announcement.
    session.SetPageAddress(u"");
    EXPECT_EQ(session.Link(), u"");
    EXPECT_EQ(session.CodeCarries(),
              u"このQRコードは告知文です。読み取ると、告知文が文字で表示されます。");
    EXPECT_EQ(session.Picture()->qrText, session.Announcement());
}

}  // namespace
}  // namespace pinword
