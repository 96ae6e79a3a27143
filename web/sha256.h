#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pinword {

// SHA-256 (FIPS 180-4), for the page's Content-Security-Policy hashes.
std::array<std::uint8_t, 32> Sha256(std::string_view bytes);

}  // namespace pinword
