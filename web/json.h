#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The little JSON the page and the engine exchange, in UTF-16 as the page's
// strings are: a reader for the page's requests and the escaping of the
// engine's answers. No Qt in the WebAssembly build, so a reader of its own.
namespace pinword::json {

struct Value {
    enum class Kind : unsigned char { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::u16string string;
    // An array's items, or an object's values beside their keys.
    std::vector<Value> items;
    std::vector<std::u16string> keys;

    // An object's member; nothing where there is none (or this is no object).
    const Value *Find(std::u16string_view key) const;
    // A whole number in range, else nothing.
    std::optional<std::int64_t> Integer() const;
};

// Reads one JSON text (RFC 8259), blanks around it allowed. Nothing for any
// text that is not JSON, or that nests deeper than kDeepest.
inline constexpr int kDeepest = 32;
std::optional<Value> Parse(std::u16string_view text);

// A text as a JSON string, quotes included. Lone surrogates are escaped, so
// that a text the page handed over comes back unchanged through a decoder.
std::u16string Quoted(std::u16string_view text);
void AppendQuoted(std::u16string &out, std::u16string_view text);

}  // namespace pinword::json
