// QR codes of the tournament, and the card that carries one.
#include <gtest/gtest.h>

#include <string>

#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/tournament.h"
#include "engine/utf8.h"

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
        for (int i = 0; i < code->Size(); ++i) {
            for (int edge = 0; edge < QrCode::kQuietZone; ++edge) {
                EXPECT_FALSE(code->Dark(i, edge) || code->Dark(edge, i) ||
                             code->Dark(i, code->Size() - 1 - edge) ||
                             code->Dark(code->Size() - 1 - edge, i));
            }
        }
        // The finder pattern's corner.
        EXPECT_TRUE(code->Dark(QrCode::kQuietZone, QrCode::kQuietZone));
    }
    EXPECT_FALSE(MakeQrCode(std::u16string(2332, u'a')).has_value());
    // Kana take three bytes each.
    EXPECT_EQ(MakeQrCode(u"すしあう")->Size(), 21 + 8);
    EXPECT_EQ(MakeQrCode(u"すしあうひ")->Size(), 25 + 8);
}

TEST(QrCode, ItsPathCoversExactlyTheDarkModules) {
    const QrCode code = *MakeQrCode(u"https://example.org/pinword/#p=test");
    int dark = 0;
    for (int y = 0; y < code.Size(); ++y) {
        for (int x = 0; x < code.Size(); ++x) {
            dark += code.Dark(x, y);
        }
    }
    int covered = 0;
    const std::string path = QrPath(code);
    // Each run is "M x y h run v1 h-run z".
    for (std::size_t at = path.find('h'); at != std::string::npos; at = path.find('h', at + 1)) {
        if (path[at + 1] != '-') {
            covered += std::stoi(path.substr(at + 1));
        }
    }
    EXPECT_EQ(covered, dark);
    EXPECT_NE(QrSvg(code).find("viewBox=\"0 0 " + std::to_string(code.Size())), std::string::npos);
}

TEST(QrText, IsTheLinkWhereAnHttpAddressIsKnownElseTheAnnouncement) {
    const R autumn{.Course = 4, .Season = 2, .Cup = 5, .Rough = 1};
    const std::u16string box = u"ましあつ　ひしけく　うさより　すはつか";
    for (std::u16string_view page : {u"https://example.org/pinword/", u"http://192.168.1.2/p/"}) {
        const std::u16string link = QrText(autumn, box, page);
        EXPECT_EQ(link, std::u16string(page) + u"#" + LinkFragment(autumn, box));
        EXPECT_TRUE(link.ends_with(u"&s=autumn"));
    }
    for (std::u16string_view page : {u"", u"file:///home/p/pinword.html"}) {
        EXPECT_EQ(QrText(autumn, box, page), Announcement(autumn, box, u""));
    }
}

TEST(Card, PlacesEveryTextOnTheCardBesideTheCode) {
    const R every{.Course = 4,
                  .Season = 0,
                  .Weather = 2,
                  .Cup = 13,
                  .WindFix = 15,
                  .Mirror = 1,
                  .Senior = 1,
                  .BackSpin = 1,
                  .BigCup = 1,
                  .Rough = 1,
                  .Banker = 1,
                  .Tree = 1};
    for (const R &rules : {R{}, every}) {
        const Card card = TournamentCard(rules, PasswordFor(rules), u"https://example.org/");
        ASSERT_GE(card.texts.size(), 10u);
        EXPECT_EQ(card.texts[1].text, PasswordFor(rules));
        EXPECT_EQ(card.qrText, QrText(rules, PasswordFor(rules), u"https://example.org/"));
        EXPECT_LE(card.qrLeft + card.qrSize, Card::kWidth);
        EXPECT_LE(card.qrTop + card.qrSize, Card::kHeight);
        for (const CardText &text : card.texts) {
            EXPECT_GE(text.left, 0) << Utf8(text.text);
            EXPECT_LE(text.left + text.width, Card::kWidth) << Utf8(text.text);
            EXPECT_LE(text.top + text.size * 3 / 2, Card::kHeight) << Utf8(text.text);
            if (text.top + text.size > card.qrTop) {
                EXPECT_LE(text.left + text.width, card.qrLeft) << Utf8(text.text);
            }
        }
        // Every novelty rule is named.
        std::u16string all;
        for (const CardText &text : card.texts) {
            all += text.text;
        }
        EXPECT_NE(all.find(rules.Tree ? u"木に当てると＋２打" : u"色物ルール: なし"),
                  std::u16string::npos);
    }
}

}  // namespace
}  // namespace pinword
