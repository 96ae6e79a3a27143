/*
 * Holds password slots 1 to 16 and lays them out as text, where kTextLayout maps each of the 19
 * positions to a slot, or to a separator at every fifth.
 */
#include "password_slots.h"

#include <algorithm>

#include "alphabet.h"

namespace pinword {

bool PasswordSlots::IsEmpty() const {
    // Starts past index 0, which is never a slot; a new set of slots counts as empty.
    return std::all_of(slots_.begin() + 1, slots_.end(),
                       [](char16_t c) { return c == kEmptySlot; });
}

namespace {

// The slot shown at each position of the text; 0 marks a separator.
constexpr std::array<int, kPasswordLength> kTextLayout = {
    1, 2, 3, 4, 0, 5, 6, 7, 8, 0, 9, 10, 11, 12, 0, 13, 14, 15, 16,
};

}  // namespace

void PasswordSlots::WriteText(PasswordText &text) const {
    for (std::size_t position = 0; position < text.size(); ++position) {
        const int slot = kTextLayout[position];
        text[position] = slot == 0 ? kSeparator : slots_[slot];
    }
}

std::u16string PasswordSlots::Text() const {
    PasswordText text;
    WriteText(text);
    return std::u16string(text.begin(), text.end());
}

}  // namespace pinword
