/*
 * Builds everything a tournament is handed over as, and reads tournaments back from links.
 * ShownPassword is the common starting point: the password for the rules, with the box's check
 * character kept where the rest of the box agrees. The announcement, link, fragment, QR text and
 * card are all built from it. A link carries the password as romaji after "p=" and, where the
 * password alone leaves the season open, an "s=" word. LinkContentOf splits and percent-decodes a
 * fragment, ReadLink passes its content to ReadBack, and ReadReceived looks for a fragment inside
 * pasted text before reading the text itself.
 */
#include "tournament.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <variant>

#include "alphabet.h"
#include "build_settings.h"
#include "decode.h"
#include "page_address.h"
#include "password_engine.h"
#include "rule_lists.h"
#include "utf8.h"

namespace pinword {

// A build whose page address no phone could open is no build: the same check
// as pinword-cli's --url.
static_assert(std::u16string_view(PINWORD_PAGE_URL).empty() ||
                  CheckPageAddress(PINWORD_PAGE_URL).Ok(),
              "PINWORD_PAGE_URL must be an http:// or https:// address with a host and no "
              "blank, control or direction character");

namespace {

// The season parameter's words, in the record's order.
constexpr std::array<std::u16string_view, 4> kSeasonWords = {u"spring", u"summer", u"autumn",
                                                             u"winter"};

// A link longer than this is no link pinword wrote, nor a hand-written one.
constexpr std::size_t kLongestFragment = 1024;

// Every link fault message is built as kLinkBroken, then the reason, then kShowingDefault.
constexpr std::u16string_view kLinkBroken = u"このリンクは開けません。";
constexpr std::u16string_view kShowingDefault = u"\n初期設定の大会を表示します。";
constexpr std::u16string_view kSeasonIsOpen = u"（パスワードだけでは春と秋の区別がつきません）";

// The placeholder and the fallback character both count as an unknown check character.
bool IsUnknownCheck(char16_t c) { return c == kPlaceholder || c == kFallback; }

// "AUTUMN" names the season as "autumn" does: addresses are typed by hand.
bool EqualIgnoringAsciiCase(std::u16string_view given, std::u16string_view word) {
    // Only ASCII A to Z are lowered, and only on the given side, so each word must be written in
    // lowercase. std::equal with four iterators also requires the lengths to match.
    const auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    return std::equal(given.begin(), given.end(), word.begin(), word.end(),
                      [&lower](char16_t a, char16_t b) { return lower(a) == b; });
}

// How a link writes a kana: the romaji an input method reads it as; an
// unknown check character as "?".
std::u16string_view RomajiOf(char16_t kana) {
    if (IsUnknownCheck(kana)) {
        return u"?";
    }
    // The first matching kRomaji entry wins. A kana with no entry gives an empty view and so drops
    // out of the link.
    for (const auto &[romaji, each] : kRomaji) {
        if (each == kana) {
            return romaji;
        }
    }
    return {};
}

// What a rule line names for one rule: the item at each index given.
std::u16string ItemsText(const CarriedRule &rule, const std::vector<std::int16_t> &indexes) {
    std::u16string text;
    for (std::int16_t index : indexes) {
        // Several indexes are joined with " または ", and an out-of-range index shows as －; for
        // example {1, 3} gives item 1, then " または ", then item 3.
        text += text.empty() ? u"" : u" または ";
        text += index < 0 || static_cast<std::size_t>(index) >= rule.items.size()
                    ? u"－"
                    : rule.items[static_cast<std::size_t>(index)];
    }
    return text;
}

// The lines, given each field's possible values and whether the season line
// carries the open-season note.
template <typename Values>
std::vector<RuleLine> Lines(Values values, bool seasonNote) {
    std::vector<RuleLine> lines;
    for (const CarriedRule &rule : kCarriedRules) {
        const bool season = rule.field == &TournamentRules::Season;
        lines.push_back({rule.caption, ItemsText(rule, values(rule.field)),
                         season && seasonNote ? kSeasonIsOpen : std::u16string_view()});
    }
    std::u16string named;
    for (const items::NoveltyRule &rule : items::kNoveltyRules) {
        // A novelty rule is named unless its only possible value is 0. A decoded password that
        // leaves it as 0 or another value therefore names it too.
        if (values(rule.field) != std::vector<std::int16_t>{0}) {
            named += named.empty() ? u"" : u"、";
            named += rule.caption;
        }
    }
    // The novelty line is always pushed last, even as なし. TournamentCard relies on this, treating
    // every earlier line as one rule and wrapping only the last.
    lines.push_back({frames::kNoveltyRules, named.empty() ? u"なし" : named, {}});
    return lines;
}

// Percent-decoding of a fragment's value; nothing for bytes that are not text.
std::optional<std::u16string> PercentDecoded(std::u16string_view value) {
    // Builds UTF-8 bytes: each %XX adds one raw byte, and every other character is encoded as
    // UTF-8. A high surrogate takes the next unit with it so that a pair encodes as one code
    // point.
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == u'%') {
            // A % needs two characters after it, and both must be hex digits; a trailing "%4" or a
            // "%G1" makes the whole value fail.
            const int high = i + 2 < value.size() ? HexDigit(value[i + 1]) : -1;
            const int low = high >= 0 ? HexDigit(value[i + 2]) : -1;
            if (low < 0) {
                return std::nullopt;
            }
            bytes += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            const std::size_t pair =
                i + 1 < value.size() && value[i] >= 0xD800 && value[i] <= 0xDBFF;
            bytes += Utf8(value.substr(i, 1 + pair));
            i += pair;
        }
    }
    return FromUtf8(bytes);
}

std::u16string FragmentOf(const TournamentRules &rules, std::u16string_view password,
                          bool seasonIsOpen) {
    // The password becomes romaji with separators as "-". The season word is added only when the
    // season is open and Season is 0 to 3.
    std::u16string fragment = u"p=" + LinkRomaji(password);
    if (seasonIsOpen && rules.Season >= 0 &&
        static_cast<std::size_t>(rules.Season) < kSeasonWords.size()) {
        fragment += u"&s=";
        fragment += kSeasonWords[static_cast<std::size_t>(rules.Season)];
    }
    return fragment;
}

ReadBackFault Broken(std::u16string_view reason) {
    return ReadBackFault{
        0, std::u16string(kLinkBroken) + std::u16string(reason) + std::u16string(kShowingDefault),
        0, 0};
}

}  // namespace

std::u16string LinkRomaji(std::u16string_view password) {
    std::u16string romaji;
    for (char16_t c : password) {
        romaji += c == kSeparator ? u"-" : RomajiOf(c);
    }
    return romaji;
}

// Only an unknown first character is replaced. If the box decodes and everything after its first
// character matches, the decoded check character is copied over. A box that fails to decode, or
// differs anywhere in slots 2 onward, leaves the unknown mark.
std::u16string KeepCheckCharacter(std::u16string password, std::u16string_view boxText) {
    if (password.empty() || !IsUnknownCheck(password.front())) {
        return password;
    }
    const DecodeResult decoded = DecodePassword(boxText);
    const auto *read = std::get_if<DecodedPassword>(&decoded);
    if (read != nullptr && read->text.substr(1) == password.substr(1)) {
        password.front() = read->text.front();
    }
    return password;
}

std::u16string ShownPassword(const TournamentRules &rules, std::u16string_view boxText) {
    return KeepCheckCharacter(PasswordFor(rules), boxText);
}

bool BoxNeedsReading(const TournamentRules &rules, std::u16string_view boxText) {
    // Any box text that differs from what these rules would show counts as unread, whether a
    // paste, a typed edit or a different separator.
    return boxText != ShownPassword(rules, boxText);
}

std::u16string LinkFragment(const TournamentRules &rules, std::u16string_view boxText) {
    const std::u16string password = ShownPassword(rules, boxText);
    return FragmentOf(rules, password, SeasonIsOpen(password));
}

std::u16string TournamentLink(const TournamentRules &rules, std::u16string_view boxText,
                              std::u16string_view pageUrl) {
    // Any fragment already on the page address is cut off first. An empty or invalid address gives
    // an empty link, which callers read as meaning no link.
    const std::u16string_view page = pageUrl.substr(0, pageUrl.find(u'#'));
    if (page.empty() || !CheckPageAddress(page).Ok()) {
        return {};
    }
    const std::u16string password = ShownPassword(rules, boxText);
    return std::u16string(page) + u"#" + FragmentOf(rules, password, SeasonIsOpen(password));
}

std::u16string QrText(const TournamentRules &rules, std::u16string_view boxText,
                      std::u16string_view pageUrl) {
    std::u16string link = TournamentLink(rules, boxText, pageUrl);
    // The link is preferred; without one, the code carries the announcement without a link line.
    return link.empty() ? Announcement(rules, boxText, {}) : link;
}

std::optional<QrCode> TournamentQrCode(const TournamentRules &rules, std::u16string_view boxText,
                                       std::u16string_view pageUrl) {
    return MakeQrCode(QrText(rules, boxText, pageUrl));
}

std::optional<Card> TournamentCard(const TournamentRules &rules, std::u16string_view boxText,
                                   std::u16string_view pageUrl) {
    // Title and password across the top; the rules on the left, the code on
    // the right, the pinword line at the foot.
    constexpr int kMargin = 48;
    // The QR square sits against the right margin at Card::kWidth - 468, and the rule column spans
    // from the left margin to 24 pixels short of it. kRuleCharacters is that width divided by the
    // 24-pixel font, less two.
    constexpr int kQrSize = 420;
    constexpr int kQrLeft = Card::kWidth - kMargin - kQrSize;
    constexpr int kRulesTop = 196;
    constexpr int kRuleLine = 36;
    constexpr int kRuleSize = 24;
    constexpr int kRulesWidth = kQrLeft - kMargin - 24;
    // About as many full-width characters as a rule line holds.
    constexpr std::size_t kRuleCharacters = kRulesWidth / kRuleSize - 2;

    std::u16string qrText = QrText(rules, boxText, pageUrl);
    std::optional<QrCode> code = MakeQrCode(qrText);
    // No card is made when MakeQrCode gives nothing for the chosen text.
    if (!code) {
        return std::nullopt;
    }
    const std::u16string password = ShownPassword(rules, boxText);
    Card card{{}, kQrLeft, kRulesTop, kQrSize, std::move(qrText), std::move(*code)};
    card.texts.push_back({u"ＢＲＡＭＢＬＥ　オリジナル全国大会　参加パスワード", kMargin, 40,
                          Card::kWidth - 2 * kMargin, 32});
    card.texts.push_back({password, kMargin, 100, Card::kWidth - 2 * kMargin, 56});

    std::vector<std::u16string> lines;
    const std::vector<RuleLine> ruleLines = RuleLines(rules, SeasonIsOpen(password));
    // Every line except the last, which is the novelty line and is wrapped below.
    for (const RuleLine &rule : std::span(ruleLines).first(ruleLines.size() - 1)) {
        lines.push_back(std::u16string(rule.caption) + u": " + rule.text);
        if (!rule.note.empty()) {
            lines.push_back(u"　" + std::u16string(rule.note));
        }
    }
    // The novelty rules, as many to a line as fit.
    const RuleLine &novelty = ruleLines.back();
    std::u16string line = std::u16string(novelty.caption) + u": ";
    bool lineHasRule = false;
    const std::u16string &named = novelty.text;
    // Rules are split at each 、. A rule that would push the line past kRuleCharacters, counting
    // its 、, closes the line and starts an indented one. The first rule on a line is always
    // placed, however long it is.
    for (std::size_t begin = 0; begin < named.size();) {
        const std::size_t end = std::min(named.find(u'、', begin), named.size());
        const std::u16string_view rule = std::u16string_view(named).substr(begin, end - begin);
        if (lineHasRule && line.size() + 1 + rule.size() > kRuleCharacters) {
            lines.push_back(line + u"、");
            line = u"　　";
        } else if (lineHasRule) {
            line += u"、";
        }
        line += rule;
        lineHasRule = true;
        begin = end + 1;
    }
    lines.push_back(line);
    // The rule lines share the room above the pinword line: closer together
    // where there are many (every novelty rule and an open season make 12).
    constexpr int kFooterSize = 20;
    constexpr int kFooterTop = Card::kHeight - 63;
    constexpr int kGap = 8;
    const int count = static_cast<int>(lines.size());
    // The lines share the space from kRulesTop to a gap and one line's height above the footer.
    // With 12 lines the pitch is (Card::kHeight - 291) / 11, capped at 36.
    const int pitch =
        count > 1 ? std::min(kRuleLine, (kFooterTop - kGap - kRuleSize - kRulesTop) / (count - 1))
                  : kRuleLine;
    int top = kRulesTop;
    for (std::u16string &line : lines) {
        card.texts.push_back({std::move(line), kMargin, top, kRulesWidth, kRuleSize});
        top += pitch;
    }
    std::u16string made = u"pinword ";
    made += PINWORD_VERSION_TEXT;
    made += u" で作成";
    card.texts.push_back({made, kMargin, kFooterTop, kRulesWidth, kFooterSize});
    return card;
}

std::u16string Announcement(const TournamentRules &rules, std::u16string_view boxText,
                            std::u16string_view pageUrl) {
    const std::u16string password = ShownPassword(rules, boxText);
    const bool seasonIsOpen = SeasonIsOpen(password);
    std::u16string text = u"ＢＲＡＭＢＬＥ　オリジナル全国大会　参加パスワード\n";
    text += password + u"\n";
    for (const RuleLine &line : RuleLines(rules, seasonIsOpen)) {
        text += line.Joined() + u"\n";
    }
    // The first character is the check character; when it is still unknown, the text tells the
    // reader to confirm it in the game.
    if (IsUnknownCheck(password.front())) {
        text += u"1文字目の「";
        text += password.front();
        text += u"」は、ゲームの入力画面で確かめてから入力してください。\n";
    }
    text += u"pinword ";
    text += PINWORD_VERSION_TEXT;
    text += u" で作成";
    // The link line is added only when the page address gives a usable link.
    const std::u16string link = TournamentLink(rules, boxText, pageUrl);
    if (!link.empty()) {
        text += u"\n" + link;
    }
    return text;
}

std::u16string RuleLine::Joined() const {
    return std::u16string(caption) + u": " + text + std::u16string(note);
}

std::vector<RuleLine> RuleLines(const TournamentRules &rules, bool seasonIsOpen) {
    return Lines(
        [&rules](std::int16_t TournamentRules::*field) {
            return std::vector<std::int16_t>{rules.*field};
        },
        seasonIsOpen);
}

std::vector<RuleLine> RuleLines(const DecodedPassword &decoded) {
    // A decoded password lists every possible value per field, so an open season already shows as
    // several items and needs no note.
    return Lines(
        [&decoded](std::int16_t TournamentRules::*field) { return PossibleValues(decoded, field); },
        false);
}

bool SeasonIsOpen(std::u16string_view password) {
    const DecodeResult decoded = DecodePassword(password);
    const auto *read = std::get_if<DecodedPassword>(&decoded);
    // More than one reading of the password means it fits several seasons.
    return read != nullptr && read->readings.size() > 1;
}

std::optional<std::variant<LinkContent, ReadBackFault>> LinkContentOf(
    std::u16string_view fragment) {
    // A leading # is optional. An empty fragment gives nothing rather than a fault, because it
    // carries no tournament.
    if (!fragment.empty() && fragment.front() == u'#') {
        fragment.remove_prefix(1);
    }
    if (fragment.empty()) {
        return std::nullopt;
    }
    if (fragment.size() > kLongestFragment) {
        return Broken(u"リンクが長すぎます。");
    }
    std::u16string_view password;
    std::int16_t season = -1;
    bool hasPassword = false;
    // Parameters are split at &. A later p= replaces an earlier one, unknown parameters are
    // ignored, and an unrecognised season word leaves season at -1.
    while (!fragment.empty()) {
        const std::size_t end = std::min(fragment.find(u'&'), fragment.size());
        const std::u16string_view parameter = fragment.substr(0, end);
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
        if (parameter.substr(0, 2) == u"p=") {
            password = parameter.substr(2);
            hasPassword = true;
        } else if (parameter.substr(0, 2) == u"s=") {
            for (std::size_t i = 0; i < kSeasonWords.size(); ++i) {
                if (EqualIgnoringAsciiCase(parameter.substr(2), kSeasonWords[i])) {
                    season = static_cast<std::int16_t>(i);
                }
            }
        }
    }
    if (!hasPassword) {
        return Broken(u"リンクに大会のパスワードがありません。");
    }
    std::optional<std::u16string> text = PercentDecoded(password);
    if (!text) {
        return Broken(u"リンクの文字が壊れていて読めません。");
    }
    // A decoded password containing < or > is refused before it reaches ReadBack.
    if (text->find_first_of(u"<>") != std::u16string::npos) {
        return Broken(u"リンクにパスワードではないもの（HTMLなど）が含まれています。");
    }
    return LinkContent{std::move(*text), season};
}

std::optional<ReadBackResult> ReadLink(std::u16string_view fragment) {
    const auto content = LinkContentOf(fragment);
    if (!content) {
        return std::nullopt;
    }
    if (const auto *fault = std::get_if<ReadBackFault>(&*content)) {
        return *fault;
    }
    const auto &link = std::get<LinkContent>(*content);
    ReadBackResult read = ReadBack(link.password, link.season);
    if (const auto *fault = std::get_if<ReadBackFault>(&read)) {
        // A password that ReadBack rejects is reported as a broken link, with ReadBack's own
        // message on its own line.
        return Broken(u"\n" + fault->message);
    }
    // A link writes an unknown check character as "?": the box shows the
    // one these rules show.
    auto &rules = std::get<ReadBackRules>(read);
    // A "?" in the link arrives as an unknown check character with an Unknown verdict. The text
    // shown then becomes PasswordFor's password for the rules read.
    if (rules.check == CheckVerdict::Unknown && IsUnknownCheck(rules.readText.front())) {
        rules.readText = PasswordFor(rules.rules);
    }
    return read;
}

std::optional<std::u16string_view> LinkFragmentIn(std::u16string_view text) {
    // Whitespace, the ideographic space included, ends a fragment inside pasted text.
    constexpr std::u16string_view kEnds = u" \t\n\v\f\r\u0085\u00A0\u2028\u2029\u3000";
    for (std::size_t hash = text.find(u'#'); hash != std::u16string_view::npos;
         hash = text.find(u'#', hash + 1)) {
        const std::size_t end = std::min(text.find_first_of(kEnds, hash), text.size());
        const std::u16string_view fragment = text.substr(hash, end - hash);
        // Walks the parameters after # and after each &. The first fragment with a p= parameter is
        // returned whole, # included, which LinkContentOf removes.
        for (std::size_t at = 1; at < fragment.size(); at = fragment.find(u'&', at) + 1) {
            if (fragment.substr(at, 2) == u"p=") {
                return fragment;
            }
            if (fragment.find(u'&', at) == std::u16string_view::npos) {
                break;
            }
        }
    }
    return std::nullopt;
}

ReadBackResult ReadReceived(std::u16string_view text) {
    if (const auto fragment = LinkFragmentIn(text)) {
        // The fragment found holds "p=" after its #, so it is never empty and ReadLink always
        // returns a value here.
        return *ReadLink(*fragment);
    }
    return ReadBack(text);
}

}  // namespace pinword
