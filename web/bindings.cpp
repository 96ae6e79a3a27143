// The engine as the web page calls it: plain functions over buffers in the
// module's memory, so that the page needs no glue code.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <variant>

#include "engine/password_engine.h"
#include "engine/read_back.h"
#include "engine/rules.h"

namespace {

constexpr int kFieldCount = static_cast<int>(std::size(pinword::kRuleFields));

std::int16_t rules[kFieldCount];
std::u16string input;
pinword::ReadBackResult lastRead;
std::u16string password;

pinword::TournamentRules RulesFromBuffer() {
    pinword::TournamentRules read;
    for (int i = 0; i < kFieldCount; ++i) {
        read.*pinword::kRuleFields[i].member = rules[i];
    }
    return read;
}

void RulesToBuffer(const pinword::TournamentRules &read) {
    for (int i = 0; i < kFieldCount; ++i) {
        rules[i] = read.*pinword::kRuleFields[i].member;
    }
}

// The texts of the last read, by the numbers the page asks for.
enum Part { kReadText = 0, kWarning = 1, kInformation = 2, kFaultMessage = 3 };

const std::u16string *PartText(int part) {
    if (const auto *fault = std::get_if<pinword::ReadBackFault>(&lastRead)) {
        return part == kFaultMessage ? &fault->message : nullptr;
    }
    const auto &read = std::get<pinword::ReadBackRules>(lastRead);
    switch (part) {
        case kReadText:
            return &read.readText;
        case kWarning:
            return &read.warning;
        case kInformation:
            return &read.information;
        default:
            return nullptr;
    }
}

}  // namespace

extern "C" {

// The rules, one 16-bit field each in the record's order.
EMSCRIPTEN_KEEPALIVE std::int16_t *pinword_rules() { return rules; }

// Composes the password of the rules; returns its length.
EMSCRIPTEN_KEEPALIVE int pinword_compose() {
    password = pinword::PasswordFor(RulesFromBuffer());
    return static_cast<int>(password.size());
}

EMSCRIPTEN_KEEPALIVE const char16_t *pinword_password() { return password.data(); }

// Room for a text of this many UTF-16 units to read back.
EMSCRIPTEN_KEEPALIVE char16_t *pinword_input(int length) {
    input.assign(static_cast<std::size_t>(length), u'\0');
    return input.data();
}

// Reads the input back. Returns -1 for a faulty password; otherwise the check
// verdict (0 matches, 1 differs, 2 unknown), with the rules in pinword_rules().
EMSCRIPTEN_KEEPALIVE int pinword_read() {
    lastRead = pinword::ReadBack(input);
    if (std::holds_alternative<pinword::ReadBackFault>(lastRead)) {
        return -1;
    }
    const auto &read = std::get<pinword::ReadBackRules>(lastRead);
    RulesToBuffer(read.rules);
    return static_cast<int>(read.check);
}

EMSCRIPTEN_KEEPALIVE const char16_t *pinword_read_text(int part) {
    const std::u16string *text = PartText(part);
    return text != nullptr ? text->data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int pinword_read_text_length(int part) {
    const std::u16string *text = PartText(part);
    return text != nullptr ? static_cast<int>(text->size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int pinword_fault_selection_start() {
    const auto *fault = std::get_if<pinword::ReadBackFault>(&lastRead);
    return fault != nullptr ? static_cast<int>(fault->selectionStart) : 0;
}

EMSCRIPTEN_KEEPALIVE int pinword_fault_selection_length() {
    const auto *fault = std::get_if<pinword::ReadBackFault>(&lastRead);
    return fault != nullptr ? static_cast<int>(fault->selectionLength) : 0;
}
}
