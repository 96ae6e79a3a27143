/*
 * Implements the Tournament value. Each With… method copies the current value, changes one part
 * and returns the copy, so a caller replaces its tournament instead of changing it in place. Read
 * and OpenLink turn the box's text or a link fragment into a ReadBackResult, and Taking turns that
 * into new rules and box text. WithRules settles typed list texts and recomposes the password
 * while keeping the box's check character. ReadyToHandOver chains these steps before a door hands
 * over, and the remaining accessors pass rules_, box_ and pageAddress_ to the free functions of
 * tournament.h.
 */
#include "tournament_state.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "alphabet.h"
#include "password_engine.h"
#include "texts.h"

namespace pinword {

Tournament Tournament::Loaded(std::u16string_view pageAddress) {
    Tournament loaded;
    // Only the box gets a starting text; rules_ stay as TournamentRules is default-constructed,
    // and boxTyped_ stays false, so the box needs no reading at start-up.
    loaded.box_ = kInitialPassword;
    loaded.pageAddress_ = pageAddress;
    return loaded;
}

Tournament Tournament::WithBox(std::u16string_view text) const {
    Tournament next = *this;
    next.box_ = text;
    next.boxTyped_ = true;
    return next;
}

Tournament Tournament::WithTyped(std::size_t rule, std::u16string_view text) const {
    Tournament next = *this;
    next.typed_[rule] = std::u16string(text);
    // The list holds no item until a later WithRules matches the typed text to one, and
    // FirstUnchosenList reports it meanwhile; box_ is not recomposed here.
    next.rules_.*kRules[rule].field = -1;
    return next;
}

Tournament Tournament::WithRules(const TournamentRules &rules) const {
    Tournament next = *this;
    next.rules_ = rules;
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        std::optional<std::u16string> &typed = next.typed_[i];
        std::int16_t &index = next.rules_.*kRules[i].field;
        // A typed text is dropped where the incoming rules already choose an item for that list.
        // Otherwise it must equal an item exactly: text equal to items[2] sets the index to 2 and
        // clears the text, while text matching no item keeps both -1 and the text.
        if (!typed || index >= 0) {
            typed.reset();
            continue;
        }
        const auto items = kRules[i].items;
        const auto item = std::find(items.begin(), items.end(), *typed);
        if (item != items.end()) {
            index = static_cast<std::int16_t>(item - items.begin());
            typed.reset();
        }
    }
    // The old box_ is passed so that its check character can survive the recomposition; boxTyped_
    // is cleared because the box now shows the rules.
    next.box_ = KeepCheckCharacter(PasswordFor(next.rules_), box_);
    next.boxTyped_ = false;
    return next;
}

Tournament Tournament::WithPageAddress(std::u16string_view address) const {
    Tournament next = *this;
    next.pageAddress_ = address;
    return next;
}

// What was read becomes the rules and the box's text; a broken link shows the
// defaults, as its message says.
Tournament Tournament::Taking(ReadBackResult &read) const {
    auto *found = std::get_if<ReadBackRules>(&read);
    if (found == nullptr) {
        return *this;
    }
    Tournament next = WithRules(found->rules);
    // A check character the player has from the game stays, even where
    // these rules would show □.
    if (found->check != CheckVerdict::Unknown) {
        // read is changed through the reference, so the caller's ReadBackResult also carries the
        // recomposed text.
        found->readText = PasswordFor(found->rules);
    }
    // This overrides the text WithRules composed, while boxTyped_ stays false from WithRules.
    next.box_ = found->readText;
    return next;
}

Opened Tournament::Read() const {
    // A link anywhere in the box is opened in preference to reading the box as a password.
    if (const auto fragment = LinkFragmentIn(box_)) {
        return *OpenLink(*fragment);
    }
    ReadBackResult read = ReadBack(box_);
    Tournament next = Taking(read);
    return {std::move(next), std::move(read)};
}

std::optional<Opened> Tournament::OpenLink(std::u16string_view fragment) const {
    std::optional<ReadBackResult> read = ReadLink(fragment);
    if (!read) {
        return std::nullopt;
    }
    if (std::holds_alternative<ReadBackFault>(*read)) {
        // Unlike a fault in Read, which Taking returns unchanged, a faulty link resets the rules
        // to TournamentRules{} and marks the result showsDefaults.
        return Opened{WithRules(TournamentRules{}), std::move(*read), true};
    }
    Tournament next = Taking(*read);
    return Opened{std::move(next), std::move(*read)};
}

std::optional<UnchosenList> Tournament::FirstUnchosenList() const {
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const Rule &rule = kRules[i];
        // Only List rules count, and the earliest in kRules order is reported, so focus goes to
        // the first unchosen list.
        if (rule.kind == RuleKind::List && rules_.*rule.field < 0) {
            return UnchosenList{i, texts::NoItemChosen(rule.caption)};
        }
    }
    return std::nullopt;
}

Readied Tournament::ReadyToHandOver() const {
    if (BoxNeedsReading()) {
        Opened read = Read();
        // unchosen is left empty on this path, so Ready depends only on whether the read produced
        // rules.
        Tournament next = read.tournament;
        return {std::move(next), std::nullopt, std::move(read)};
    }
    // As a rule event takes them: a typed item's text chooses that item. A
    // list holding none stops the hand-over and changes nothing, as typing
    // into a list recomposes nothing by itself.
    Tournament next = WithRules(rules_);
    if (std::optional<UnchosenList> unchosen = next.FirstUnchosenList()) {
        // *this is returned instead of next, so even lists whose typed text did match an item stay
        // as they were.
        return {*this, std::move(unchosen), std::nullopt};
    }
    return {std::move(next), std::nullopt, std::nullopt};
}

// A box that only lags behind a list typed into needs no reading: the rules
// are recomposed instead.
bool Tournament::BoxNeedsReading() const {
    // The comparison uses the rules as WithRules would settle them, so a list typed into with an
    // exact item does not by itself count as a difference.
    return boxTyped_ && pinword::BoxNeedsReading(WithRules(rules_).rules_, box_);
}

std::u16string Tournament::Shown() const { return ShownPassword(rules_, box_); }

std::u16string Tournament::Announcement() const {
    return pinword::Announcement(rules_, box_, pageAddress_);
}

std::u16string Tournament::Link() const { return TournamentLink(rules_, box_, pageAddress_); }

std::u16string Tournament::LinkFragment() const { return pinword::LinkFragment(rules_, box_); }

std::optional<QrCode> Tournament::Code() const {
    return TournamentQrCode(rules_, box_, pageAddress_);
}

std::u16string_view Tournament::CodeCarries() const {
    // Link is empty exactly where TournamentLink rejects the page address, the same case in which
    // the QR code carries the announcement.
    return Link().empty() ? texts::kQrCarriesAnnouncement : texts::kQrCarriesLink;
}

std::optional<Card> Tournament::Picture() const {
    return TournamentCard(rules_, box_, pageAddress_);
}

std::u16string Tournament::CardFileName() const {
    std::u16string name = u"pinword-";
    for (char16_t c : Shown()) {
        // Separators are dropped, so the name holds only the password's characters.
        if (c != kSeparator) {
            name += c;
        }
    }
    return name + u".png";
}

std::vector<RuleLine> Tournament::Lines() const {
    const std::u16string shown = Shown();
    return RuleLines(rules_, SeasonIsOpen(shown));
}

}  // namespace pinword
