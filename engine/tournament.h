#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decode.h"
#include "qr_code.h"
#include "read_back.h"
#include "rule_lists.h"
#include "rules.h"

// What a tournament's organiser passes on: the announcement to post and the
// page address that opens the tournament.
namespace pinword {

// A rule the password carries, as its frame and items show it.
struct CarriedRule {
    std::u16string_view caption;
    std::int16_t TournamentRules::*field = nullptr;
    std::span<const std::u16string_view> items;
};

namespace catalogue {
constexpr bool CarriedFrame(const Rule &rule) {
    return rule.carried && rule.kind != RuleKind::Check;
}
}  // namespace catalogue

// The rules the password carries that have frames of their own, in the
// window's frame order; the novelty rules follow them.
inline constexpr auto kCarriedRules = catalogue::Select<catalogue::Count(catalogue::CarriedFrame)>(
    catalogue::CarriedFrame, [](const Rule &rule) {
        return CarriedRule{rule.caption, rule.field, rule.items};
    });

// A composed password as the box shows it: where pinword knows no check
// character ("□" or "？"), the one kept in the box (from the game, say) stays
// for as long as slots 2 to 16 are those the box holds. The game checks a
// password from its own kana, so the check character depends on them alone.
std::u16string KeepCheckCharacter(std::u16string password, std::u16string_view boxText);

// The password as the box shows it for the rules (see KeepCheckCharacter).
std::u16string ShownPassword(const TournamentRules &rules, std::u16string_view boxText);

// Whether the box holds other text than the rules show: a paste not yet
// read, or a rule the box has not followed (a list typed into). Every door
// that hands the tournament over reads such a box first, as Enter does, so
// that what it hands over is what the box shows.
bool BoxNeedsReading(const TournamentRules &rules, std::u16string_view boxText);

// The fragment of a page address that opens the tournament: "p=" and the 16
// kana in romaji, four groups joined by "-" (an unknown check character as
// "?"), and "&s=autumn" (or spring) only where the kana leave the season
// open. A person can read it out and type it.
std::u16string LinkFragment(const TournamentRules &rules, std::u16string_view boxText);
// A password as a link writes it: its groups in romaji, joined by "-".
std::u16string LinkRomaji(std::u16string_view password);

// One line of the rules as the announcement, the picture, the print sheet and
// pinword-cli's decode list them: "caption: text", and a note where the
// password leaves the season open.
struct RuleLine {
    std::u16string_view caption;
    // The item; items that the password leaves open, joined by " または ";
    // "－" for a list holding none; the novelty rules joined by "、", or "なし".
    std::u16string text;
    std::u16string_view note;

    std::u16string Joined() const;
};

// The carried rules' lines in frame order, then the novelty rules' line.
std::vector<RuleLine> RuleLines(const TournamentRules &rules, bool seasonIsOpen);
// The same for a decoded password, naming every reading it leaves open.
std::vector<RuleLine> RuleLines(const DecodedPassword &decoded);

// Whether the shown password leaves spring and autumn apart.
bool SeasonIsOpen(std::u16string_view password);

// The text to post: a title, the password on a line of its own, the rules one
// a line, the pinword line, and a link where the page's address is known.
std::u16string Announcement(const TournamentRules &rules, std::u16string_view boxText,
                            std::u16string_view pageUrl);

// The address that opens the tournament: the page's (up to any '#') and the
// fragment; empty where the page's address is none CheckPageAddress accepts.
std::u16string TournamentLink(const TournamentRules &rules, std::u16string_view boxText,
                              std::u16string_view pageUrl);

// What a QR code of the tournament carries: its link where the page's
// http(s) address is known, else the announcement, which a phone's scanner
// shows as text.
std::u16string QrText(const TournamentRules &rules, std::u16string_view boxText,
                      std::u16string_view pageUrl);

// The tournament's QR code: nothing where the page's address makes its link
// too long for any code (every front end then says texts::kQrTooLong).
std::optional<QrCode> TournamentQrCode(const TournamentRules &rules, std::u16string_view boxText,
                                       std::u16string_view pageUrl);

// The tournament as a picture to post, in the shape social posts show
// whole: where each text stands and how large, and where the QR code goes.
struct CardText {
    std::u16string text;
    int left;
    int top;
    int width;  // drawn no wider: smaller, where a font would make it wider
    int size;   // pixels
};

struct Card {
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 675;
    // Colours as 0xRRGGBB, and the smallest size a text shrinks to where a
    // front end's font draws it wider than its place.
    static constexpr unsigned kBackground = 0xFAFAF7;
    static constexpr unsigned kInk = 0x1A1A1A;
    // The code's modules, dark on light whatever the page's theme.
    static constexpr unsigned kQrLight = 0xFFFFFF;
    static constexpr unsigned kQrDark = 0x000000;
    static constexpr int kSmallestText = 10;
    std::vector<CardText> texts;
    int qrLeft;
    int qrTop;
    int qrSize;
    std::u16string qrText;
    QrCode qrCode;
};

// Nothing where the tournament has no QR code: no picture is made without it.
std::optional<Card> TournamentCard(const TournamentRules &rules, std::u16string_view boxText,
                                   std::u16string_view pageUrl);

// Reads a page address's fragment ("#p=…", with or without the '#'): nothing
// where it carries no tournament; otherwise the rules, or a fault whose
// message says in the player's words why the link cannot be opened.
std::optional<ReadBackResult> ReadLink(std::u16string_view fragment);

// What a link carries: its password's text and the season it names (-1 for
// none), or why it cannot be opened.
struct LinkContent {
    std::u16string password;
    std::int16_t season = -1;
};
std::optional<std::variant<LinkContent, ReadBackFault>> LinkContentOf(std::u16string_view fragment);

// The fragment of the first link in a received text (a link alone, or the
// last line of an announcement): from its '#' to the first blank or line
// break, where it names a password ("p="). The address before it is not
// judged: a link from any host is read.
std::optional<std::u16string_view> LinkFragmentIn(std::u16string_view text);

// Reads a received text as the box reads it: the link it holds, where it
// holds one, else the password it holds (see ReadBack).
ReadBackResult ReadReceived(std::u16string_view text);

}  // namespace pinword
