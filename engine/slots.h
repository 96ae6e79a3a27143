#pragma once

#include "password_slots.h"
#include "rules.h"

namespace pinword {

// One function per slot, each testing its conditions in their given order.
char16_t Slot2(const TournamentRules &rules);
char16_t Slot3(const TournamentRules &rules);
char16_t Slot4(const TournamentRules &rules);
char16_t Slot5(const TournamentRules &rules);
char16_t Slot6(const TournamentRules &rules);
char16_t Slot7(const TournamentRules &rules);
char16_t Slot8(const TournamentRules &rules);
char16_t Slot9(const TournamentRules &rules);
char16_t Slot10(const TournamentRules &rules);
char16_t Slot11(const TournamentRules &rules);
char16_t Slot12(const TournamentRules &rules);
char16_t Slot13(const TournamentRules &rules);
// Slot 14 for a given weather column (0 ランダム, 1 100％晴, 2 100％雨).
char16_t Slot14(const TournamentRules &rules, std::int16_t weatherColumn);
char16_t Slot15(const TournamentRules &rules);

// Slots 2 to 16 in their order, slot 16 with its rewrites of slots 13 and 14.
void ComposeRuleSlots(const TournamentRules &rules, PasswordSlots &slots);

}  // namespace pinword
