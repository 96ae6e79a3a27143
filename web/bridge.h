#pragma once

// What the page's script and the engine's bindings agree on, written once:
// make_page hands it to the script by name.
namespace pinword::bridge {

// After a request or answer this long the page starts the engine afresh,
// which gives its grown memory back.
inline constexpr int kLargeText = 1 << 20;

}  // namespace pinword::bridge
