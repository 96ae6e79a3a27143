/*
 * Parses JSON text held as UTF-16 into a Value tree, and writes UTF-16 strings as JSON string
 * literals. Reader walks the text once with a single position, reads one value recursively and
 * then requires that only blanks follow. Objects keep their keys and values in two parallel lists,
 * keys[i] naming items[i], which Find searches in order, so with a duplicate key the first one
 * wins. Numbers are read into a double, and Integer gives whole ones exactly. AppendQuoted escapes
 * what a string cannot hold as it is, including any surrogate without its partner.
 */
#include "web/json.h"

#include <cmath>

#include "engine/utf8.h"

namespace pinword::json {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

class Reader {
public:
    explicit Reader(std::u16string_view text) : text_(text) {}

    std::optional<Value> Document() {
        Value value;
        if (!Read(value, 0)) {
            return std::nullopt;
        }
        SkipBlanks();
        // Anything after the value other than blanks refuses the whole document, so "1 2" gives
        // nullopt.
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    void SkipBlanks() {
        while (at_ < text_.size() && (text_[at_] == u' ' || text_[at_] == u'\t' ||
                                      text_[at_] == u'\n' || text_[at_] == u'\r')) {
            ++at_;
        }
    }

    bool Take(char16_t c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool TakeWord(std::u16string_view word) {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    bool Read(Value &value, int depth) {
        SkipBlanks();
        if (at_ == text_.size()) {
            return false;
        }
        const char16_t c = text_[at_];
        if (c == u'{' || c == u'[') {
            // Nesting is bounded: the engine's stack is small.
            if (depth == kDeepest) {
                // Depth counts the containers already open, so at most kDeepest of them nest.
                return false;
            }
            return c == u'{' ? ReadObject(value, depth + 1) : ReadArray(value, depth + 1);
        }
        if (c == u'"') {
            value.kind = Value::Kind::String;
            return ReadString(value.string);
        }
        if (c == u'-' || IsDigit(c)) {
            value.kind = Value::Kind::Number;
            return ReadNumber(value.number);
        }
        if (TakeWord(u"true")) {
            value.kind = Value::Kind::Bool;
            value.boolean = true;
            return true;
        }
        if (TakeWord(u"false")) {
            value.kind = Value::Kind::Bool;
            return true;
        }
        // The kind is set before the match is checked; a failed match returns false and the caller
        // throws the value away with the whole parse.
        value.kind = Value::Kind::Null;
        return TakeWord(u"null");
    }

    bool ReadArray(Value &value, int depth) {
        value.kind = Value::Kind::Array;
        ++at_;
        SkipBlanks();
        if (Take(u']')) {
            return true;
        }
        do {
            // Each item is appended before it is read, so a failed read leaves a partial value
            // that is discarded with the whole parse.
            if (!Read(value.items.emplace_back(), depth)) {
                return false;
            }
            SkipBlanks();
        } while (Take(u','));
        return Take(u']');
    }

    bool ReadObject(Value &value, int depth) {
        value.kind = Value::Kind::Object;
        ++at_;
        SkipBlanks();
        if (Take(u'}')) {
            return true;
        }
        do {
            SkipBlanks();
            // Keys must be strings; a key and its value are appended in step so that keys and
            // items keep the same length.
            if (at_ == text_.size() || text_[at_] != u'"' ||
                !ReadString(value.keys.emplace_back())) {
                return false;
            }
            SkipBlanks();
            if (!Take(u':') || !Read(value.items.emplace_back(), depth)) {
                return false;
            }
            SkipBlanks();
        } while (Take(u','));
        return Take(u'}');
    }

    bool ReadString(std::u16string &out) {
        ++at_;
        while (at_ < text_.size()) {
            const char16_t c = text_[at_++];
            if (c == u'"') {
                return true;
            }
            // Raw control characters are refused inside strings; they must come escaped.
            if (c < 0x20) {
                return false;
            }
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (at_ == text_.size()) {
                return false;
            }
            switch (text_[at_++]) {
                case u'"':
                    out += u'"';
                    break;
                case u'\\':
                    out += u'\\';
                    break;
                case u'/':
                    out += u'/';
                    break;
                case u'b':
                    out += u'\b';
                    break;
                case u'f':
                    out += u'\f';
                    break;
                case u'n':
                    out += u'\n';
                    break;
                case u'r':
                    out += u'\r';
                    break;
                case u't':
                    out += u'\t';
                    break;
                case u'u': {
                    // One UTF-16 unit each, so a lone surrogate stays as it was.
                    unsigned unit = 0;
                    // Exactly four hex digits; running out of text or meeting a non-hex character
                    // refuses the string.
                    for (int i = 0; i < 4; ++i) {
                        const int digit = at_ < text_.size() ? HexDigit(text_[at_++]) : -1;
                        if (digit < 0) {
                            return false;
                        }
                        unit = unit * 16 + static_cast<unsigned>(digit);
                    }
                    out += static_cast<char16_t>(unit);
                    break;
                }
                default:
                    return false;
            }
        }
        // The text ended before the closing quote.
        return false;
    }

    // Without the C library's strtod, whose long-double arithmetic would
    // double the engine's size: exact for whole numbers, close for others.
    bool ReadNumber(double &number) {
        const bool negative = Take(u'-');
        number = 0;
        // A leading 0 is taken alone, so in "012" the number ends after the 0 and the digits left
        // over refuse the document.
        if (!Take(u'0') && !ReadDigits(number)) {
            return false;
        }
        int exponent = 0;
        if (Take(u'.')) {
            const std::size_t start = at_;
            // Fraction digits keep adding to the same number while the exponent falls by their
            // count: "1.25" reads as 125 with exponent -2, then is divided by 10 twice.
            if (!ReadDigits(number)) {
                return false;
            }
            exponent -= static_cast<int>(at_ - start);
        }
        if (Take(u'e') || Take(u'E')) {
            // After a plus sign down stays false; only without one is a minus tried.
            const bool down = !Take(u'+') && Take(u'-');
            double written = 0;
            if (!ReadDigits(written)) {
                return false;
            }
            // The written exponent is capped at 1000 either way, so the scaling loops stay short;
            // beyond the double's range the result overflows to infinity or shrinks toward zero.
            exponent +=
                static_cast<int>(down ? -std::fmin(written, 1000) : std::fmin(written, 1000));
        }
        for (; exponent > 0; --exponent) {
            number *= 10;
        }
        for (; exponent < 0; ++exponent) {
            number /= 10;
        }
        if (negative) {
            number = -number;
        }
        // An overflow such as "1e400" leaves an infinite value, and the number is refused.
        return std::isfinite(number);
    }

    // Digits, each added to `number`.
    bool ReadDigits(double &number) {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsDigit(text_[at_])) {
            number = number * 10 + (text_[at_++] - u'0');
        }
        return at_ > start;
    }

    std::u16string_view text_;
    std::size_t at_ = 0;
};

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

// Null for anything but an object or for a key not present; with a repeated key the first match is
// returned.
const Value *Value::Find(std::u16string_view key) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key) {
            return &items[i];
        }
    }
    return nullptr;
}

std::optional<std::int64_t> Value::Integer() const {
    // Within ±2^53 every whole double is exact.
    constexpr double kExact = 9007199254740992.0;
    // Fractional values and those beyond 2^53 in size give nothing: 3.0 gives 3, 2.5 gives
    // nullopt.
    if (kind != Kind::Number || number != std::floor(number) || std::fabs(number) > kExact) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
}

std::optional<Value> Parse(std::u16string_view text) { return Reader(text).Document(); }

std::u16string Quoted(std::u16string_view text) {
    std::u16string out;
    AppendQuoted(out, text);
    return out;
}

void AppendQuoted(std::u16string &out, std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    out += u'"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // A surrogate counts as paired only when its partner stands right beside it in the right
        // order.
        const bool paired =
            (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ||
            (IsLowSurrogate(c) && i > 0 && IsHighSurrogate(text[i - 1]));
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c < 0x20 || ((IsHighSurrogate(c) || IsLowSurrogate(c)) && !paired)) {
            out += u"\\u";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += kHex[(c >> shift) & 0xF];
            }
        } else {
            out += c;
        }
    }
    out += u'"';
}

}  // namespace pinword::json
