#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pinword {

// UTF-16 as UTF-8; a lone surrogate is written as it stands.
std::string Utf8(std::u16string_view text);

// Strict UTF-8 as UTF-16: nothing for bytes that are not UTF-8 text
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::optional<std::u16string> FromUtf8(std::string_view bytes);

// How many leading bytes are UTF-8 text: where the first bad byte is, or the
// size where there is none.
std::size_t Utf8Length(std::string_view bytes);

// The value of a hexadecimal digit (either case); -1 for any other character.
constexpr int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// A whole number in decimal digits, without the C library's formatting.
std::string Decimal(int value);
std::u16string Decimal16(int value);

}  // namespace pinword
