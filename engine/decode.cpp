/*
 * Reads a posted password back into the tournament rules that could have produced it. After length
 * and alphabet checks, each slot's kana is looked up in Inverses, which is built once by running
 * the slot encoders over their inputs, and the fields each kana carries are ORed into one rule
 * set. Season and weather are then settled by re-encoding every candidate with ComposeRuleSlots
 * and keeping those whose slots 2 to 16 match the text exactly. VerdictFor compares slot 1 with
 * the check table, and PossibleValues lists the values a field takes across the readings kept.
 */
#include "decode.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>

#include "alphabet.h"
#include "check_table.h"
#include "password_slots.h"
#include "posted.h"
#include "slots.h"

namespace pinword {
namespace {

// Works field by field with OR, so kana that carry different bits of one field combine into a
// single value.
void Carry(TournamentRules &into, const TournamentRules &from) {
    for (const RuleField &field : kRuleFields) {
        into.*field.member = static_cast<std::int16_t>(into.*field.member | from.*field.member);
    }
}

// One slot read backwards: each kana it can hold, with the fields (or bits
// of fields) that give it. Built by running the slot itself over every
// combination of its conditions, so it cannot disagree with the encoder.
class SlotInverse {
public:
    void Add(char16_t kana, const TournamentRules &carried) {
        entries_[count_++] = {kana, carried};
    }
    // Returns the first entry added for that kana, so if a slot yields the same kana from two
    // inputs, the earlier one is what decoding reports; null means the slot never yields it.
    const TournamentRules *Find(char16_t kana) const {
        for (std::size_t i = 0; i < count_; ++i) {
            if (entries_[i].kana == kana) {
                return &entries_[i].carried;
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        char16_t kana;
        TournamentRules carried;
    };
    std::array<Entry, kAlphabet.size()> entries_{};
    std::size_t count_ = 0;
};

// Which bit of the list a condition carries.
std::int16_t Bit(bool set, int value) { return static_cast<std::int16_t>(set ? value : 0); }

// Indexed by 1-based slot position; element 0 is never used.
struct Inverses {
    std::array<SlotInverse, kSlotCount + 1> slot;

    Inverses() {
        for (const TableSlot &table : TableSlots()) {
            AddTable(table);
        }
        for (bool strong : {true, false}) {
            for (bool cupOdd : {true, false}) {
                for (std::int16_t column : {0, 1, 2}) {
                    AddSlot14(strong, cupOdd, column);
                }
            }
        }
        // Slot 8 is probed only with Course 0, 4 and 8, so these are the only Course values it can
        // carry back.
        for (std::int16_t q : {0, 1, 2}) {
            AddFromRules(8, Slot8,
                         With(&TournamentRules::Course, static_cast<std::int16_t>(q * 4)));
        }
        for (std::int16_t low : {0, 1, 2, 3}) {
            AddFromRules(15, Slot15, With(&TournamentRules::WindFix, low));
        }
        // Slots 13 and 16 carry nothing alone; the check of the whole reading
        // decides what they mean.
        slot[13].Add(Slot13(TournamentRules{.Weather = 1}), kZeroRules);
        slot[13].Add(Slot13(TournamentRules{.Weather = 0}), kZeroRules);
        // Slot 16's two kana come from composing default rules with Weather 0 and with Course 11
        // and Weather 1; neither kana carries anything.
        PasswordSlots plain, marked;
        ComposeRuleSlots(TournamentRules{.Weather = 0}, plain);
        ComposeRuleSlots(TournamentRules{.Course = 11, .Weather = 1}, marked);
        slot[16].Add(plain[16], kZeroRules);
        slot[16].Add(marked[16], kZeroRules);
    }

    static TournamentRules With(std::int16_t TournamentRules::*field, std::int16_t value) {
        TournamentRules r = kZeroRules;
        r.*field = value;
        return r;
    }

    void AddFromRules(int index, char16_t (*encode)(const TournamentRules &),
                      const TournamentRules &carried) {
        slot[index].Add(encode(carried), carried);
    }

    // Each row of the table: the witnesses of the conditions that hold.
    void AddTable(const TableSlot &table) {
        // One row for each subset of the conditions: bit i of row means condition i holds, so
        // three conditions give 8 rows, and row 5 means conditions 0 and 2.
        const std::size_t rows = std::size_t{1} << table.conditions.size();
        for (std::size_t row = 0; row < rows; ++row) {
            TournamentRules r = kZeroRules;
            for (std::size_t i = 0; i < table.conditions.size(); ++i) {
                if (((row >> i) & 1) != 0) {
                    const SlotCondition &condition = table.conditions[i];
                    r.*condition.field =
                        static_cast<std::int16_t>(r.*condition.field | condition.Witness());
                }
            }
            slot[static_cast<std::size_t>(table.position)].Add(table.compose(r), r);
        }
    }
    // column feeds Slot14 but is not recorded, so a kana read back carries only WindSpeed and the
    // low bit of Cup.
    void AddSlot14(bool strong, bool cupOdd, std::int16_t column) {
        TournamentRules r = kZeroRules;
        r.WindSpeed = strong;
        r.Cup = Bit(cupOdd, 1);
        slot[14].Add(Slot14(r, column), r);
    }
};

const Inverses &SlotInverses() {
    static const Inverses inverses;
    return inverses;
}

CheckVerdict VerdictFor(const TournamentRules &rules, char16_t slot1) {
    // Unknown when slot 1 holds no kana from the table or the reading lies outside the table's
    // family, since the table then has no character to compare.
    if (slot1 == kPlaceholder || slot1 == kFallback || !IsEligible(rules)) {
        return CheckVerdict::Unknown;
    }
    return CheckCharacter(rules, FilledCheckTable()) == slot1 ? CheckVerdict::Matches
                                                              : CheckVerdict::Differs;
}

// Slots 2, 3 and 9 must hold these kana exactly, and they carry nothing.
constexpr std::array<std::pair<int, char16_t>, 3> kConstantSlots = {
    {{2, u'し'}, {3, u'あ'}, {9, u'う'}}};

}  // namespace

DecodeResult DecodePassword(std::u16string_view text, std::int16_t season) {
    const PostedText posted = ReadPosted(text);
    if (posted.fault == PostedFault::NoPasswordLine) {
        return DecodeError{0, DecodeFault::NoPasswordLine};
    }
    if (posted.fault == PostedFault::TwoPasswords) {
        return DecodeError{0, DecodeFault::TwoPasswords, posted.other.start,
                           posted.other.end - posted.other.start};
    }
    const PostedLine &line = posted.line;
    // Of a text that is not 16 characters long, what cannot be in a password
    // is the fault to name, before its length; beyond the 16th, the surplus is.
    if (line.count != static_cast<std::size_t>(kSlotCount) && line.firstForeignPosition != 0 &&
        line.firstForeignPosition <= static_cast<std::size_t>(kSlotCount)) {
        return DecodeError{static_cast<int>(line.firstForeignPosition), DecodeFault::NotInAlphabet,
                           line.firstForeign.start, line.firstForeign.length};
    }
    // A short line is faulted at the first missing slot, count + 1, pointing at the line's end, or
    // at the text's end when no character was read.
    if (line.count < static_cast<std::size_t>(kSlotCount)) {
        return DecodeError{static_cast<int>(line.count) + 1, DecodeFault::WrongLength,
                           line.count == 0 ? text.size() : line.end};
    }
    if (line.count > static_cast<std::size_t>(kSlotCount)) {
        // The fault spans the 17th character through the end of the line and is reported at
        // position 16.
        const std::size_t surplus = line.first[kSlotCount].start;
        return DecodeError{kSlotCount, DecodeFault::WrongLength, surplus, line.end - surplus};
    }
    const auto error = [&line](int position, DecodeFault fault) {
        const PostedCharacter &at = line.first[static_cast<std::size_t>(position - 1)];
        return DecodeError{position, fault, at.start, at.length};
    };
    PasswordSlots given;
    for (int position = 1; position <= kSlotCount; ++position) {
        given.Set(position, line.first[static_cast<std::size_t>(position - 1)].kana);
    }

    // Slot 1 skips the alphabet tests applied below, since it may hold を, □ or ？; only a zero
    // value fails.
    if (given[1] == 0) {
        return error(1, DecodeFault::NotInAlphabet);
    }
    const Inverses &inverses = SlotInverses();
    TournamentRules carried = kZeroRules;
    std::int16_t summerOrWinter = 0, winter = 0;
    for (int position = 2; position <= kSlotCount; ++position) {
        const char16_t c = given[position];
        if (c == kCheckOnlyKana) {
            return error(position, DecodeFault::CheckOnlyKana);
        }
        if (!IsPasswordKana(c)) {
            return error(position, DecodeFault::NotInAlphabet);
        }
        const auto constant =
            std::find_if(kConstantSlots.begin(), kConstantSlots.end(),
                         [&](const auto &slot) { return slot.first == position; });
        if (constant != kConstantSlots.end()) {
            if (c != constant->second) {
                return error(position, DecodeFault::WrongConstant);
            }
            continue;
        }
        const TournamentRules *meaning = inverses.slot[position].Find(c);
        if (meaning == nullptr) {
            return error(position, DecodeFault::NeverYielded);
        }
        // Season is told by two slots together rather than bit by bit.
        TournamentRules bits = *meaning;
        // Slot 4 gives summer-or-winter and slot 7 winter. Both are set aside and Season is
        // cleared before Carry, so their bits are never ORed together.
        if (position == 4) {
            summerOrWinter = bits.Season;
        } else if (position == 7) {
            winter = bits.Season;
        }
        bits.Season = 0;
        Carry(carried, bits);
    }

    std::array<std::int16_t, 2> seasons{};
    std::size_t seasonCount = 0;
    // Winter (3) needs both marks, and winter without slot 4's mark is faulted at 7. Slot 4's mark
    // alone means summer (1). With neither, seasons 0 and 2 both remain.
    if (winter != 0) {
        if (summerOrWinter == 0) {
            return error(7, DecodeFault::SeasonContradiction);
        }
        seasons[seasonCount++] = 3;
    } else if (summerOrWinter != 0) {
        seasons[seasonCount++] = 1;
    } else {
        seasons[seasonCount++] = 0;
        seasons[seasonCount++] = 2;
    }

    // The course-and-season rewrites decide the weather (and may settle the
    // season): keep each reading whose own password has these slots.
    DecodedPassword decoded;
    decoded.text = given.Text();
    // What the slots do not carry keeps its default.
    const TournamentRules defaults;
    // Fields no slot carries take TournamentRules' defaults, so each reading is re-encoded with
    // those values.
    for (const Rule &rule : kRules) {
        if (!rule.carried) {
            carried.*rule.field = defaults.*rule.field;
        }
    }
    for (std::size_t s = 0; s < seasonCount; ++s) {
        // At most two seasons times three weathers, so there are at most six readings, each kept
        // only if its own slots 2 to 16 equal the given ones.
        for (std::int16_t weather : {0, 1, 2}) {
            TournamentRules reading = carried;
            reading.Season = seasons[s];
            reading.Weather = weather;
            PasswordSlots slots;
            ComposeRuleSlots(reading, slots);
            bool same = true;
            for (int position = 2; position <= kSlotCount && same; ++position) {
                same = slots[position] == given[position];
            }
            if (same) {
                decoded.readings.push_back(reading);
            }
        }
    }
    // No candidate reproduces the text; the fault is reported at slot 13, which carries nothing
    // alone.
    if (decoded.readings.empty()) {
        return error(13, DecodeFault::RewriteContradiction);
    }
    // A season argument of 0 or more overrides posted.season. Readings of the named season replace
    // the rest only if any exist, so this filter never empties the list.
    const std::int16_t named = season >= 0 ? season : posted.season;
    const auto ofNamedSeason = [named](const TournamentRules &r) { return r.Season == named; };
    if (std::any_of(decoded.readings.begin(), decoded.readings.end(), ofNamedSeason)) {
        std::erase_if(decoded.readings, std::not_fn(ofNamedSeason));
    }

    // The verdict stays Matches or Differs only when every reading gives the same one; any
    // disagreement makes it Unknown.
    decoded.check = VerdictFor(decoded.readings.front(), given[1]);
    for (const TournamentRules &reading : decoded.readings) {
        if (VerdictFor(reading, given[1]) != decoded.check) {
            decoded.check = CheckVerdict::Unknown;
        }
    }
    return decoded;
}

// The sorted, distinct values of the field across all readings; exactly one value means the field
// is settled.
std::vector<std::int16_t> PossibleValues(const DecodedPassword &decoded,
                                         std::int16_t TournamentRules::*field) {
    std::vector<std::int16_t> values;
    for (const TournamentRules &reading : decoded.readings) {
        values.push_back(reading.*field);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace pinword
