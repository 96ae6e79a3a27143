#include "posted.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "alphabet.h"
#include "rule_lists.h"

namespace pinword {
namespace {

// A closed range of UTF-16 code units.
struct Range {
    char16_t first;
    char16_t last;
};

template <std::size_t N>
constexpr bool InAny(const Range (&ranges)[N], char16_t c) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range &range) { return c >= range.first && c <= range.last; });
}

constexpr Range kLineBreaks[] = {
    {u'\n', u'\r'},  // LF, VT, FF, CR
    {u'\u0085', u'\u0085'},
    {u'\u2028', u'\u2029'},
};

// Blanks of any width, hyphens, pluses, long-vowel marks and tildes (what a
// Japanese input method types for "-"), dots, commas, slashes, and the
// quotes a password may be posted in.
constexpr Range kSeparators[] = {
    {u'\t', u'\t'},         {u' ', u' '},           {u'"', u'"'},           {u'\'', u'\''},
    {u'+', u'/'},           {u'`', u'`'},           {u'~', u'~'},           {u'\u00A0', u'\u00A0'},
    {u'\u00AB', u'\u00AB'}, {u'\u00B7', u'\u00B7'}, {u'\u00BB', u'\u00BB'}, {u'\u1680', u'\u1680'},
    {u'\u2000', u'\u200A'}, {u'\u2010', u'\u2015'}, {u'\u2018', u'\u201F'}, {u'\u2024', u'\u2026'},
    {u'\u202F', u'\u202F'}, {u'\u205F', u'\u205F'}, {u'\u2212', u'\u2212'}, {u'\u3000', u'\u3002'},
    {u'\u300C', u'\u300F'}, {u'\u3010', u'\u3011'}, {u'\u301C', u'\u301F'}, {u'\u30FB', u'\u30FC'},
    {u'\uFE63', u'\uFE63'}, {u'\uFF02', u'\uFF02'}, {u'\uFF07', u'\uFF07'}, {u'\uFF0B', u'\uFF0F'},
    {u'\uFF40', u'\uFF40'}, {u'\uFF5E', u'\uFF5E'}, {u'\uFF61', u'\uFF65'}, {u'\uFF70', u'\uFF70'},
};

// Symbols and pictographs players decorate a post with (※, ★, ⛳, →); no
// password holds them. □ stays: it is the placeholder check character.
constexpr Range kDecorations[] = {
    {u'\u203B', u'\u203B'}, {u'\u2190', u'\u21FF'}, {u'\u2300', u'\u23FF'}, {u'\u25A0', u'\u25A0'},
    {u'\u25A2', u'\u25FF'}, {u'\u2600', u'\u27BF'}, {u'\u2B00', u'\u2BFF'},
};

// Boxes and rings typed for the unknown check character □: read as a
// character, so that the message names it where it stands.
constexpr Range kCheckLookalikes[] = {
    {u'\u2370', u'\u2370'}, {u'\u2395', u'\u2395'}, {u'\u25A0', u'\u25A0'}, {u'\u25A2', u'\u25A2'},
    {u'\u25C7', u'\u25C7'}, {u'\u25CB', u'\u25CB'}, {u'\u25EF', u'\u25EF'}, {u'\u25FB', u'\u25FE'},
    {u'\u2610', u'\u2610'}, {u'\u2B1B', u'\u2B1C'},
};

constexpr bool IsDecoration(char16_t c) {
    return InAny(kDecorations, c) && !InAny(kCheckLookalikes, c);
}

// Emoji and other pictographs beyond the first plane, and the tags of flag
// sequences.
constexpr bool IsPictograph(char32_t code) {
    return (code >= 0x1F000 && code <= 0x1FAFF) || (code >= 0xE0020 && code <= 0xE007F);
}

// Characters that show nothing and are passed over wherever they stand.
constexpr Range kInvisible[] = {
    {u'\u00AD', u'\u00AD'}, {u'\u034F', u'\u034F'}, {u'\u061C', u'\u061C'}, {u'\u180E', u'\u180E'},
    {u'\u200B', u'\u200F'}, {u'\u202A', u'\u202E'}, {u'\u2060', u'\u2064'}, {u'\u2066', u'\u206F'},
    {u'\uFE00', u'\uFE0F'}, {u'\uFEFF', u'\uFEFF'},
};

// Marks that belong to the character before them (す + ゛ shows as ず).
constexpr Range kMarks[] = {
    {u'\u0300', u'\u036F'}, {u'\u1AB0', u'\u1AFF'}, {u'\u1DC0', u'\u1DFF'}, {u'\u20D0', u'\u20FF'},
    {u'\u3099', u'\u309C'}, {u'\uFE20', u'\uFE2F'}, {u'\uFF9E', u'\uFF9F'},
};

// Characters a message names by code: controls, formats, blanks, marks with
// nothing to carry them, surrogates, private use and right-to-left scripts.
constexpr Range kNamedByCode[] = {
    {u'\u0000', u'\u0020'}, {u'\u007F', u'\u00A0'}, {u'\u00AD', u'\u00AD'}, {u'\u0300', u'\u036F'},
    {u'\u0590', u'\u08FF'}, {u'\u115F', u'\u1160'}, {u'\u1680', u'\u1680'}, {u'\u180E', u'\u180E'},
    {u'\u2000', u'\u200F'}, {u'\u2028', u'\u202F'}, {u'\u205F', u'\u206F'}, {u'\u3000', u'\u3000'},
    {u'\u3099', u'\u309A'}, {u'\u3164', u'\u3164'}, {0xD800, 0xF8FF},       {u'\uFB1D', u'\uFDFF'},
    {u'\uFE00', u'\uFE0F'}, {u'\uFE70', u'\uFEFF'}, {u'\uFFA0', u'\uFFA0'}, {u'\uFFF0', u'\uFFFF'},
};

// The half-width katakana of the password's kana, at the alphabet's places.
constexpr std::array<char16_t, 32> kHalfWidthForms = {
    u'ｱ', u'ｲ', u'ｳ', u'ｴ', u'ｶ', u'ｷ', u'ｸ', u'ｹ',  //
    u'ｻ', u'ｼ', u'ｽ', u'ｾ', u'ﾀ', u'ﾁ', u'ﾂ', u'ﾃ',  //
    u'ﾅ', u'ﾆ', u'ﾊ', u'ﾋ', u'ﾌ', u'ﾍ', u'ﾏ', u'ﾐ',  //
    u'ﾑ', u'ﾔ', u'ﾕ', u'ﾖ', u'ﾗ', u'ﾘ', u'ｦ', u'ﾝ',  //
};

constexpr bool IsLineBreak(char16_t c) { return InAny(kLineBreaks, c); }

// How the reader takes a character before it looks at what it reads as.
enum class Kind : unsigned char { Character, Skipped, Mark };

constexpr Kind Classify(char16_t c) {
    if (IsLineBreak(c) || InAny(kSeparators, c) || InAny(kInvisible, c) || IsDecoration(c)) {
        return Kind::Skipped;
    }
    return InAny(kMarks, c) ? Kind::Mark : Kind::Character;
}

// Most of what is pasted is ASCII, hiragana or katakana: those from a table.
constexpr auto kFastKinds = [] {
    std::array<Kind, 0x80 + 0xC0> kinds{};
    for (char16_t c = 0; c < 0x80; ++c) {
        kinds[c] = Classify(c);
    }
    for (char16_t c = 0x3040; c < 0x3100; ++c) {
        kinds[c - 0x3040 + 0x80] = Classify(c);
    }
    return kinds;
}();

Kind KindBeyondAscii(char16_t c) {
    if (c >= 0x3040 && c < 0x3100) {
        return kFastKinds[c - 0x3040 + 0x80];
    }
    // Between the kana and the half-width forms (ideographs, hangul) nothing
    // is skipped or a mark; nor among full-width letters and half-width kana.
    if ((c >= 0x3100 && c < 0xFE00) || (c >= u'Ａ' && c <= u'Ｚ') || (c >= u'ａ' && c <= u'ｚ') ||
        (c >= u'ｦ' && c <= u'ﾝ' && c != u'ｰ')) {
        return Kind::Character;
    }
    return Classify(c);
}

inline Kind KindOf(char16_t c) { return c < 0x80 ? kFastKinds[c] : KindBeyondAscii(c); }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A letter for romaji, in lower case: ASCII or full-width; 0 for none.
char16_t RomajiLetter(char16_t c) {
    if (c >= u'Ａ' && c <= u'Ｚ') {
        c = static_cast<char16_t>(c - u'Ａ' + u'a');
    } else if (c >= u'ａ' && c <= u'ｚ') {
        c = static_cast<char16_t>(c - u'ａ' + u'a');
    } else if (c >= u'A' && c <= u'Z') {
        c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return c >= u'a' && c <= u'z' ? c : 0;
}

bool IsVowel(char16_t letter) {
    return letter != 0 && std::u16string_view(u"aiueo").find(letter) != std::u16string_view::npos;
}

// The password kana a form stands for: hiragana, katakana or half-width
// katakana; ？ for an ASCII question mark; □ and ？ as they are; else 0.
char16_t KanaOf(char16_t c) {
    const bool kana = (c >= u'ぁ' && c <= u'ヿ') || (c >= u'ｦ' && c <= u'ﾝ');
    for (const auto *forms : {&kAlphabet, &kKatakanaForms, &kHalfWidthForms}) {
        const auto *form = kana ? std::find(forms->begin(), forms->end(), c) : forms->end();
        if (form != forms->end()) {
            return kAlphabet[static_cast<std::size_t>(form - forms->begin())];
        }
    }
    if (c == kPlaceholder || c == kFallback) {
        return c;
    }
    return c == u'?' ? kFallback : 0;
}

// Reads the characters of text[begin, end) into a line.
class LineReader {
public:
    LineReader(std::u16string_view text, std::size_t begin, std::size_t end)
        : text_(text), at_(begin), end_(end) {}

    // Reads up to the end, or until more characters than a password's are read.
    PostedLine Read(std::size_t enough = std::numeric_limits<std::size_t>::max()) {
        while (at_ < end_ && line_.count < enough) {
            const char16_t c = text_[at_];
            const Kind kind = KindOf(c);
            if (kind == Kind::Skipped) {
                ++at_;
            } else if (kind == Kind::Mark && line_.count > 0 && line_.end == at_) {
                AttachMark();
            } else if (RomajiLetter(c) != 0) {
                ReadSyllable();
            } else if (IsHighSurrogate(c) && at_ + 1 < end_ && IsLowSurrogate(text_[at_ + 1])) {
                const char32_t code = 0x10000 + ((c - 0xD800) << 10) + (text_[at_ + 1] - 0xDC00);
                if (IsPictograph(code)) {
                    at_ += 2;
                } else {
                    Add(0, 2);
                }
            } else {
                Add(KanaOf(c), 1);
            }
        }
        return line_;
    }

private:
    char16_t Letter(std::size_t offset) const {
        return at_ + offset < end_ ? RomajiLetter(text_[at_ + offset]) : 0;
    }
    char16_t Raw(std::size_t offset) const { return at_ + offset < end_ ? text_[at_ + offset] : 0; }

    // One syllable as an input method reads it.
    void ReadSyllable() {
        const char16_t first = Letter(0);
        const char16_t next = Letter(1);
        if (IsVowel(first)) {
            AddSyllable(1);
        } else if (first == u'n' && (next == u'n' || Raw(1) == u'\'')) {
            AddSyllable(2);  // nn, n'
        } else if (first == u'n' && !IsVowel(next) && next != u'y') {
            AddSyllable(1);  // n before a consonant, or last
        } else if (next == first) {
            Add(0, 1);  // a doubled consonant is a small つ
        } else {
            // Consonants up to and including a vowel.
            std::size_t length = 1;
            while (Letter(length) != 0 && !IsVowel(Letter(length))) {
                ++length;
            }
            AddSyllable(Letter(length) != 0 ? length + 1 : length);
        }
    }

    void AddSyllable(std::size_t length) {
        constexpr std::size_t kLongest = 3;  // shi, chi, tsu
        std::u16string syllable;
        for (std::size_t i = 0; i < length && i < kLongest; ++i) {
            syllable += Raw(i) == u'\'' ? u'\'' : Letter(i);
        }
        const auto *match =
            std::find_if(std::begin(kRomaji), std::end(kRomaji),
                         [&](const auto &entry) { return entry.first == syllable; });
        Add(length <= kLongest && match != std::end(kRomaji) ? match->second : 0, length);
    }

    void Add(char16_t kana, std::size_t length) {
        last_ = {kana, at_, length};
        if (line_.count < line_.first.size()) {
            line_.first[line_.count] = last_;
        }
        if (line_.count == 0) {
            line_.start = at_;
        }
        ++line_.count;
        if (kana == 0) {
            NoteForeign();
        }
        at_ += length;
        line_.end = at_;
    }

    // A kana with a mark is another character, which no password holds.
    void AttachMark() {
        const bool wasForeign = last_.kana == 0;
        ++last_.length;
        last_.kana = 0;
        if (line_.count <= line_.first.size()) {
            line_.first[line_.count - 1] = last_;
        }
        if (wasForeign && line_.firstForeignPosition == line_.count) {
            line_.firstForeign = last_;
        } else if (!wasForeign) {
            NoteForeign();
        }
        ++at_;
        line_.end = at_;
    }

    void NoteForeign() {
        ++line_.foreignCount;
        if (line_.firstForeignPosition == 0) {
            line_.firstForeign = last_;
            line_.firstForeignPosition = line_.count;
        }
    }

    std::u16string_view text_;
    std::size_t at_;
    std::size_t end_;
    PostedLine line_;
    PostedCharacter last_;
};

PostedLine ReadLine(std::u16string_view text, std::size_t begin, std::size_t end) {
    return LineReader(text, begin, end).Read();
}

// A line as a password is posted on it: what follows a label such as
// "パスワード：" or "PW:" where the line has one.
PostedLine ReadLabelledLine(std::u16string_view text, std::size_t begin, std::size_t end) {
    const auto colon = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(begin),
                                    text.begin() + static_cast<std::ptrdiff_t>(end),
                                    [](char16_t c) { return c == u':' || c == u'：'; });
    if (colon != text.begin() + static_cast<std::ptrdiff_t>(end)) {
        const auto afterColon = static_cast<std::size_t>(colon - text.begin()) + 1;
        const PostedLine afterLabel = ReadLine(text, afterColon, end);
        if (afterLabel.count > 0) {
            return afterLabel;
        }
    }
    return ReadLine(text, begin, end);
}

// A line that would be a password but for one character: a mistyped kana, or
// one character too many.
bool IsNearlyAPassword(const PostedLine &line) {
    const auto slots = static_cast<std::size_t>(kSlotCount);
    return line.foreignCount == 1 && (line.count == slots || line.count == slots + 1);
}

// The season of a line "季節: 秋", as the announcement writes it.
std::int16_t SeasonLine(std::u16string_view line) {
    constexpr std::u16string_view kColon = u": ";
    if (!line.starts_with(frames::kSeason) ||
        !line.substr(frames::kSeason.size()).starts_with(kColon)) {
        return -1;
    }
    line.remove_prefix(frames::kSeason.size() + kColon.size());
    for (std::size_t i = 0; i < items::kSeason.size(); ++i) {
        if (line.starts_with(items::kSeason[i]) &&
            (line.size() == items::kSeason[i].size() || line[items::kSeason[i].size()] == u'（')) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}

}  // namespace

bool PostedLine::IsPassword() const {
    return count == static_cast<std::size_t>(kSlotCount) &&
           std::all_of(first.begin(), first.begin() + kSlotCount,
                       [](const PostedCharacter &c) { return c.kana != 0; });
}

bool PostedLine::SameKana(const PostedLine &other) const {
    return std::equal(
        first.begin(), first.begin() + kSlotCount, other.first.begin(),
        [](const PostedCharacter &a, const PostedCharacter &b) { return a.kana == b.kana; });
}

PostedText ReadPosted(std::u16string_view text) {
    PostedText posted;
    // The whole text as one password, line breaks being separators: read
    // only as far as it can still be one.
    posted.line = LineReader(text, 0, text.size()).Read(kSlotCount + 1);
    if (posted.line.count == static_cast<std::size_t>(kSlotCount)) {
        return posted;
    }
    // Several lines: the one that is nothing but a password.
    int linesWithText = 0;
    int passwords = 0;
    PostedLine found;
    std::size_t lastBegin = 0, lastEnd = 0;
    std::optional<PostedLine> nearly;
    for (std::size_t begin = 0; begin <= text.size();) {
        std::size_t end = begin;
        while (end < text.size() && !IsLineBreak(text[end])) {
            ++end;
        }
        const PostedLine line = ReadLabelledLine(text, begin, end);
        if (line.count > 0) {
            ++linesWithText;
            lastBegin = begin;
            lastEnd = end;
            if (posted.season < 0) {
                std::size_t first = begin;
                while (first < end && KindOf(text[first]) == Kind::Skipped) {
                    ++first;
                }
                posted.season = SeasonLine(text.substr(first, end - first));
            }
        }
        if (!nearly && IsNearlyAPassword(line)) {
            nearly = line;
        }
        if (line.IsPassword()) {
            if (passwords == 0) {
                found = line;
                passwords = 1;
            } else if (passwords == 1 && !line.SameKana(found)) {
                posted.other = line;
                passwords = 2;
            }
        }
        begin = end + 1;
    }
    if (linesWithText < 2) {
        // One line: read as it is posted, a label before it passed over.
        posted.season = -1;
        if (linesWithText == 1) {
            posted.line = ReadLabelledLine(text, lastBegin, lastEnd);
        }
        return posted;
    }
    if (passwords == 0 && nearly) {
        // Its own fault says more than that no line is a password.
        posted.line = *nearly;
    } else if (passwords == 0) {
        posted.fault = PostedFault::NoPasswordLine;
    } else {
        posted.line = found;
        posted.fault = passwords == 2 ? PostedFault::TwoPasswords : PostedFault::None;
    }
    return posted;
}

namespace {

bool NamedByCode(char32_t code) {
    if (code > 0xFFFF) {
        // Right-to-left scripts, tags, private use.
        return (code >= 0x10800 && code <= 0x10FFF) || (code >= 0x1E800 && code <= 0x1EFFF) ||
               code >= 0xE0000;
    }
    return InAny(kNamedByCode, static_cast<char16_t>(code));
}

}  // namespace

std::u16string QuotedCharacter(std::u16string_view character, std::u16string_view open,
                               std::u16string_view close) {
    // A long run (a paste of letters with no vowel) is shown by its start.
    constexpr std::size_t kLongest = 12;
    std::u16string_view shown = character.substr(0, kLongest);
    if (shown.size() < character.size() && IsHighSurrogate(shown.back())) {
        shown.remove_suffix(1);
    }
    // A mark is safe on a character that carries it.
    std::vector<char32_t> codes;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        char32_t code = shown[i];
        if (IsHighSurrogate(shown[i]) && i + 1 < shown.size() && IsLowSurrogate(shown[i + 1])) {
            code = 0x10000 + ((code - 0xD800) << 10) + (shown[++i] - 0xDC00);
        }
        codes.push_back(code);
    }
    const bool unsafe =
        !codes.empty() &&
        (InAny(kMarks, shown.front()) || std::any_of(codes.begin(), codes.end(), [&](char32_t c) {
             return NamedByCode(c) &&
                    !(c != codes.front() && c <= 0xFFFF && InAny(kMarks, static_cast<char16_t>(c)));
         }));
    const std::u16string_view more = shown.size() < character.size() ? u"…" : u"";
    if (!unsafe) {
        return std::u16string(open) + std::u16string(shown) + std::u16string(more) +
               std::u16string(close);
    }
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string named;
    for (char32_t code : codes) {
        named += named.empty() ? u"U+" : u" U+";
        for (int digit = code > 0xFFFF ? 4 : 3; digit >= 0; --digit) {
            named += kHex[(code >> (4 * digit)) & 0xF];
        }
    }
    return more.empty() ? named : named + u" " + std::u16string(more);
}

}  // namespace pinword
