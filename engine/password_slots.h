#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pinword {

inline constexpr int kSlotCount = 16;
inline constexpr int kPasswordLength = kSlotCount + 3;
using PasswordText = std::array<char16_t, kPasswordLength>;
// A slot that has never been written.
inline constexpr char16_t kEmptySlot = u'\0';

// Slots 1 to 16 of the password in display order; index 0 is never used.
class PasswordSlots {
public:
    char16_t operator[](int slot) const { return slots_[slot]; }
    void Set(int slot, char16_t character) { slots_[slot] = character; }
    bool IsEmpty() const;

    // Four groups of four joined by U+3000: 19 characters once every slot is written.
    std::u16string Text() const;
    void WriteText(PasswordText &text) const;

private:
    std::array<char16_t, kSlotCount + 1> slots_{};
};

// What the load step puts in the slots: the password of the default rules.
inline constexpr std::array<char16_t, kSlotCount + 1> kInitialSlots = {
    kEmptySlot, u'す', u'し', u'あ', u'う', u'ひ', u'う', u'き', u'に',
    u'う',      u'さ', u'よ', u'り', u'す', u'い', u'つ', u'か',
};

}  // namespace pinword
