#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

// The address of the hosted page, as a tournament link and its QR code carry
// it: checked wherever one enters (pinword-cli's --url, the build's setting),
// so that no code carries an address a phone would open wrongly, nor one
// with a character no one can see.
namespace pinword {

enum class PageAddressFault {
    None,
    NotHttp,    // not http:// or https:// (in any case)
    NoHost,     // nothing between "//" and the path
    Blank,      // a space, tab or other blank, at `at`
    Control,    // a control character (line break, escape…), at `at`
    Direction,  // a bidirectional control that reorders the text, at `at`
    Format,     // any other invisible format character (U+200B, U+00AD…), at `at`
};

struct PageAddressCheck {
    PageAddressFault fault = PageAddressFault::None;
    std::size_t at = 0;  // the UTF-16 index of the character named (its first unit)

    constexpr bool Ok() const { return fault == PageAddressFault::None; }
};

namespace page_address {

struct Range {
    char16_t first;
    char16_t last;
};

inline constexpr Range kBlanks[] = {
    {u' ', u' '},           {u'\u00A0', u'\u00A0'}, {u'\u1680', u'\u1680'},
    {u'\u2000', u'\u200A'}, {u'\u2028', u'\u2029'}, {u'\u202F', u'\u202F'},
    {u'\u205F', u'\u205F'}, {u'\u3000', u'\u3000'}, {u'\uFEFF', u'\uFEFF'},
};
inline constexpr Range kControls[] = {{u'\u0000', u'\u001F'}, {u'\u007F', u'\u009F'}};
inline constexpr Range kDirections[] = {
    {u'\u061C', u'\u061C'},
    {u'\u200E', u'\u200F'},
    {u'\u202A', u'\u202E'},
    {u'\u2066', u'\u2069'},
};

// Unicode's format characters (category Cf) as of Unicode 15: invisible, so
// that an address holding one looks like another. U+FEFF is a blank above,
// the direction marks are named as such.
inline constexpr std::pair<char32_t, char32_t> kFormats[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

template <std::size_t N>
constexpr bool In(const Range (&ranges)[N], char16_t c) {
    for (const Range &range : ranges) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

constexpr char16_t Lower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

constexpr bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace page_address

// Whether a character is an invisible format character (category Cf).
constexpr bool IsFormatCharacter(char32_t code) {
    for (const auto &[first, last] : page_address::kFormats) {
        if (code >= first && code <= last) {
            return true;
        }
    }
    return false;
}

// Whether an address can be a page's: http or https (the scheme in any
// case), a host, and no blank, control, direction or other format character
// anywhere.
constexpr PageAddressCheck CheckPageAddress(std::u16string_view address) {
    using namespace page_address;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char16_t c = address[i];
        if (In(kControls, c)) {
            return {PageAddressFault::Control, i};
        }
        if (In(kBlanks, c)) {
            return {PageAddressFault::Blank, i};
        }
        if (In(kDirections, c)) {
            return {PageAddressFault::Direction, i};
        }
        // Format characters beyond the BMP come as surrogate pairs.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < address.size() &&
                          address[i + 1] >= 0xDC00 && address[i + 1] <= 0xDFFF;
        const char32_t code =
            pair ? 0x10000 + ((char32_t{c} - 0xD800) << 10) + (address[i + 1] - 0xDC00) : c;
        if (IsFormatCharacter(code)) {
            return {PageAddressFault::Format, i};
        }
        i += pair ? 1 : 0;
    }
    std::size_t authority = 0;
    if (StartsWithIgnoringCase(address, u"https://")) {
        authority = 8;
    } else if (StartsWithIgnoringCase(address, u"http://")) {
        authority = 7;
    } else {
        return {PageAddressFault::NotHttp, 0};
    }
    // The host: the authority without its user part and port.
    std::size_t end = authority;
    while (end < address.size() && address[end] != u'/' && address[end] != u'?' &&
           address[end] != u'#') {
        ++end;
    }
    std::u16string_view host = address.substr(authority, end - authority);
    if (const std::size_t at = host.rfind(u'@'); at != std::u16string_view::npos) {
        host.remove_prefix(at + 1);
    }
    if (const std::size_t colon = host.rfind(u':');
        colon != std::u16string_view::npos && host.find(u']') == std::u16string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty() || host == u"[]") {
        return {PageAddressFault::NoHost, authority};
    }
    return {};
}

}  // namespace pinword
