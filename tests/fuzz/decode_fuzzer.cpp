// libFuzzer target: DecodePassword must never crash, and every password it
// accepts must compose back to the same slots 2 to 16 for each reading.
// ReadBack must point only inside the text it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/decode.h"
#include "engine/password_slots.h"
#include "engine/read_back.h"
#include "engine/slots.h"

namespace {

// Character positions of slots 1 to 16 in the 19-character text.
constexpr int kTextPosition[pinword::kSlotCount + 1] = {-1, 0,  1,  2,  3,  5,  6,  7, 8,
                                                        10, 11, 12, 13, 15, 16, 17, 18};

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The input is UTF-16LE code units.
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const pinword::ReadBackResult read = pinword::ReadBack(text);
    if (const auto *fault = std::get_if<pinword::ReadBackFault>(&read)) {
        Require(fault->selectionStart + fault->selectionLength <= text.size());
        Require(!fault->message.empty());
    }

    const pinword::DecodeResult result = pinword::DecodePassword(text);
    if (const auto *error = std::get_if<pinword::DecodeError>(&result)) {
        Require(error->position >= 1 && error->position <= pinword::kSlotCount);
        return 0;
    }
    const auto &decoded = std::get<pinword::DecodedPassword>(result);
    Require(!decoded.readings.empty());
    Require(decoded.text.size() == static_cast<std::size_t>(pinword::kPasswordLength));
    for (const pinword::TournamentRules &reading : decoded.readings) {
        Require(reading.Course >= 0 && reading.Course < 12);
        Require(reading.Cup >= 0 && reading.Cup < 16);
        Require(reading.WindFix >= 0 && reading.WindFix < 16);
        pinword::PasswordSlots slots;
        pinword::ComposeRuleSlots(reading, slots);
        for (int slot = 2; slot <= pinword::kSlotCount; ++slot) {
            Require(slots[slot] == decoded.text[kTextPosition[slot]]);
        }
    }
    return 0;
}
