#pragma once

#include <array>
#include <cstddef>

#include "alphabet.h"

namespace pinword {

// One row of a slot's table: the outcome of each condition, in the order the
// conditions are tested, and the kana for that combination.
template <std::size_t N>
struct DecisionRow {
    std::array<bool, N> when;
    char16_t kana;
};

// Rows are written as the tables read: the first condition true for the top
// half, false for the bottom half, and so on down to the last condition.
template <std::size_t N>
using DecisionTable = std::array<DecisionRow<N>, std::size_t{1} << N>;

template <std::size_t N>
constexpr std::size_t RowFor(const std::array<bool, N> &conditions) {
    std::size_t row = 0;
    for (bool holds : conditions) {
        row = row * 2 + (holds ? 0 : 1);
    }
    return row;
}

// Guards the row order that Decide relies on.
template <std::size_t N>
constexpr bool ListsEveryCaseInOrder(const DecisionTable<N> &table) {
    for (std::size_t row = 0; row < table.size(); ++row) {
        if (RowFor(table[row].when) != row) {
            return false;
        }
    }
    return true;
}

// Each slot is a one-to-one code of its conditions, written in kana that
// slots 2 to 16 may hold.
template <std::size_t N>
constexpr bool IsOneToOneCode(const DecisionTable<N> &table) {
    for (std::size_t a = 0; a < table.size(); ++a) {
        if (!IsPasswordKana(table[a].kana) || table[a].kana == kCheckOnlyKana) {
            return false;
        }
        for (std::size_t b = a + 1; b < table.size(); ++b) {
            if (table[a].kana == table[b].kana) {
                return false;
            }
        }
    }
    return true;
}

template <std::size_t N>
constexpr char16_t Decide(const DecisionTable<N> &table, const std::array<bool, N> &conditions) {
    return table[RowFor(conditions)].kana;
}

}  // namespace pinword
