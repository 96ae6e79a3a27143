// The engine as the web page calls it: plain functions over buffers in the
// module's memory, so that the page needs no glue code.
#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/read_back.h"
#include "engine/rules.h"
#include "engine/session.h"
#include "engine/tournament.h"
#include "engine/utf8.h"
#include "web/bridge.h"

namespace {

constexpr int kFieldCount = static_cast<int>(std::size(pinword::kRuleFields));

std::int16_t rules[kFieldCount];
// The texts the page hands over, at bridge::kBox and bridge::kAddress.
std::array<std::u16string, 2> inputs;
pinword::ReadBackResult lastRead;
std::u16string password;
std::u16string output;

const std::u16string &Box() { return inputs[pinword::bridge::kBox]; }
const std::u16string &Address() { return inputs[pinword::bridge::kAddress]; }

pinword::TournamentRules RulesFromBuffer();

// The page's session, given what the page's controls, box and address hold
// now: the page keeps them, the session answers.
pinword::Session &Synced() {
    static pinword::Session session = [] {
        pinword::Session loaded;
        loaded.Load();
        return loaded;
    }();
    session.SetRules(RulesFromBuffer());
    session.SetBox(Box());
    session.SetPageAddress(Address());
    return session;
}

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
const std::u16string *PartText(int part) {
    namespace bridge = pinword::bridge;
    if (const auto *fault = std::get_if<pinword::ReadBackFault>(&lastRead)) {
        return part == bridge::kFaultMessage ? &fault->message : nullptr;
    }
    const auto &read = std::get<pinword::ReadBackRules>(lastRead);
    switch (part) {
        case bridge::kReadText:
            return &read.readText;
        case bridge::kWarning:
            return &read.warning;
        case bridge::kInformation:
            return &read.information;
        case bridge::kSaid:
            return &read.said;
        default:
            return nullptr;
    }
}

// What a read answers: bridge::kFaulty for a fault; otherwise the check
// verdict, with the rules in pinword_rules().
int Answer(pinword::ReadBackResult read) {
    lastRead = std::move(read);
    if (std::holds_alternative<pinword::ReadBackFault>(lastRead)) {
        return pinword::bridge::kFaulty;
    }
    const auto &rules = std::get<pinword::ReadBackRules>(lastRead);
    RulesToBuffer(rules.rules);
    return static_cast<int>(rules.check);
}

// A text as a JSON string: quotes, backslashes and control characters escaped.
std::u16string JsonString(std::u16string_view text) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string json = u"\"";
    for (char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            json += u'\\';
            json += c;
        } else if (c < 0x20) {
            json += u"\\u00";
            json += kHex[c >> 4];
            json += kHex[c & 0xF];
        } else {
            json += c;
        }
    }
    return json + u"\"";
}

// 0xRRGGBB as "#rrggbb".
std::u16string Colour(unsigned rgb) {
    static constexpr char16_t kHex[] = u"0123456789abcdef";
    std::u16string colour = u"#";
    for (int shift = 20; shift >= 0; shift -= 4) {
        colour += kHex[(rgb >> shift) & 0xF];
    }
    return colour;
}

int Output(std::u16string text) {
    output = std::move(text);
    return static_cast<int>(output.size());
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

// Room for input text `which` of this many UTF-16 units. The memory may grow.
EMSCRIPTEN_KEEPALIVE char16_t *pinword_input(int which, int length) {
    std::u16string &input = inputs[which == pinword::bridge::kAddress ? pinword::bridge::kAddress
                                                                      : pinword::bridge::kBox];
    input.assign(static_cast<std::size_t>(length), u'\0');
    input.shrink_to_fit();
    return input.data();
}

// Reads the password box back (see Answer).
EMSCRIPTEN_KEEPALIVE int pinword_read() { return Answer(Synced().Read()); }

// Reads the address's fragment: bridge::kNoTournament where it carries no
// tournament, else as pinword_read; a broken link is a fault.
EMSCRIPTEN_KEEPALIVE int pinword_read_link() {
    std::optional<pinword::ReadBackResult> read = Synced().OpenLink(Address());
    return read ? Answer(std::move(*read)) : pinword::bridge::kNoTournament;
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

// Texts for the rules and the box (input 0), in pinword_output(); each
// returns the length.
EMSCRIPTEN_KEEPALIVE int pinword_shown() { return Output(Synced().Shown()); }

// 1 where the box (input 0) holds other text than the rules show, and so
// is read before anything is handed over; else 0.
EMSCRIPTEN_KEEPALIVE int pinword_unread() {
    Output({});
    return Synced().BoxNeedsReading() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pinword_link() { return Output(Synced().LinkFragment()); }

// With the page's own address (input 1), or none.
EMSCRIPTEN_KEEPALIVE int pinword_announce() { return Output(Synced().Announcement()); }

// The QR code of the tournament, with the page's address (input 1), as SVG
// path data in module units in pinword_output(); returns the modules across
// (quiet zone included), or 0 where the link is too long for a code.
EMSCRIPTEN_KEEPALIVE int pinword_qr() {
    const std::optional<pinword::QrCode> code = Synced().Code();
    if (!code) {
        return 0;
    }
    const std::string path = pinword::QrPath(*code);
    Output(std::u16string(path.begin(), path.end()));
    return code->Size();
}

// The picture's file name, in pinword_output(); returns the length.
EMSCRIPTEN_KEEPALIVE int pinword_card_file_name() { return Output(Synced().CardFileName()); }

// In words, what the QR code carries, in pinword_output(); returns the length.
EMSCRIPTEN_KEEPALIVE int pinword_qr_carries() {
    return Output(std::u16string(Synced().CodeCarries()));
}

// The tournament's card, with the page's address (input 1), as JSON in
// pinword_output(): its size, colours and smallest text size, the code's
// square and each text with its place. Returns the length, or -1 where the
// tournament has no QR code and so no picture.
EMSCRIPTEN_KEEPALIVE int pinword_card() {
    const std::optional<pinword::Card> made = Synced().Picture();
    if (!made) {
        Output({});
        return -1;
    }
    const pinword::Card &card = *made;
    using pinword::Decimal16;
    std::u16string json = u"{\"width\":" + Decimal16(pinword::Card::kWidth) + u",\"height\":" +
                          Decimal16(pinword::Card::kHeight) + u",\"background\":\"" +
                          Colour(pinword::Card::kBackground) + u"\",\"ink\":\"" +
                          Colour(pinword::Card::kInk) + u"\",\"smallest\":" +
                          Decimal16(pinword::Card::kSmallestText) + u",\"qr\":{\"left\":" +
                          Decimal16(card.qrLeft) + u",\"top\":" + Decimal16(card.qrTop) +
                          u",\"size\":" + Decimal16(card.qrSize) + u"},\"texts\":[";
    for (const pinword::CardText &line : card.texts) {
        json += json.back() == u'[' ? u"" : u",";
        json += u"{\"text\":" + JsonString(line.text) + u",\"x\":" + Decimal16(line.left) +
                u",\"y\":" + Decimal16(line.top) + u",\"width\":" + Decimal16(line.width) +
                u",\"size\":" + Decimal16(line.size) + u"}";
    }
    json += u"]}";
    return Output(std::move(json));
}

EMSCRIPTEN_KEEPALIVE const char16_t *pinword_output() { return output.data(); }

EMSCRIPTEN_KEEPALIVE int pinword_output_length() { return static_cast<int>(output.size()); }
}
