#pragma once

#include <array>

// What the page's script and the engine's bindings agree on, written once:
// the bindings answer with these numbers, and make_page hands them to the
// script by these names.
namespace pinword::bridge {

// What a read answers: these, or the check verdict (0 or more).
inline constexpr int kNoTournament = -2;
inline constexpr int kFaulty = -1;

// The texts of the last read.
inline constexpr int kReadText = 0;
inline constexpr int kWarning = 1;
inline constexpr int kInformation = 2;
inline constexpr int kFaultMessage = 3;
inline constexpr int kSaid = 4;

// The texts the page hands over: the password box, and the page's address
// or its fragment.
inline constexpr int kBox = 0;
inline constexpr int kAddress = 1;

// After a text this long the page starts the engine afresh, which gives its
// grown memory back.
inline constexpr int kLargeText = 1 << 20;

struct Constant {
    const char *name;
    int value;
};

inline constexpr std::array<Constant, 10> kConstants = {{
    {"NO_TOURNAMENT", kNoTournament},
    {"FAULTY", kFaulty},
    {"READ_TEXT", kReadText},
    {"WARNING", kWarning},
    {"INFORMATION", kInformation},
    {"FAULT_MESSAGE", kFaultMessage},
    {"SAID", kSaid},
    {"BOX", kBox},
    {"ADDRESS", kAddress},
    {"LARGE_TEXT", kLargeText},
}};

}  // namespace pinword::bridge
