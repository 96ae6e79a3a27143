// The tournament every door asks: what the box shows, what a read does, what
// a door does before it hands the tournament over, and what it hands over.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "build_settings.h"
#include "engine/alphabet.h"
#include "engine/password_engine.h"
#include "engine/posted.h"
#include "engine/spoken.h"
#include "engine/tournament_state.h"
#include "engine/utf8.h"

namespace pinword {
namespace {

using R = TournamentRules;

constexpr std::u16string_view kPage = u"https://example.org/pinword/";
constexpr std::u16string_view kTwelve = u"ましあひ　ひうきな　うさしふ　すらつか";
const R kTwelveRules{.Course = 11, .Tee = 1, .Weather = 2, .WindSpeed = 1};
// Course 05 in spring or autumn: the kana leave the season open.
constexpr std::u16string_view kFromTheGame = u"ましあつ　ひしけく　うさより　すはつか";
const R kFromTheGameRules{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1};

constexpr std::size_t kCourseRule = 1;
constexpr std::size_t kCupRule = 9;

Tournament Loaded() { return Tournament::Loaded(kPage); }

// A password the game gave, read into the box: its check character is kept.
Tournament ReadFromTheGame() {
    Opened opened = Loaded().WithBox(kFromTheGame).Read();
    EXPECT_TRUE(std::holds_alternative<ReadBackRules>(opened.read));
    return opened.tournament.WithRules(kFromTheGameRules);
}

TEST(Tournament, LoadsWithTheDefaultsAndTheInitialPassword) {
    const Tournament loaded = Loaded();
    EXPECT_EQ(loaded.Rules(), R{});
    EXPECT_EQ(loaded.Box(), kInitialPassword);
    EXPECT_FALSE(loaded.BoxNeedsReading());
    EXPECT_EQ(loaded.WithRules(kTwelveRules).Box(), kTwelve);
    EXPECT_EQ(loaded.WithRules(kTwelveRules).WithRules(R{}).Box(), kInitialPassword);
    // Every change is a new value: the one it came from stays as it was.
    EXPECT_EQ(loaded.Box(), kInitialPassword);
}

TEST(Tournament, KeepsTheBoxsCheckCharacterWhileSlotsTwoToSixteenStay) {
    const Tournament fromTheGame = ReadFromTheGame();
    EXPECT_EQ(fromTheGame.Box(), kFromTheGame);
    R spring = kFromTheGameRules;
    spring.Season = 0;
    // Spring: the same kana, so the same check character.
    EXPECT_EQ(fromTheGame.WithRules(spring).Box(), kFromTheGame);
    R mirrored = kFromTheGameRules;
    mirrored.Mirror = 1;
    EXPECT_EQ(fromTheGame.WithRules(mirrored).Box().front(), kPlaceholder);
    EXPECT_EQ(fromTheGame.WithRules(mirrored).WithRules(kFromTheGameRules).Box().front(),
              kPlaceholder);
}

TEST(Tournament, ABoxTypedIntoIsReadBeforeAHandOverAndOnlyThen) {
    struct Case {
        const char *name;
        std::u16string_view typed;
        bool needsReading;
    };
    for (const Case &c : {
             Case{"the shown password", kInitialPassword, false},
             Case{"an unread paste", kTwelve, true},
             Case{"a faulty text", u"すしあう　ひXきに", true},
             Case{"the same kana in katakana", u"スシアウ ヒウキニ ウサヨリ スイツカ", true},
         }) {
        EXPECT_EQ(Loaded().WithBox(c.typed).BoxNeedsReading(), c.needsReading) << c.name;
    }
    EXPECT_FALSE(ReadFromTheGame().BoxNeedsReading());
    // A list typed into leaves the box behind, but that is no text to read.
    EXPECT_FALSE(Loaded().WithTyped(kCupRule, u"x").BoxNeedsReading());
    EXPECT_FALSE(Loaded().WithRules(kTwelveRules).WithTyped(kCupRule, u"x").BoxNeedsReading());
}

TEST(Tournament, AReadTakesTheRulesAndShowsTheTextToShow) {
    const Opened opened =
        Loaded().WithTyped(kCupRule, u"x").WithBox(u"mashiahi hiukina usashifu suratsuka").Read();
    ASSERT_TRUE(std::holds_alternative<ReadBackRules>(opened.read));
    EXPECT_EQ(opened.tournament.Rules(), kTwelveRules);
    EXPECT_EQ(opened.tournament.Box(), kTwelve);
    EXPECT_FALSE(opened.tournament.Typed(kCupRule).has_value());
    EXPECT_FALSE(opened.showsDefaults);
    EXPECT_EQ(std::get<ReadBackRules>(opened.read).said,
              u"パスワードを読み込みました。コース: 12)川奈ホテルＧ.Ｃ.");

    // A wrong check character: the rules' own one shows, and a warning says so.
    const Opened corrected =
        Loaded().WithBox(u"ま" + std::u16string(kInitialPassword.substr(1))).Read();
    EXPECT_FALSE(std::get<ReadBackRules>(corrected.read).warning.empty());
    EXPECT_EQ(corrected.tournament.Box(), kInitialPassword);
}

TEST(Tournament, AFaultyReadChangesNothing) {
    const Tournament before = Loaded().WithRules(kTwelveRules).WithBox(u"すしあう　ひXきに");
    const Opened opened = before.Read();
    ASSERT_TRUE(std::holds_alternative<ReadBackFault>(opened.read));
    EXPECT_EQ(opened.tournament.Rules(), kTwelveRules);
    EXPECT_EQ(opened.tournament.Box(), u"すしあう　ひXきに");
    EXPECT_TRUE(opened.tournament.BoxNeedsReading());
}

// A list's typed text: an item's exact text chooses that item at a rule event
// and at a hand-over alike; other text stops every hand-over at its list.
TEST(Tournament, AListsTypedTextIsAnItemOrStopsTheHandOver) {
    const std::u16string course05(items::kCourse[4]);
    struct Case {
        const char *name;
        std::u16string typed;
        bool thenAnotherRule;
        std::int16_t course;  // -1: the hand-over stops at コース
    };
    for (const Case &c : {
             Case{"an item's exact text", course05, false, 4},
             Case{"an item's exact text, then another rule", course05, true, 4},
             Case{"no item", u"xyz", false, -1},
             Case{"no item, then another rule", u"xyz", true, -1},
             Case{"an item's text cut short", course05.substr(0, 4), false, -1},
             Case{"nothing", u"", true, -1},
         }) {
        SCOPED_TRACE(c.name);
        Tournament tournament = Loaded().WithTyped(kCourseRule, c.typed);
        EXPECT_EQ(tournament.Rules().Course, -1);
        // Typing recomposes nothing by itself.
        EXPECT_EQ(tournament.Box(), kInitialPassword);
        if (c.thenAnotherRule) {
            R rules = tournament.Rules();
            rules.Tee = 1;
            tournament = tournament.WithRules(rules);
            EXPECT_EQ(tournament.Rules().Course, c.course);
            if (c.course < 0) {
                // The designed recomposition of a list holding no item.
                EXPECT_EQ(tournament.Box(), PasswordFor(R{.Course = -1, .Tee = 1}));
            }
        }
        const Readied readied = tournament.ReadyToHandOver();
        EXPECT_FALSE(readied.read.has_value());
        if (c.course < 0) {
            ASSERT_TRUE(readied.unchosen.has_value());
            EXPECT_FALSE(readied.Ready());
            EXPECT_EQ(readied.unchosen->rule, kCourseRule);
            EXPECT_EQ(readied.unchosen->message,
                      u"「コース」の欄に、リストにない文字が入力されています。\n"
                      u"リストから項目を選んでください。");
            // Nothing changes: the list keeps its text for the user to mend.
            EXPECT_EQ(readied.tournament.Box(), tournament.Box());
            EXPECT_EQ(readied.tournament.Typed(kCourseRule), c.typed);
            continue;
        }
        ASSERT_TRUE(readied.Ready());
        const R expected{.Course = 4, .Tee = static_cast<std::int16_t>(c.thenAnotherRule)};
        EXPECT_EQ(readied.tournament.Rules(), expected);
        EXPECT_EQ(readied.tournament.Box(), PasswordFor(expected));
        EXPECT_NE(
            readied.tournament.Announcement().find(u"コース: 05)ユナイテッドフォレストＧ.Ｃ."),
            std::u16string::npos);
        EXPECT_FALSE(readied.tournament.Typed(kCourseRule).has_value());
    }
}

// Each list, the first of the record's included, stops the hand-over while
// it holds text that is none of its items.
TEST(Tournament, EveryListHoldingNoItemStopsTheHandOver) {
    for (std::size_t rule = 0; rule < kRules.size(); ++rule) {
        if (kRules[rule].kind != RuleKind::List) {
            continue;
        }
        const Tournament tournament = Loaded().WithTyped(rule, u"xyz");
        const Readied readied = tournament.ReadyToHandOver();
        ASSERT_TRUE(readied.unchosen.has_value()) << kRules[rule].name;
        EXPECT_EQ(readied.unchosen->rule, rule) << kRules[rule].name;
    }
}

TEST(Tournament, AnItemChosenOrTheAllResetTakesTheTypedTextAway) {
    const Tournament typed = Loaded().WithTyped(kCupRule, u"x");
    EXPECT_FALSE(typed.WithRules(R{.Cup = 3}).Typed(kCupRule).has_value());
    EXPECT_FALSE(typed.WithRules(R{}).Typed(kCupRule).has_value());
    EXPECT_TRUE(typed.WithRules(R{}).ReadyToHandOver().Ready());
}

// Links that pinword writes are short enough to read out and type, and every
// door reads them, in their new form and their old one.
TEST(Tournament, WritesShortLinksThatItReadsBack) {
    // The longest: every kana of three letters, and an open season.
    const Tournament longest = ReadFromTheGame();
    EXPECT_EQ(longest.LinkFragment(), u"p=mashiatsu-hishikeku-usayori-suhatsuka&s=autumn");
    EXPECT_EQ(longest.Link(),
              u"https://example.org/pinword/#p=mashiatsu-hishikeku-usayori-suhatsuka&s=autumn");
    EXPECT_EQ(Loaded().WithRules(R{.Mirror = 1}).LinkFragment().substr(0, 4), u"p=?s");
    EXPECT_EQ(Loaded().WithRules(kTwelveRules).LinkFragment(),
              u"p=mashiahi-hiukina-usashifu-suratsuka");

    struct Case {
        const char *name;
        std::u16string text;
    };
    const std::u16string link = longest.Link();
    for (const Case &c : {
             Case{"the link alone", link},
             Case{"a link from another host",
                  u"http://other.example/x/index.html#p=mashiatsu-hishikeku-usayori-suhatsuka&s="
                  u"autumn"},
             Case{"a link in a sentence", u"参加はこちら " + link + u" まで"},
             Case{"the link as written before, percent-encoded",
                  u"https://example.org/pinword/#p=%E3%81%BE%E3%81%97%E3%81%82%E3%81%A4%E3%81%B2"
                  u"%E3%81%97%E3%81%91%E3%81%8F%E3%81%86%E3%81%95%E3%82%88%E3%82%8A%E3%81%99%E3%81"
                  u"%AF%E3%81%A4%E3%81%8B&s=autumn"},
             Case{"the announcement pasted whole", longest.Announcement()},
         }) {
        SCOPED_TRACE(c.name);
        const Opened opened = Loaded().WithBox(c.text).Read();
        ASSERT_TRUE(std::holds_alternative<ReadBackRules>(opened.read));
        EXPECT_EQ(opened.tournament.Rules(), kFromTheGameRules);
        EXPECT_EQ(opened.tournament.Box(), kFromTheGame);
        EXPECT_TRUE(ReadReceived(c.text).index() == 0);
    }
    // An unknown check character comes back as the rules show it.
    const Tournament mirrored = Loaded().WithRules(R{.Mirror = 1});
    const Opened unknown = Loaded().WithBox(mirrored.Link()).Read();
    EXPECT_EQ(unknown.tournament.Box(), PasswordFor(R{.Mirror = 1}));
}

TEST(Tournament, EveryKanaPairSurvivesALinkRoundTrip) {
    // Whatever kana follow one another in slots 2 to 16, the romaji reads
    // back as them: "nn" before a vowel or "y", "shi" before "i"...
    for (char16_t first : kAlphabet) {
        for (char16_t second : kAlphabet) {
            std::u16string kana = u"ましあつ　ひしけく　うさより　すはつか";
            kana[5] = first;
            kana[6] = second;
            const std::u16string fragment = u"p=" + LinkRomaji(kana);
            const auto content = LinkContentOf(u"#" + fragment);
            ASSERT_TRUE(content.has_value());
            const auto *link = std::get_if<LinkContent>(&*content);
            ASSERT_NE(link, nullptr);
            const PostedText posted = ReadPosted(link->password);
            std::u16string read;
            for (std::size_t i = 0; i < posted.line.count; ++i) {
                read += posted.line.first[i].kana;
            }
            std::u16string expected = kana;
            std::erase(expected, kSeparator);
            EXPECT_EQ(read.substr(0, 16), expected) << std::string(Utf8(fragment));
        }
    }
}

TEST(Tournament, ABrokenLinkShowsTheDefaultsAsItsMessageSays) {
    // After a password with a check character from the game, a broken link.
    const Tournament before = ReadFromTheGame();
    for (std::u16string_view link : {u"#p=xyz", u"#p=%E3%81"}) {
        const std::optional<Opened> opened = before.OpenLink(link);
        ASSERT_TRUE(opened.has_value());
        const auto *fault = std::get_if<ReadBackFault>(&opened->read);
        ASSERT_NE(fault, nullptr);
        EXPECT_TRUE(fault->message.ends_with(u"初期設定の大会を表示します。"));
        EXPECT_TRUE(opened->showsDefaults);
        EXPECT_EQ(opened->tournament.Rules(), R{});
        EXPECT_EQ(opened->tournament.Box(), kInitialPassword);
    }
    // Pasted into the box, a broken link does the same.
    const Opened pasted = before.WithBox(u"https://example.org/pinword/#p=xyz").Read();
    EXPECT_TRUE(pasted.showsDefaults);
    EXPECT_EQ(pasted.tournament.Rules(), R{});
    EXPECT_FALSE(Loaded().OpenLink(u"").has_value());
}

TEST(Tournament, EveryHandOverCarriesWhatTheBoxShows) {
    const Tournament tournament = ReadFromTheGame();
    ASSERT_EQ(tournament.Shown(), kFromTheGame);
    EXPECT_EQ(tournament.Announcement(),
              u"ＢＲＡＭＢＬＥ　オリジナル全国大会　参加パスワード\n"
              u"ましあつ　ひしけく　うさより　すはつか\n"
              u"コース: 05)ユナイテッドフォレストＧ.Ｃ.\n"
              u"ティ: レギュラー\n"
              u"季節: 秋（パスワードだけでは春と秋の区別がつきません）\n"
              u"天候: ランダム\n"
              u"カップ位置: パターン05（113 413 115 215 134 245）\n"
              u"風速: ランダム\n"
              u"風固定: ランダム\n"
              u"色物ルール: ラフに入れると＋２打\n"
              u"pinword " PINWORD_VERSION_TEXT u" で作成\n"
              u"https://example.org/pinword/#p=mashiatsu-hishikeku-usayori-suhatsuka&s=autumn");
    EXPECT_EQ(tournament.CodeCarries(),
              u"このQRコードは大会のリンクです。読み取ると、このページで大会が開きます。");
    const std::optional<Card> card = tournament.Picture();
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->texts[1].text, kFromTheGame);
    EXPECT_EQ(card->qrText,
              u"https://example.org/pinword/#p=mashiatsu-hishikeku-usayori-suhatsuka&s=autumn");
    EXPECT_EQ(tournament.CardFileName(), u"pinword-ましあつひしけくうさよりすはつか.png");

    // The print sheet's lines: the rules alone, no pinword line, no link.
    const std::vector<RuleLine> lines = tournament.Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2].Joined(), u"季節: 秋（パスワードだけでは春と秋の区別がつきません）");
    EXPECT_EQ(lines.back().Joined(), u"色物ルール: ラフに入れると＋２打");

    // One answer for a link too long for any code: no code, no picture.
    const Tournament far =
        tournament.WithPageAddress(u"https://example.org/" + std::u16string(2400, u'a'));
    EXPECT_FALSE(far.Code().has_value());
    EXPECT_FALSE(far.Picture().has_value());
    // Without a page address the code carries the announcement.
    const Tournament local = tournament.WithPageAddress(u"");
    EXPECT_EQ(local.Link(), u"");
    EXPECT_EQ(local.CodeCarries(),
              u"このQRコードは告知文です。読み取ると、告知文が文字で表示されます。");
    EXPECT_TRUE(local.Picture()->qrText.starts_with(u"ＢＲＡＭＢＬＥ　オリジナル全国大会"));
    EXPECT_TRUE(local.Picture()->qrText.ends_with(u" で作成"));
}

// A voice reads katakana as the kana themselves; □ and ？ as what to do.
TEST(Spoken, GivesEachKanaInKatakanaAndTheUnknownCheckInWords) {
    struct Case {
        std::u16string_view kana;
        std::u16string_view said;
    };
    for (const Case &c : {
             Case{u"は", u"ハ"},
             Case{u"を", u"ヲ"},
             Case{u"ん", u"ン"},
             Case{u"すしあう", u"スシアウ"},
             Case{u"□", u"ゲームの がめんで たしかめて ください"},
             Case{u"？しあつ", u"ゲームの がめんで たしかめて ください、シアツ"},
         }) {
        EXPECT_EQ(Spoken(c.kana), c.said) << Utf8(c.kana);
    }
}

TEST(Tournament, OnlyTheTwoCopiesAndPrintingTakeTheBoxAsItStands) {
    for (Door door : {Door::PassCopy, Door::Copy, Door::Print}) {
        EXPECT_FALSE(ReadsBoxFirst(door));
    }
    for (Door door : {Door::Announce, Door::CopyLink, Door::Big, Door::Qr, Door::CopyImage,
                      Door::SaveImage, Door::Share}) {
        EXPECT_TRUE(ReadsBoxFirst(door));
    }
}

}  // namespace
}  // namespace pinword
