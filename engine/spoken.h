#pragma once

#include <string>
#include <string_view>

namespace pinword {

// What a voice is given for kana of the password: each kana in katakana,
// which a voice reads as that kana (a lone は as "ha", not the particle "wa"),
// and the unknown check character in words that say what to do.
std::u16string Spoken(std::u16string_view kana);

}  // namespace pinword
