/*
 * Converts text between UTF-16 strings and UTF-8 bytes, and formats integers as decimal digits.
 * Utf8 encodes. DecodeUtf8 decodes until the first byte that does not begin a valid sequence.
 * FromUtf8 accepts only input that decodes completely, and Utf8Length reports how many leading
 * bytes decode.
 */
#include "utf8.h"

namespace pinword {

std::string Utf8(std::u16string_view text) {
    std::string out;
    // Three bytes is the most one UTF-16 unit needs; a surrogate pair takes two units but only
    // four bytes.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate followed by a low one is combined: D83D DE00 gives 0x10000 + (0x3D
        // << 10) + 0x200 = 0x1F600, which takes four bytes. A lone surrogate falls through to the
        // three-byte branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

// Decodes as far as the bytes are UTF-8 text; returns where that ends.
std::size_t DecodeUtf8(std::string_view bytes, std::u16string &out) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int following = 0;
        char32_t c = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            following = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            following = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            following = 3, c = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte (10xxxxxx) or a byte of 0xF8 or above cannot lead a sequence, so
            // decoding stops before it.
            return i;
        }
        // A sequence cut off by the end stops decoding; a three-byte lead at size-2 gives i+2 ==
        // size.
        if (i + static_cast<std::size_t>(following) >= bytes.size() && following > 0) {
            return i;
        }
        for (int k = 1; k <= following; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return i;
            }
            c = (c << 6) | (next & 0x3F);
        }
        // least rejects overlong forms: C0 80 decodes to 0, below 0x80. Surrogate code points and
        // values above 0x10FFFF are rejected too.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return i;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(following) + 1;
    }
    return bytes.size();
}

}  // namespace

std::optional<std::u16string> FromUtf8(std::string_view bytes) {
    std::u16string out;
    if (DecodeUtf8(bytes, out) != bytes.size()) {
        return std::nullopt;
    }
    return out;
}

// The result counts bytes of the valid prefix, not characters.
std::size_t Utf8Length(std::string_view bytes) {
    std::u16string ignored;
    return DecodeUtf8(bytes, ignored);
}

std::string Decimal(int value) {
    std::string digits;
    const bool negative = value < 0;
    // Subtracting in unsigned arithmetic gives the magnitude even for the most negative int, where
    // negating the int would overflow.
    unsigned magnitude =
        negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // The do-while writes one digit for 0; digits are prepended, so 120 yields '0', then '2', then
    // '1' in front.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    return negative ? "-" + digits : digits;
}

std::u16string Decimal16(int value) {
    const std::string digits = Decimal(value);
    // The digits and '-' are ASCII, so each byte widens to one char16_t unchanged.
    return std::u16string(digits.begin(), digits.end());
}

}  // namespace pinword
