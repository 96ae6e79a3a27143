/*
 * Turns tournament rules into the kana of password slots 2 to 16. Most slots are decision tables:
 * a slot lists its conditions in test order, DecideFor evaluates them into a row of booleans, and
 * Decide picks that row's kana. Slots 8 and 15 match a derived number against ordered cases, and
 * slots 2, 3 and 9 are constant. ComposeRuleSlots writes the slots in ascending order, then lets
 * slot 16 overwrite slots 13 and 14 for some weather, course and season combinations. Static
 * assertions run the table checks at compile time, and WitnessesPickEachRow confirms that each
 * condition's witness value selects exactly its own column.
 */
#include "slots.h"

#include <initializer_list>

#include "decision_table.h"
#include "rule_lists.h"

namespace pinword {
namespace {

using R = TournamentRules;
using Field = std::int16_t R::*;
using Test = SlotCondition::Test;

// Words of the tables: the conditions that head a table, in the order they
// are tested, and the values in its rows.
constexpr SlotCondition On(Field field) { return {field, Test::On}; }
constexpr SlotCondition Equals(Field field, int value) { return {field, Test::Equals, value}; }
// Packs the listed values into a mask with bit v for value v; for example {1, 3} gives 0b1010 =
// 10. Holds only accepts field values 0 to 15, so listed values must stay in that range.
constexpr SlotCondition OneOf(Field field, std::initializer_list<int> values) {
    int mask = 0;
    for (int value : values) {
        mask |= 1 << value;
    }
    return {field, Test::OneOf, mask};
}
constexpr SlotCondition FloorDivNot0(Field field, int divisor) {
    return {field, Test::FloorDivNot0, divisor};
}
constexpr SlotCondition AndNot0(Field field, int mask) { return {field, Test::AndNot0, mask}; }

// on/off mark check-box columns and yes/no mark every other test. Both are plain true and false,
// named only so the table rows read clearly.
constexpr bool on = true, off = false;
constexpr bool yes = true, no = false;

// Season indexes run spring 0, summer 1, autumn 2, winter 3, the same order as the link's season
// words.
bool SpringOrSummer(const TournamentRules &r) { return r.Season == 0 || r.Season == 1; }
bool AutumnOrWinter(const TournamentRules &r) { return r.Season == 2 || r.Season == 3; }

// A value compared against listed cases in order, with a kana for the rest.
struct Case {
    int value;
    char16_t kana;
};

// Returns the kana of the first case whose value equals the given one, and the otherwise kana when
// none does.
template <std::size_t N>
constexpr char16_t Match(const Case (&cases)[N], int value, char16_t otherwise) {
    for (const Case &c : cases) {
        if (c.value == value) {
            return c.kana;
        }
    }
    return otherwise;
}

// The first condition is each row's leftmost column. Season's OneOf {1, 3} packs mask 10, and its
// witness is countr_zero(10) = 1, so a read-back of this column gives summer even though winter
// also satisfies it.
constexpr std::array kSlot4When = {On(&R::Senior), Equals(&R::Tee, 1), FloorDivNot0(&R::WindFix, 8),
                                   OneOf(&R::Season, {1, 3})};
// Rows run from all conditions true down to all false. For example, Senior on, Tee 1, the WindFix
// test false and Season 0 select {on, yes, no, no}, which is さ.
constexpr DecisionTable<kSlot4When.size()> kSlot4 = {{
    {{on, yes, yes, yes}, u'せ'},
    {{on, yes, yes, no}, u'よ'},
    {{on, yes, no, yes}, u'ち'},
    {{on, yes, no, no}, u'さ'},
    {{on, no, yes, yes}, u'た'},
    {{on, no, yes, no}, u'な'},
    {{on, no, no, yes}, u'み'},
    {{on, no, no, no}, u'ら'},
    {{off, yes, yes, yes}, u'や'},
    {{off, yes, yes, no}, u'に'},
    {{off, yes, no, yes}, u'ひ'},
    {{off, yes, no, no}, u'り'},
    {{off, no, yes, yes}, u'へ'},
    {{off, no, yes, no}, u'ゆ'},
    {{off, no, no, yes}, u'う'},
    {{off, no, no, no}, u'つ'},
}};

constexpr std::array kSlot5When = {On(&R::Mirror), On(&R::BigCup), On(&R::Tree),
                                   FloorDivNot0(&R::Cup, 8)};
constexpr DecisionTable<kSlot5When.size()> kSlot5 = {{
    {{on, on, on, yes}, u'す'},
    {{on, on, on, no}, u'ま'},
    {{on, on, off, yes}, u'ら'},
    {{on, on, off, no}, u'え'},
    {{on, off, on, yes}, u'き'},
    {{on, off, on, no}, u'け'},
    {{on, off, off, yes}, u'り'},
    {{on, off, off, no}, u'は'},
    {{off, on, on, yes}, u'さ'},
    {{off, on, on, no}, u'に'},
    {{off, on, off, yes}, u'い'},
    {{off, on, off, no}, u'む'},
    {{off, off, on, yes}, u'く'},
    {{off, off, on, no}, u'ゆ'},
    {{off, off, off, yes}, u'な'},
    {{off, off, off, no}, u'ひ'},
}};

// Cup's bits are spread over several slots: And 4 decides slot 6, And 2 slot 10, And 1 slot 14,
// and its div-8 test feeds slot 5.
constexpr std::array kSlot6When = {AndNot0(&R::Cup, 4)};
constexpr DecisionTable<kSlot6When.size()> kSlot6 = {{
    {{yes}, u'し'},
    {{no}, u'う'},
}};

// Season 3 is winter.
constexpr std::array kSlot7When = {On(&R::Rough), Equals(&R::Season, 3)};
constexpr DecisionTable<kSlot7When.size()> kSlot7 = {{
    {{on, yes}, u'う'},
    {{on, no}, u'け'},
    {{off, yes}, u'あ'},
    {{off, no}, u'き'},
}};

// Course div 4, compared with 2 first, then with 1
constexpr Case kSlot8[] = {{2, u'な'}, {1, u'く'}};
// Course div 4 equal to 2 gives な and equal to 1 gives く. Any other result, 0 included, gives に.
constexpr char16_t kSlot8Otherwise = u'に';

constexpr std::array kSlot10When = {AndNot0(&R::Cup, 2)};
constexpr DecisionTable<kSlot10When.size()> kSlot10 = {{
    {{yes}, u'い'},
    {{no}, u'さ'},
}};

// Course And 1 and WindFix And 4 decide slot 11. WindFix's low two bits go to slot 15 and Course
// And 2 to slot 12.
constexpr std::array kSlot11When = {AndNot0(&R::Course, 1), AndNot0(&R::WindFix, 4)};
constexpr DecisionTable<kSlot11When.size()> kSlot11 = {{
    {{yes, yes}, u'な'},
    {{yes, no}, u'し'},
    {{no, yes}, u'り'},
    {{no, no}, u'よ'},
}};

constexpr std::array kSlot12When = {On(&R::BackSpin), On(&R::Banker), AndNot0(&R::Course, 2)};
constexpr DecisionTable<kSlot12When.size()> kSlot12 = {{
    {{on, on, yes}, u'て'},
    {{on, on, no}, u'す'},
    {{on, off, yes}, u'ひ'},
    {{on, off, no}, u'ち'},
    {{off, on, yes}, u'か'},
    {{off, on, no}, u'さ'},
    {{off, off, yes}, u'ふ'},
    {{off, off, no}, u'り'},
}};

// Weather = 1
constexpr DecisionTable<1> kSlot13 = {{
    {{yes}, u'に'},
    {{no}, u'す'},
}};

// WindSpeed = 1 | Cup odd, then one column per weather: 2, 1, 0
struct Slot14Row {
    // The two tests are WindSpeed = 1 and Cup odd. The three kana are the columns for weather 2, 1
    // and 0, which Slot14 chooses between by weatherColumn.
    std::array<bool, 2> when;
    char16_t rain, fine, random;
};
// Rows must stay in RowFor order from {yes, yes} to {no, no}; the assertion below checks this
// index by index.
constexpr std::array<Slot14Row, 4> kSlot14 = {{
    {{yes, yes}, u'せ', u'ふ', u'り'},
    {{yes, no}, u'ら', u'ち', u'よ'},
    {{no, yes}, u'み', u'へ', u'は'},
    {{no, no}, u'く', u'え', u'い'},
}};

// WindFix And 3, cases tested in the order 1, 2, 3, then the rest
constexpr Case kSlot15[] = {{1, u'ゆ'}, {2, u'し'}, {3, u'ん'}};
// Example: WindFix 6 gives 6 And 3 = 2 and so し, while WindFix 4 gives 0, which is not listed, and
// so つ.
constexpr char16_t kSlot15Otherwise = u'つ';

// Slot 16 marks 100％晴 on a flag-only or rain-coded course and season.
constexpr char16_t kSlot16Marked = u'し';
constexpr char16_t kSlot16Plain = u'か';

// Over a ground of zeros, the witnesses of the conditions chosen make
// exactly those hold: reading a slot back relies on it.
template <std::size_t N>
constexpr bool WitnessesPickEachRow(const std::array<SlotCondition, N> &conditions) {
    // Each bit of the row number picks one condition: starting from kZeroRules, bit i ORs
    // condition i's witness into its field. Afterwards every condition must hold exactly where its
    // bit is set. For slot 7, row 1 sets Rough to 1 and leaves Season 0, so Rough holds and Season
    // = 3 does not.
    for (std::size_t row = 0; row < std::size_t{1} << N; ++row) {
        TournamentRules rules = kZeroRules;
        for (std::size_t i = 0; i < N; ++i) {
            if (((row >> i) & 1) != 0) {
                rules.*conditions[i].field =
                    static_cast<std::int16_t>(rules.*conditions[i].field | conditions[i].Witness());
            }
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (conditions[i].Holds(rules) != (((row >> i) & 1) != 0)) {
                return false;
            }
        }
    }
    return true;
}

template <std::size_t N>
constexpr bool IsSound(const std::array<SlotCondition, N> &conditions,
                       const DecisionTable<N> &table) {
    // The two table checks apply to any table. WitnessesPickEachRow needs the condition list as
    // well, which is why slot 13 and slot 14 are checked separately below.
    return ListsEveryCaseInOrder(table) && IsOneToOneCode(table) &&
           WitnessesPickEachRow(conditions);
}

static_assert(IsSound(kSlot4When, kSlot4));
static_assert(IsSound(kSlot5When, kSlot5));
static_assert(IsSound(kSlot6When, kSlot6));
static_assert(IsSound(kSlot7When, kSlot7));
static_assert(IsSound(kSlot10When, kSlot10));
static_assert(IsSound(kSlot11When, kSlot11));
static_assert(IsSound(kSlot12When, kSlot12));
// Slot 13 tests Weather = 1 inline and has no condition list, so only the two table checks apply.
static_assert(ListsEveryCaseInOrder(kSlot13) && IsOneToOneCode(kSlot13));
// Slot 14's rows carry three kana each rather than a DecisionTable, so the check here is only that
// each row sits at the index RowFor gives its tests.
static_assert([] {
    for (std::size_t row = 0; row < kSlot14.size(); ++row) {
        if (RowFor(kSlot14[row].when) != row) {
            return false;
        }
    }
    return true;
}());

// Evaluates every condition in order into one boolean per column, then lets Decide map that row to
// a kana.
template <std::size_t N>
char16_t DecideFor(const TournamentRules &rules, const std::array<SlotCondition, N> &conditions,
                   const DecisionTable<N> &table) {
    std::array<bool, N> holds{};
    for (std::size_t i = 0; i < N; ++i) {
        holds[i] = conditions[i].Holds(rules);
    }
    return Decide(table, holds);
}

}  // namespace

char16_t Slot2(const TournamentRules &) { return u'し'; }

char16_t Slot3(const TournamentRules &) { return u'あ'; }

char16_t Slot4(const TournamentRules &r) { return DecideFor(r, kSlot4When, kSlot4); }

char16_t Slot5(const TournamentRules &r) { return DecideFor(r, kSlot5When, kSlot5); }

char16_t Slot6(const TournamentRules &r) { return DecideFor(r, kSlot6When, kSlot6); }

char16_t Slot7(const TournamentRules &r) { return DecideFor(r, kSlot7When, kSlot7); }

char16_t Slot8(const TournamentRules &r) {
    return Match(kSlot8, FloorDiv(r.Course, 4), kSlot8Otherwise);
}

char16_t Slot9(const TournamentRules &) { return u'う'; }

char16_t Slot10(const TournamentRules &r) { return DecideFor(r, kSlot10When, kSlot10); }

char16_t Slot11(const TournamentRules &r) { return DecideFor(r, kSlot11When, kSlot11); }

char16_t Slot12(const TournamentRules &r) { return DecideFor(r, kSlot12When, kSlot12); }

char16_t Slot13(const TournamentRules &r) { return Decide(kSlot13, {r.Weather == 1}); }

// Example: WindSpeed 1, Cup 4 and column 1 select row {yes, no} and its fine column, ち. Any column
// other than 2 or 1 reads the random kana.
char16_t Slot14(const TournamentRules &r, std::int16_t weatherColumn) {
    const Slot14Row &row = kSlot14[RowFor<2>({r.WindSpeed == 1, AnyBit(r.Cup, 1)})];
    if (weatherColumn == 2) {
        return row.rain;
    }
    if (weatherColumn == 1) {
        return row.fine;
    }
    return row.random;
}

char16_t Slot15(const TournamentRules &r) {
    return Match(kSlot15, r.WindFix & 3, kSlot15Otherwise);
}

namespace {

// Positions ascend, as TableSlots promises. These are exactly the slots that ComposeSlot16 never
// rewrites.
constexpr TableSlot kTableSlots[] = {
    {4, kSlot4When, Slot4},    {5, kSlot5When, Slot5},    {6, kSlot6When, Slot6},
    {7, kSlot7When, Slot7},    {10, kSlot10When, Slot10}, {11, kSlot11When, Slot11},
    {12, kSlot12When, Slot12},
};

// Course 12 in spring or summer, course 11 in autumn or winter: under 100％晴
// only slot 16 marks them.
bool IsFlagOnlyCombination(const TournamentRules &r) {
    // Course 11 with season 0 or 1, or Course 10 with season 2 or 3.
    return (r.Course == 11 && SpringOrSummer(r)) || (r.Course == 10 && AutumnOrWinter(r));
}

// Course 9 in spring or summer: under 100％晴 slots 13 and 14 are written as rain.
bool IsRainCodedCombination(const TournamentRules &r) { return r.Course == 8 && SpringOrSummer(r); }

// Slot 16, which may write slots 13 and 14 a second time.
void ComposeSlot16(const TournamentRules &r, PasswordSlots &slots) {
    // Slot 16 can only be marked when Weather is 1; every other weather writes the plain kana.
    if (r.Weather != 1) {
        slots.Set(16, kSlot16Plain);
    } else if (IsFlagOnlyCombination(r)) {
        slots.Set(16, kSlot16Marked);
    } else if (IsRainCodedCombination(r)) {
        // A rain-coded combination rewrites slot 13 with the kana of its no row and slot 14 with
        // its rain column, replacing what ComposeRuleSlots wrote from Weather 1.
        slots.Set(16, kSlot16Marked);
        slots.Set(13, Decide(kSlot13, {false}));
        slots.Set(14, Slot14(r, 2));
    } else {
        slots.Set(16, kSlot16Plain);
    }
}

}  // namespace

std::span<const TableSlot> TableSlots() { return kTableSlots; }

// Slot 16 must be composed after slots 13 and 14, or its rewrites would be overwritten.
void ComposeRuleSlots(const TournamentRules &rules, PasswordSlots &slots) {
    slots.Set(2, Slot2(rules));
    slots.Set(3, Slot3(rules));
    slots.Set(4, Slot4(rules));
    slots.Set(5, Slot5(rules));
    slots.Set(6, Slot6(rules));
    slots.Set(7, Slot7(rules));
    slots.Set(8, Slot8(rules));
    slots.Set(9, Slot9(rules));
    slots.Set(10, Slot10(rules));
    slots.Set(11, Slot11(rules));
    slots.Set(12, Slot12(rules));
    slots.Set(13, Slot13(rules));
    // Step 3 tests Weather = 2, then Weather = 1; anything else reads the random column.
    const std::int16_t column = rules.Weather == 2 ? 2 : rules.Weather == 1 ? 1 : 0;
    slots.Set(14, Slot14(rules, column));
    slots.Set(15, Slot15(rules));
    ComposeSlot16(rules, slots);
}

}  // namespace pinword
