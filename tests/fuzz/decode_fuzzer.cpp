// libFuzzer target: DecodePassword must never crash, and every password it
// accepts must compose back to the same slots 2 to 16 for each reading.
// ReadBack must point only inside the text it was given. The posted-form
// reader keeps its characters inside the text, in order; a link never
// throws.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/decode.h"
#include "engine/password_slots.h"
#include "engine/posted.h"
#include "engine/read_back.h"
#include "engine/slots.h"
#include "engine/tournament.h"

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

    const pinword::PostedText posted = pinword::ReadPosted(text);
    const std::size_t kept = std::min<std::size_t>(posted.line.count, posted.line.first.size());
    for (std::size_t i = 0; i < kept; ++i) {
        const pinword::PostedCharacter &c = posted.line.first[i];
        Require(c.length > 0 && c.End() <= text.size());
        Require(i == 0 || posted.line.first[i - 1].End() <= c.start);
    }
    Require(posted.line.end <= text.size());

    if (const auto link = pinword::ReadLink(text)) {
        if (const auto *fault = std::get_if<pinword::ReadBackFault>(&*link)) {
            Require(!fault->message.empty());
        }
    }

    const pinword::DecodeResult result = pinword::DecodePassword(text);
    if (const auto *error = std::get_if<pinword::DecodeError>(&result)) {
        const bool noOnePassword = error->fault == pinword::DecodeFault::NoPasswordLine ||
                                   error->fault == pinword::DecodeFault::TwoPasswords;
        Require(noOnePassword ? error->position == 0
                              : error->position >= 1 && error->position <= pinword::kSlotCount);
        Require(error->start + error->length <= text.size());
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
