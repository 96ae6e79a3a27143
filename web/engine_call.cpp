/*
 * Turns one JSON request from the page into a new tournament value and a JSON answer. Call parses
 * the request with the json reader and lets Apply carry out the event, if there is one, on the
 * current tournament, writing the event's own members into a separate Writer. It then writes the
 * view of the resulting tournament, those members, and each asked question through Ask. Writer
 * builds the answer text in order and places commas itself, so callers only name keys and values.
 * Any refusal returns the tournament passed in, untouched, with an answer that holds only "error".
 */
#include "web/engine_call.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/alphabet.h"
#include "engine/qr_code.h"
#include "engine/rule_lists.h"
#include "engine/spoken.h"
#include "engine/tournament.h"
#include "web/json.h"

namespace pinword::web {

namespace {

using json::Value;

// Door names as the page sends them in a "ready" request; DoorNamed searches this list in order,
// so a name not listed here gets the request refused.
constexpr std::array<std::pair<std::u16string_view, Door>, 10> kDoors = {{
    {u"PassCopy", Door::PassCopy},
    {u"Copy", Door::Copy},
    {u"Announce", Door::Announce},
    {u"CopyLink", Door::CopyLink},
    {u"Big", Door::Big},
    {u"Qr", Door::Qr},
    {u"CopyImage", Door::CopyImage},
    {u"SaveImage", Door::SaveImage},
    {u"Share", Door::Share},
    {u"Print", Door::Print},
}};

// An answer as it is written: members, each after a comma where one came
// before, in objects and arrays opened and closed in turn.
class Writer {
public:
    // Opening a container counts as a value, so it gets a comma after an earlier member but none
    // after a key or another opening bracket.
    Writer &Open(char16_t bracket) {
        Comma();
        out_ += bracket;
        return *this;
    }
    // No comma here: a closing bracket always follows the last member.
    Writer &Close(char16_t bracket) {
        out_ += bracket;
        return *this;
    }
    // A member's key; its value follows.
    Writer &Key(std::u16string_view key) {
        Comma();
        json::AppendQuoted(out_, key);
        out_ += u':';
        return *this;
    }
    Writer &Text(std::u16string_view text) {
        Comma();
        json::AppendQuoted(out_, text);
        return *this;
    }
    Writer &Number(long long value) {
        Comma();
        if (value < 0) {
            out_ += u'-';
        }
        // Digits are inserted one by one at this same position, after any minus sign, so the
        // lowest digit ends up last: for -305 the minus is appended, then 5, then 0 before it,
        // then 3, giving "-305".
        const std::size_t first = out_.size();
        // Negating in unsigned arithmetic keeps the smallest long long in range, where negating it
        // as a signed value would not.
        auto rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                              : static_cast<unsigned long long>(value);
        // A do-while, so that zero still writes one digit.
        do {
            out_.insert(out_.begin() + static_cast<std::ptrdiff_t>(first),
                        static_cast<char16_t>(u'0' + rest % 10));
            rest /= 10;
        } while (rest != 0);
        return *this;
    }
    Writer &Literal(std::u16string_view word) {
        Comma();
        out_ += word;
        return *this;
    }
    Writer &Bool(bool value) { return Literal(value ? u"true" : u"false"); }
    // Members another writer wrote, if any.
    Writer &Members(std::u16string_view members) {
        // The other writer's text begins with a key and no comma; Literal adds the comma that
        // joins it to this writer's text. An empty text adds nothing, so no stray comma appears.
        return members.empty() ? *this : Literal(members);
    }
    // 0xRRGGBB as "#rrggbb", as the page's canvas and SVG take colours.
    Writer &Colour(unsigned rgb) {
        static constexpr char16_t kHex[] = u"0123456789abcdef";
        std::u16string colour = u"#";
        // Six nibbles from bit 20 down to bit 0; bits above the lowest 24 are dropped, and
        // 0x1A2B3C gives "#1a2b3c".
        for (int shift = 20; shift >= 0; shift -= 4) {
            colour += kHex[(rgb >> shift) & 0xF];
        }
        return Text(colour);
    }

    // Moves the text out, so the writer should not be used afterwards.
    std::u16string Done() { return std::move(out_); }

private:
    void Comma() {
        // A comma is needed unless the writer is empty or its last character opens a container or
        // ends a key; a string value always ends in its closing quote, so colons inside it never
        // count.
        if (!out_.empty() && out_.back() != u'{' && out_.back() != u'[' && out_.back() != u':') {
            out_ += u',';
        }
    }

    std::u16string out_;
};

// Null when the key is absent, the request is no object, or the member is no string; the pointer
// refers into the parsed request and lives only as long as it does.
const std::u16string *StringMember(const Value &request, std::u16string_view key) {
    const Value *member = request.Find(key);
    return member != nullptr && member->kind == Value::Kind::String ? &member->string : nullptr;
}

// The array must hold exactly one integer per rule field, in kRuleFields order, each within the
// int16_t range; a single bad item refuses the whole list, so 40000 or 2.5 anywhere gives nullopt.
std::optional<TournamentRules> RulesOf(const Value &request) {
    const Value *list = request.Find(u"rules");
    if (list == nullptr || list->kind != Value::Kind::Array ||
        list->items.size() != kRuleFields.size()) {
        return std::nullopt;
    }
    TournamentRules rules;
    for (std::size_t i = 0; i < kRuleFields.size(); ++i) {
        const std::optional<std::int64_t> value = list->items[i].Integer();
        if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
            *value > std::numeric_limits<std::int16_t>::max()) {
            return std::nullopt;
        }
        // Each field is set through its member pointer, so the order of kRuleFields alone decides
        // which array position feeds which rule.
        rules.*kRuleFields[i].member = static_cast<std::int16_t>(*value);
    }
    return rules;
}

// A null name, as StringMember gives for a missing or non-string "door", matches nothing.
std::optional<Door> DoorNamed(const std::u16string *name) {
    for (const auto &[known, door] : kDoors) {
        if (name != nullptr && known == *name) {
            return door;
        }
    }
    return std::nullopt;
}

void WriteView(Writer &out, const Tournament &tournament) {
    // Rules are written in the same kRuleFields order that RulesOf reads them in, so the page can
    // send back the array it was given.
    out.Key(u"view").Open(u'{').Key(u"rules").Open(u'[');
    for (const RuleField &field : kRuleFields) {
        out.Number(tournament.Rules().*field.member);
    }
    out.Close(u']').Key(u"box").Text(tournament.Box()).Key(u"shown").Text(tournament.Shown());
    out.Key(u"fragment").Text(tournament.LinkFragment()).Close(u'}');
}

// A read's outcome: a fault, with what to select in the box (a broken link
// shows the defaults instead), or what to say and show. Null where nothing
// was opened: the address held no tournament.
void WriteRead(Writer &out, const Opened *opened) {
    out.Key(u"read");
    if (opened == nullptr) {
        out.Literal(u"null");
        return;
    }
    out.Open(u'{');
    // The read holds either a fault or the rules read back; a fault's end is written as start plus
    // length, so start 3 and length 2 give end 5.
    if (const auto *fault = std::get_if<ReadBackFault>(&opened->read)) {
        const auto start = static_cast<long long>(fault->selectionStart);
        out.Key(u"fault").Text(fault->message).Key(u"start").Number(start);
        out.Key(u"end").Number(start + static_cast<long long>(fault->selectionLength));
        out.Key(u"showsDefaults").Bool(opened->showsDefaults);
    } else {
        const auto &rules = std::get<ReadBackRules>(opened->read);
        out.Key(u"said").Text(rules.said).Key(u"warning").Text(rules.warning);
        out.Key(u"information").Text(rules.information);
    }
    out.Close(u'}');
}

void WriteCode(Writer &out, const QrCode &code) {
    // Each byte of the path becomes one UTF-16 unit as it stands, with no decoding.
    const std::string path = QrPath(code);
    out.Open(u'{').Key(u"modules").Number(code.Size());
    out.Key(u"path").Text(std::u16string(path.begin(), path.end()));
    out.Key(u"light").Colour(Card::kQrLight).Key(u"dark").Colour(Card::kQrDark).Close(u'}');
}

// The card as the page draws it: its texts where the engine placed them, and
// its own code in its square.
void WriteCard(Writer &out, const Card &card) {
    out.Open(u'{').Key(u"width").Number(Card::kWidth).Key(u"height").Number(Card::kHeight);
    out.Key(u"background").Colour(Card::kBackground).Key(u"ink").Colour(Card::kInk);
    out.Key(u"smallest").Number(Card::kSmallestText).Key(u"texts").Open(u'[');
    for (const CardText &line : card.texts) {
        out.Open(u'{').Key(u"text").Text(line.text).Key(u"x").Number(line.left);
        out.Key(u"y").Number(line.top).Key(u"width").Number(line.width);
        out.Key(u"size").Number(line.size).Close(u'}');
    }
    out.Close(u']').Key(u"qr").Open(u'{').Key(u"left").Number(card.qrLeft);
    out.Key(u"top").Number(card.qrTop).Key(u"size").Number(card.qrSize).Key(u"code");
    // The code is nested inside the "qr" object, after its place and size on the card.
    WriteCode(out, card.qrCode);
    out.Close(u'}').Close(u'}');
}

// A question of the tournament, answered under its own name.
bool Ask(Writer &out, const Tournament &tournament, std::u16string_view question) {
    // The key is written before the question is known; an unknown question returns false and Call
    // then drops the whole answer, so the dangling key never reaches the page.
    out.Key(question);
    if (question == u"announcement") {
        out.Text(tournament.Announcement());
    } else if (question == u"announcementWithoutLink") {
        out.Text(tournament.WithPageAddress({}).Announcement());
    } else if (question == u"link") {
        out.Text(tournament.Link());
    } else if (question == u"qr") {
        if (const std::optional<QrCode> code = tournament.Code()) {
            WriteCode(out, *code);
        } else {
            out.Literal(u"null");
        }
    } else if (question == u"carries") {
        out.Text(tournament.CodeCarries());
    } else if (question == u"card") {
        if (const std::optional<Card> card = tournament.Picture()) {
            WriteCard(out, *card);
        } else {
            out.Literal(u"null");
        }
    } else if (question == u"fileName") {
        out.Text(tournament.CardFileName());
    } else if (question == u"spoken") {
        // What a voice is given for each kana and each group of the password.
        std::u16string kana = tournament.Shown();
        // Separators are removed so that positions count kana only. Groups are then taken four at
        // a time, and the last one is shorter where the count is no multiple of four: ten kana
        // give groups starting at 0, 4 and 8, the last of two.
        std::erase(kana, kSeparator);
        out.Open(u'{').Key(u"kana").Open(u'[');
        for (std::size_t i = 0; i < kana.size(); ++i) {
            out.Text(Spoken(std::u16string_view(kana).substr(i, 1)));
        }
        out.Close(u']').Key(u"groups").Open(u'[');
        for (std::size_t i = 0; i < kana.size(); i += 4) {
            out.Text(Spoken(std::u16string_view(kana).substr(i, 4)));
        }
        out.Close(u']').Close(u'}');
    } else if (question == u"lines") {
        out.Open(u'[');
        for (const RuleLine &line : tournament.Lines()) {
            out.Text(line.Joined());
        }
        out.Close(u']');
    } else {
        return false;
    }
    return true;
}

// The event's new tournament, its own members written after the view;
// nothing where the request names no event it can take.
std::optional<Tournament> Apply(Writer &out, const Tournament &current, const Value &request) {
    // With no event the tournament stays as it is, so a request may hold questions only.
    const Value *event = request.Find(u"event");
    if (event == nullptr) {
        return current;
    }
    // A non-string event becomes an empty name, which matches no case below and so is refused at
    // the end.
    const std::u16string_view name =
        event->kind == Value::Kind::String ? std::u16string_view(event->string) : u"";
    if (name == u"start") {
        const std::u16string *address = StringMember(request, u"address");
        return address ? std::optional(Tournament::Loaded(*address)) : std::nullopt;
    }
    if (name == u"rules") {
        const std::optional<TournamentRules> rules = RulesOf(request);
        return rules ? std::optional(current.WithRules(*rules)) : std::nullopt;
    }
    if (name == u"reset") {
        // Only rules that change recompose, as each control's own event would.
        const TournamentRules defaults{};
        return current.Rules() == defaults ? current : current.WithRules(defaults);
    }
    if (name == u"box") {
        const std::u16string *text = StringMember(request, u"text");
        return text ? std::optional(current.WithBox(*text)) : std::nullopt;
    }
    if (name == u"read") {
        // A read always writes "read", and its tournament replaces the current one whatever the
        // outcome.
        Opened read = current.Read();
        WriteRead(out, &read);
        return std::move(read.tournament);
    }
    if (name == u"open") {
        const std::u16string *fragment = StringMember(request, u"fragment");
        if (fragment == nullptr) {
            return std::nullopt;
        }
        // With no tournament opened, "read" is written as null and the current tournament is kept
        // rather than the request refused.
        std::optional<Opened> opened = current.OpenLink(*fragment);
        WriteRead(out, opened ? &*opened : nullptr);
        return opened ? std::move(opened->tournament) : current;
    }
    if (name == u"ready") {
        const std::optional<Door> door = DoorNamed(StringMember(request, u"door"));
        if (!door) {
            return std::nullopt;
        }
        // Doors that do not read the box first are always ready and change nothing.
        if (!ReadsBoxFirst(*door)) {
            out.Key(u"ready").Bool(true);
            return current;
        }
        // Otherwise the box is read; "read" and "unchosen" appear only where the result holds
        // them.
        Readied readied = current.ReadyToHandOver();
        out.Key(u"ready").Bool(readied.Ready());
        if (readied.read) {
            WriteRead(out, &*readied.read);
        }
        if (readied.unchosen) {
            out.Key(u"unchosen").Text(readied.unchosen->message);
        }
        return std::move(readied.tournament);
    }
    return std::nullopt;
}

// The tournament returned is the one given, so a refused request changes nothing on the page's
// side.
Reply Refused(const Tournament &current, std::u16string_view why) {
    Writer out;
    out.Open(u'{').Key(u"error").Text(why).Close(u'}');
    return {current, out.Done()};
}

}  // namespace

Reply Call(const Tournament &current, std::u16string_view request) {
    const std::optional<Value> parsed = json::Parse(request);
    // Anything but an object is refused before any event runs.
    if (!parsed || parsed->kind != Value::Kind::Object) {
        return Refused(current, u"the request is no JSON object");
    }
    const Value *ask = parsed->Find(u"ask");
    // An absent "ask" is allowed; one of any kind other than an array is not.
    if (ask != nullptr && ask->kind != Value::Kind::Array) {
        return Refused(current, u"ask is no list");
    }
    // The event's members go into a writer of their own because they must follow "view", which can
    // be written only after the event has produced the new tournament.
    Writer own;
    std::optional<Tournament> next = Apply(own, current, *parsed);
    if (!next) {
        return Refused(current, u"unknown event, or one without what it needs");
    }
    Writer out;
    out.Open(u'{');
    WriteView(out, *next);
    out.Members(own.Done());
    const std::vector<Value> none;
    // Without an "ask" member the loop runs over an empty list.
    for (const Value &question : ask != nullptr ? ask->items : none) {
        // A non-string or unknown question refuses the whole request and returns the tournament
        // given, so the event's change is dropped as well.
        if (question.kind != Value::Kind::String || !Ask(out, *next, question.string)) {
            return Refused(current, u"unknown question");
        }
    }
    // Only here is the new tournament handed back, together with the closed answer.
    return {std::move(*next), out.Close(u'}').Done()};
}

}  // namespace pinword::web
