#pragma once

#include <string>
#include <string_view>

#include "check_table.h"
#include "password_slots.h"
#include "rules.h"

namespace pinword {

// The password state that lives as long as a window: the slots and the
// check table, both empty until the load step.
class PasswordEngine {
public:
    // Load step: the kana of the default rules.
    void GiveInitialSlots();
    // Load step: the check characters.
    void FillCheckTable();

    // Rewrites all sixteen slots from the rules and returns the 19-character
    // text, which stays valid until the next composition.
    std::u16string_view ComposePassword(const TournamentRules &rules);

    const PasswordSlots &Slots() const { return slots_; }
    const CheckTable &Table() const { return *table_; }

private:
    // Empty until the load step, as the window is designed; then the one
    // filled table.
    static inline const CheckTable kEmptyTable{};
    PasswordSlots slots_;
    const CheckTable *table_ = &kEmptyTable;
    PasswordText text_{};
};

// The password of the rules with a filled check table, for one-off callers.
std::u16string PasswordFor(const TournamentRules &rules);

}  // namespace pinword
