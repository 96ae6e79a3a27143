#include "slots.h"

#include "decision_table.h"

namespace pinword {
namespace {

// Words of the tables' condition columns.
constexpr bool on = true, off = false;
constexpr bool yes = true, no = false;

bool SummerOrWinter(const TournamentRules &r) { return r.Season == 1 || r.Season == 3; }
bool SpringOrSummer(const TournamentRules &r) { return r.Season == 0 || r.Season == 1; }
bool AutumnOrWinter(const TournamentRules &r) { return r.Season == 2 || r.Season == 3; }

// A value compared against listed cases in order, with a kana for the rest.
struct Case {
    int value;
    char16_t kana;
};

template <std::size_t N>
constexpr char16_t Match(const Case (&cases)[N], int value, char16_t otherwise) {
    for (const Case &c : cases) {
        if (c.value == value) {
            return c.kana;
        }
    }
    return otherwise;
}

// Senior on | Tee = 1 | WindFix div 8 ≠ 0 | Season is 1 or 3
constexpr DecisionTable<4> kSlot4 = {{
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

// Mirror | BigCup | Tree | Cup div 8 ≠ 0
constexpr DecisionTable<4> kSlot5 = {{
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

// Cup And 4 ≠ 0
constexpr DecisionTable<1> kSlot6 = {{
    {{yes}, u'し'},
    {{no}, u'う'},
}};

// Rough | Season = 3
constexpr DecisionTable<2> kSlot7 = {{
    {{on, yes}, u'う'},
    {{on, no}, u'け'},
    {{off, yes}, u'あ'},
    {{off, no}, u'き'},
}};

// Course div 4, compared with 2 first, then with 1
constexpr Case kSlot8[] = {{2, u'な'}, {1, u'く'}};
constexpr char16_t kSlot8Otherwise = u'に';

// Cup And 2 ≠ 0
constexpr DecisionTable<1> kSlot10 = {{
    {{yes}, u'い'},
    {{no}, u'さ'},
}};

// Course And 1 ≠ 0 | WindFix And 4 ≠ 0
constexpr DecisionTable<2> kSlot11 = {{
    {{yes, yes}, u'な'},
    {{yes, no}, u'し'},
    {{no, yes}, u'り'},
    {{no, no}, u'よ'},
}};

// BackSpin | Banker | Course And 2 ≠ 0
constexpr DecisionTable<3> kSlot12 = {{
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
    std::array<bool, 2> when;
    char16_t rain, fine, random;
};
constexpr std::array<Slot14Row, 4> kSlot14 = {{
    {{yes, yes}, u'せ', u'ふ', u'り'},
    {{yes, no}, u'ら', u'ち', u'よ'},
    {{no, yes}, u'み', u'へ', u'は'},
    {{no, no}, u'く', u'え', u'い'},
}};

// WindFix And 3, cases tested in the order 1, 2, 3, then the rest
constexpr Case kSlot15[] = {{1, u'ゆ'}, {2, u'し'}, {3, u'ん'}};
constexpr char16_t kSlot15Otherwise = u'つ';

// Slot 16 marks 100％晴 on a flag-only or rain-coded course and season.
constexpr char16_t kSlot16Marked = u'し';
constexpr char16_t kSlot16Plain = u'か';

static_assert(ListsEveryCaseInOrder(kSlot4) && IsOneToOneCode(kSlot4));
static_assert(ListsEveryCaseInOrder(kSlot5) && IsOneToOneCode(kSlot5));
static_assert(ListsEveryCaseInOrder(kSlot6) && IsOneToOneCode(kSlot6));
static_assert(ListsEveryCaseInOrder(kSlot7) && IsOneToOneCode(kSlot7));
static_assert(ListsEveryCaseInOrder(kSlot10) && IsOneToOneCode(kSlot10));
static_assert(ListsEveryCaseInOrder(kSlot11) && IsOneToOneCode(kSlot11));
static_assert(ListsEveryCaseInOrder(kSlot12) && IsOneToOneCode(kSlot12));
static_assert(ListsEveryCaseInOrder(kSlot13) && IsOneToOneCode(kSlot13));
static_assert([] {
    for (std::size_t row = 0; row < kSlot14.size(); ++row) {
        if (RowFor(kSlot14[row].when) != row) {
            return false;
        }
    }
    return true;
}());

}  // namespace

char16_t Slot2(const TournamentRules &) { return u'し'; }

char16_t Slot3(const TournamentRules &) { return u'あ'; }

char16_t Slot4(const TournamentRules &r) {
    return Decide(kSlot4,
                  {IsSet(r.Senior), r.Tee == 1, FloorDiv(r.WindFix, 8) != 0, SummerOrWinter(r)});
}

char16_t Slot5(const TournamentRules &r) {
    return Decide(kSlot5,
                  {IsSet(r.Mirror), IsSet(r.BigCup), IsSet(r.Tree), FloorDiv(r.Cup, 8) != 0});
}

char16_t Slot6(const TournamentRules &r) { return Decide(kSlot6, {AnyBit(r.Cup, 4)}); }

char16_t Slot7(const TournamentRules &r) { return Decide(kSlot7, {IsSet(r.Rough), r.Season == 3}); }

char16_t Slot8(const TournamentRules &r) {
    return Match(kSlot8, FloorDiv(r.Course, 4), kSlot8Otherwise);
}

char16_t Slot9(const TournamentRules &) { return u'う'; }

char16_t Slot10(const TournamentRules &r) { return Decide(kSlot10, {AnyBit(r.Cup, 2)}); }

char16_t Slot11(const TournamentRules &r) {
    return Decide(kSlot11, {AnyBit(r.Course, 1), AnyBit(r.WindFix, 4)});
}

char16_t Slot12(const TournamentRules &r) {
    return Decide(kSlot12, {IsSet(r.BackSpin), IsSet(r.Banker), AnyBit(r.Course, 2)});
}

char16_t Slot13(const TournamentRules &r) { return Decide(kSlot13, {r.Weather == 1}); }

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

// Course 12 in spring or summer, course 11 in autumn or winter: under 100％晴
// only slot 16 marks them.
bool IsFlagOnlyCombination(const TournamentRules &r) {
    return (r.Course == 11 && SpringOrSummer(r)) || (r.Course == 10 && AutumnOrWinter(r));
}

// Course 9 in spring or summer: under 100％晴 slots 13 and 14 are written as rain.
bool IsRainCodedCombination(const TournamentRules &r) { return r.Course == 8 && SpringOrSummer(r); }

// Slot 16, which may write slots 13 and 14 a second time.
void ComposeSlot16(const TournamentRules &r, PasswordSlots &slots) {
    if (r.Weather != 1) {
        slots.Set(16, kSlot16Plain);
    } else if (IsFlagOnlyCombination(r)) {
        slots.Set(16, kSlot16Marked);
    } else if (IsRainCodedCombination(r)) {
        slots.Set(16, kSlot16Marked);
        slots.Set(13, Decide(kSlot13, {false}));
        slots.Set(14, Slot14(r, 2));
    } else {
        slots.Set(16, kSlot16Plain);
    }
}

}  // namespace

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
