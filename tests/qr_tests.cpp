// QR codes of the tournament, and the card that carries one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/page_address.h"
#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/rule_lists.h"
#include "engine/tournament.h"
#include "engine/utf8.h"
#include "rule_sets.h"

namespace pinword {
namespace {

using R = TournamentRules;

TEST(QrCode, TakesTheLowestVersionAndAQuietZone) {
    struct Case {
        std::size_t bytes;
        int modules;  // the version's side, the quiet zone on both sides included
    };
    // Level M holds 14 bytes in version 1, 26 in version 2, 2331 in version 40.
    for (const Case &c : {Case{1, 21 + 8}, Case{14, 21 + 8}, Case{15, 25 + 8}, Case{26, 25 + 8},
                          Case{2331, 177 + 8}}) {
        const std::optional<QrCode> code = MakeQrCode(std::u16string(c.bytes, u'a'));
        ASSERT_TRUE(code.has_value()) << c.bytes;
        EXPECT_EQ(code->Size(), c.modules) << c.bytes;
        // Every module in the first and last kQuietZone rows and columns must be light; pairing
        // Dark(i, edge) with Dark(edge, i) and their mirrored forms covers all four borders in one
        // pass over i.
        for (int i = 0; i < code->Size(); ++i) {
            for (int edge = 0; edge < QrCode::kQuietZone; ++edge) {
                EXPECT_FALSE(code->Dark(i, edge) || code->Dark(edge, i) ||
                             code->Dark(i, code->Size() - 1 - edge) ||
                             code->Dark(code->Size() - 1 - edge, i));
            }
        }
        // The finder pattern's corner.
        EXPECT_TRUE(code->Dark(QrCode::kQuietZone, QrCode::kQuietZone));
        // Level M, as the format information's two level bits say (masked, 10):
        // not raised where the text would fit a higher one.
        EXPECT_TRUE(code->Dark(QrCode::kQuietZone, QrCode::kQuietZone + 8)) << c.bytes;
        // The first two modules of the symbol's row 8 hold the level bits after masking: dark then
        // light, the 10 named above, marks level M at every length, even one byte that would fit a
        // higher level.
        EXPECT_FALSE(code->Dark(QrCode::kQuietZone + 1, QrCode::kQuietZone + 8)) << c.bytes;
    }
    // 2332 is one byte past version 40's level-M capacity of 2331, so no symbol exists and
    // MakeQrCode yields an empty optional.
    EXPECT_FALSE(MakeQrCode(std::u16string(2332, u'a')).has_value());
    // Kana take three bytes each.
    EXPECT_EQ(MakeQrCode(u"すしあう")->Size(), 21 + 8);
    // Four kana are 12 bytes and fit version 1; five are 15, one past its 14, so the side grows to
    // version 2's 25 plus the quiet zone.
    EXPECT_EQ(MakeQrCode(u"すしあうひ")->Size(), 25 + 8);
}

// Draws SVG path data made of "M x y h w v h h -w z" rectangles (any other
// command fails the test) on a grid of modules.
std::vector<std::vector<bool>> Drawn(const std::string &path, int size) {
    // Indexed [row][column], every module starting light.
    std::vector<std::vector<bool>> grid(static_cast<std::size_t>(size),
                                        std::vector<bool>(static_cast<std::size_t>(size)));
    std::size_t at = 0;
    // Reads a signed integer at the current position and advances past it; std::stoi skips leading
    // whitespace and throws on a non-number, which fails the test.
    const auto number = [&] {
        std::size_t used = 0;
        const int value = std::stoi(path.substr(at), &used);
        at += used;
        return value;
    };
    // Steps past the expected letter even on a mismatch, so parsing goes on and later failures
    // still report a nearby position.
    const auto expect = [&](char command) {
        EXPECT_EQ(path[at], command) << "at " << at;
        ++at;
    };
    while (at < path.size()) {
        expect('M');
        const int x = number();
        EXPECT_EQ(path[at++], ' ');
        const int y = number();
        expect('h');
        const int width = number();
        expect('v');
        const int height = number();
        expect('h');
        // The closing move must go back exactly the width drawn, so each subpath is a closed
        // axis-aligned rectangle and not some other shape.
        EXPECT_EQ(number(), -width);
        expect('z');
        // grid.at throws for a rectangle that leaves the grid, and a cell already set fails as
        // drawn twice, so overlapping rectangles are caught as well as stray ones.
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                EXPECT_FALSE(
                    grid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column)))
                    << "drawn twice: " << column << "," << row;
                grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
            }
        }
    }
    return grid;
}

// Drawing the path must match Dark at every module, for an ASCII link and for kana, so the path
// neither misses nor adds a module; the SVG's viewBox must start at the origin with the code's
// side as its width.
TEST(QrCode, ItsPathDrawsExactlyTheDarkModules) {
    for (std::u16string_view text : {u"https://example.org/pinword/#p=test", u"すしあう"}) {
        const QrCode code = *MakeQrCode(text);
        const auto grid = Drawn(QrPath(code), code.Size());
        for (int y = 0; y < code.Size(); ++y) {
            for (int x = 0; x < code.Size(); ++x) {
                EXPECT_EQ(grid[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)],
                          code.Dark(x, y))
                    << x << "," << y;
            }
        }
        EXPECT_NE(QrSvg(code).find("viewBox=\"0 0 " + std::to_string(code.Size())),
                  std::string::npos);
    }
}

// An http or https page gets the page followed by a fragment: p= carries the box's four words
// hyphen-joined, and s= the season, autumn for Season 2; a private IPv4 host is taken like a named
// one.
TEST(QrText, IsTheLinkWhereAnHttpAddressIsKnownElseTheAnnouncement) {
    const R autumn{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1};
    const std::u16string box = u"ましあつ　ひしけく　うさより　すはつか";
    for (std::u16string_view page : {u"https://example.org/pinword/", u"http://192.168.1.2/p/"}) {
        EXPECT_EQ(QrText(autumn, box, page),
                  std::u16string(page) + u"#p=mashiatsu-hishikeku-usayori-suhatsuka&s=autumn");
    }
    // An empty page and a file address are not http, so the text falls back to the announcement: a
    // heading line, the password's line, and a credit at the end.
    for (std::u16string_view page : {u"", u"file:///home/p/pinword.html"}) {
        const std::u16string text = QrText(autumn, box, page);
        EXPECT_TRUE(
            text.starts_with(u"ＢＲＡＭＢＬＥ　オリジナル全国大会　参加パスワード\n"
                             u"ましあつ　ひしけく　うさより　すはつか\n"));
        // Utf8 turns the UTF-16 text into bytes so a failure prints readably.
        EXPECT_TRUE(text.ends_with(u" で作成")) << Utf8(text);
    }
}

// Runs once with the default rules and once with every rule set, and the page is http, so the code
// must hold a link.
TEST(Card, PlacesEveryTextOnTheCardBesideTheCode) {
    const R every = test_support::kEveryRule;
    for (const R &rules : {R{}, every}) {
        const Card card = *TournamentCard(rules, PasswordFor(rules), u"https://example.org/");
        // ASSERT stops the case before texts is indexed when too few lines were built.
        ASSERT_GE(card.texts.size(), 10u);
        EXPECT_EQ(card.texts[1].text, PasswordFor(rules));
        // The code opens these rules.
        EXPECT_TRUE(card.qrText.starts_with(u"https://example.org/#p="));
        // Reading the code's text back must give exactly the rules on the card, so the code
        // round-trips them.
        const ReadBackResult read = ReadReceived(card.qrText);
        ASSERT_TRUE(std::holds_alternative<ReadBackRules>(read));
        EXPECT_EQ(std::get<ReadBackRules>(read).rules, rules);
        EXPECT_LE(card.qrLeft + card.qrSize, Card::kWidth);
        EXPECT_LE(card.qrTop + card.qrSize, Card::kHeight);
        for (const CardText &text : card.texts) {
            EXPECT_GE(text.left, 0) << Utf8(text.text);
            EXPECT_LE(text.left + text.width, Card::kWidth) << Utf8(text.text);
            // No nearer the right edge than the left.
            EXPECT_LE(text.left + text.width, Card::kWidth - text.left) << Utf8(text.text);
            // A line may reach one and a half times its size below its top, so that much must fit
            // within the card.
            EXPECT_LE(text.top + text.size * 3 / 2, Card::kHeight) << Utf8(text.text);
            // A line reaching below the code's top shares its rows and must end left of it.
            if (text.top + text.size > card.qrTop) {
                EXPECT_LE(text.left + text.width, card.qrLeft) << Utf8(text.text);
            }
        }
        EXPECT_EQ(card.texts.back().text, u"pinword " PINWORD_VERSION_TEXT u" で作成");
        // Every novelty rule is named.
        std::u16string all;
        for (const CardText &text : card.texts) {
            all += text.text;
        }
        // The expected line depends only on rules.Tree: the default rules must show the line for
        // no novelty rules.
        EXPECT_NE(all.find(rules.Tree ? u"木に当てると＋２打" : u"色物ルール: なし"),
                  std::u16string::npos);
    }
}

// Every novelty rule with a season the kana leave open makes the most lines:
// every combination keeps its lines apart and above the pinword line.
TEST(Card, EveryCombinationOfRulesFitsAboveThePinwordLine) {
    // Each novelty set is tried with all four seasons and an empty page, so every combination of
    // lines is laid out.
    for (int novelty = 0; novelty < test_support::kNoveltyRuleSets; ++novelty) {
        for (const std::int16_t season : {0, 1, 2, 3}) {
            R rules{.Course = 4, .Season = season, .Weather = 2, .Cup = 13, .WindFix = 15};
            test_support::SetNoveltyRules(rules, novelty);
            const Card card = *TournamentCard(rules, PasswordFor(rules), u"");
            const CardText &footer = card.texts.back();
            ASSERT_TRUE(footer.text.starts_with(u"pinword "));
            // Starts at 2, past the first two texts, texts[1] being the password; each line must
            // start at least its size plus 4 below the previous one's top, the footer included as
            // the last next.
            for (std::size_t i = 2; i + 1 < card.texts.size(); ++i) {
                const CardText &line = card.texts[i];
                const CardText &next = card.texts[i + 1];
                // A line's text reaches about its size below its top.
                EXPECT_GE(next.top, line.top + line.size + 4)
                    << novelty << " " << season << ": " << Utf8(line.text);
            }
        }
    }
}

// Every page address a link or code may begin with is checked the same way.
struct Address {
    std::u16string_view text;
    PageAddressFault fault;
    std::size_t at;
};

TEST(PageAddress, TakesHttpWithAHostAndNothingThatHidesOrBreaksIt) {
    for (const Address &a : {
             Address{u"https://example.org/pinword/", PageAddressFault::None, 0},
             Address{u"HTTPS://EXAMPLE.ORG/", PageAddressFault::None, 0},
             Address{u"Http://192.168.1.2:8080/p/", PageAddressFault::None, 0},
             Address{u"http://[::1]:8080/", PageAddressFault::None, 0},
             Address{u"https://user@example.org", PageAddressFault::None, 0},
             Address{u"https://例え.jp/ページ", PageAddressFault::None, 0},
             Address{u"https://example.org/\n", PageAddressFault::Control, 20},
             Address{u"https://example.org/\r", PageAddressFault::Control, 20},
             Address{u"https://example.org/\t", PageAddressFault::Control, 20},
             Address{u"https://exa mple.org/", PageAddressFault::Blank, 11},
             Address{u"https://example.org/\u00A0", PageAddressFault::Blank, 20},
             Address{u"https://example.org/\u3000", PageAddressFault::Blank, 20},
             Address{u"https://example.org/\x1b[31m", PageAddressFault::Control, 20},
             Address{u"https://example.org/\u202E", PageAddressFault::Direction, 20},
             Address{u"https://example.org/\u2067", PageAddressFault::Direction, 20},
             Address{u"https://", PageAddressFault::NoHost, 8},
             Address{u"http://", PageAddressFault::NoHost, 7},
             Address{u"https:///path", PageAddressFault::NoHost, 8},
             Address{u"https://user@/", PageAddressFault::NoHost, 8},
             Address{u"https://:443/", PageAddressFault::NoHost, 8},
             Address{u"ftp://example.org/", PageAddressFault::NotHttp, 0},
             Address{u"javascript:alert(1)", PageAddressFault::NotHttp, 0},
             Address{u"example.org", PageAddressFault::NotHttp, 0},
             Address{u"", PageAddressFault::NotHttp, 0},
         }) {
        const PageAddressCheck check = CheckPageAddress(a.text);
        EXPECT_EQ(check.fault, a.fault) << Utf8(a.text);
        EXPECT_EQ(check.at, a.at) << Utf8(a.text);
        // A link only where the address is one.
        const std::u16string link = TournamentLink(R{}, PasswordFor(R{}), a.text);
        // TournamentLink is empty exactly when the address has a fault.
        EXPECT_EQ(link.empty(), a.fault != PageAddressFault::None) << Utf8(a.text);
    }
    // CheckPageAddress is evaluated at compile time here, so it must stay constexpr.
    static_assert(CheckPageAddress(u"https://example.org/").Ok());
    static_assert(!CheckPageAddress(u"https://").Ok());
}

// A page address too long for any code: no code, so no picture either.
TEST(QrCode, NoneForALinkTooLongAndNoPictureWithoutIt) {
    // 2400 characters after the page already exceed version 40's 2331 bytes, so neither code nor
    // card can be built; 1500 leave room for the fragment.
    const std::u16string longest = u"https://example.org/" + std::u16string(2400, u'a');
    EXPECT_FALSE(TournamentQrCode(R{}, PasswordFor(R{}), longest).has_value());
    EXPECT_FALSE(TournamentCard(R{}, PasswordFor(R{}), longest).has_value());
    const std::u16string fits = u"https://example.org/" + std::u16string(1500, u'a');
    EXPECT_TRUE(TournamentQrCode(R{}, PasswordFor(R{}), fits).has_value());
    const std::optional<Card> card = TournamentCard(R{}, PasswordFor(R{}), fits);
    ASSERT_TRUE(card.has_value());
    // The card's code has the same side as one made from its own qrText, so the card carries the
    // code for that text.
    EXPECT_EQ(card->qrCode.Size(), MakeQrCode(card->qrText)->Size());
}

}  // namespace
}  // namespace pinword
