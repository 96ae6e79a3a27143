#pragma once

#include "engine/rules.h"

namespace pinword::test_support {

// The seven novelty rules from the bits of 0 to 127, for walks over every rule set.
inline void SetNoveltyRules(TournamentRules &rules, int bits) {
    std::int16_t TournamentRules::*const fields[] = {
        &TournamentRules::Mirror, &TournamentRules::Senior, &TournamentRules::BackSpin,
        &TournamentRules::BigCup, &TournamentRules::Rough,  &TournamentRules::Banker,
        &TournamentRules::Tree};
    for (int bit = 0; bit < 7; ++bit) {
        rules.*fields[bit] = static_cast<std::int16_t>((bits >> bit) & 1);
    }
}

}  // namespace pinword::test_support
