/*
 * Turns rules into password text: ComposeRuleSlots fills the rule slots, slot 1 takes the check
 * character from the table, and the slots are laid out as text.
 */
#include "password_engine.h"

#include "alphabet.h"
#include "slots.h"

namespace pinword {

void PasswordEngine::GiveInitialSlots() {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        slots_.Set(slot, kInitialSlots[slot]);
    }
}

void PasswordEngine::FillCheckTable() { table_ = &FilledCheckTable(); }

std::u16string_view PasswordEngine::ComposePassword(const TournamentRules &rules) {
    slots_.Set(1, kPlaceholder);
    ComposeRuleSlots(rules, slots_);
    slots_.Set(1, CheckCharacter(rules, *table_));
    slots_.WriteText(text_);
    // The view points into text_, so the next composition overwrites it.
    return std::u16string_view(text_.data(), text_.size());
}

std::u16string PasswordFor(const TournamentRules &rules) {
    PasswordSlots slots;
    ComposeRuleSlots(rules, slots);
    slots.Set(1, CheckCharacter(rules, FilledCheckTable()));
    return slots.Text();
}

}  // namespace pinword
