/*
 * Holds one tournament's rules and box text, and sends every front-end request through the
 * tournament and read-back functions. Load must run before Compose or Read, because it sets up the
 * engine's initial slots and check table and gives the box its first text. Compose and Take are
 * the members that change rules_ and box_ together. Every hand-over getter is const and rebuilds
 * its text from rules_, box_ and pageAddress_ on each call, so it always reflects the latest Set
 * calls.
 */
#include "session.h"

#include <variant>

#include "alphabet.h"
#include "texts.h"

namespace pinword {

Session::Session(std::u16string_view pageAddress) : pageAddress_(pageAddress) {}

void Session::Load() {
    engine_.GiveInitialSlots();
    engine_.FillCheckTable();
    box_ = kInitialPassword;
}

const std::u16string &Session::Compose(const TournamentRules &rules) {
    rules_ = rules;
    // KeepCheckCharacter copies the box's first character onto the new password when the rest of
    // the decoded box still matches it. A check character the player already took from the game
    // therefore survives a rule change that leaves slots 2 to 16 alone.
    box_ = KeepCheckCharacter(std::u16string(engine_.ComposePassword(rules)), box_);
    return box_;
}

bool Session::BoxNeedsReading() const { return pinword::BoxNeedsReading(rules_, box_); }

// Read goes through Take, so a fault variant is returned as it is and leaves rules_ and box_
// untouched.
ReadBackResult Session::Read() { return Take(ReadBack(box_)); }

std::optional<ReadBackResult> Session::OpenLink(std::u16string_view fragment) {
    std::optional<ReadBackResult> read = ReadLink(fragment);
    if (!read) {
        return std::nullopt;
    }
    return Take(std::move(*read));
}

// What was read becomes the rules and the box's text.
ReadBackResult Session::Take(ReadBackResult read) {
    if (auto *found = std::get_if<ReadBackRules>(&read)) {
        rules_ = found->rules;
        // A check character the player has from the game stays, even where
        // these rules would show □.
        if (found->check != CheckVerdict::Unknown) {
            // Where the verdict is not Unknown, readText is replaced by the engine's own password
            // for the rules read, and that is what the box then shows.
            found->readText = std::u16string(engine_.ComposePassword(rules_));
        }
        box_ = found->readText;
    }
    return read;
}

std::u16string Session::Shown() const { return ShownPassword(rules_, box_); }

std::u16string Session::Announcement() const {
    return pinword::Announcement(rules_, box_, pageAddress_);
}

std::u16string Session::Link() const { return TournamentLink(rules_, box_, pageAddress_); }

std::u16string Session::LinkFragment() const { return pinword::LinkFragment(rules_, box_); }

std::optional<QrCode> Session::Code() const { return TournamentQrCode(rules_, box_, pageAddress_); }

std::u16string_view Session::CodeCarries() const {
    // An empty link means the page address is missing or unusable. In that case QrText puts the
    // announcement into the code instead, and this text says so.
    return Link().empty() ? texts::kQrCarriesAnnouncement : texts::kQrCarriesLink;
}

std::optional<Card> Session::Picture() const { return TournamentCard(rules_, box_, pageAddress_); }

std::u16string Session::CardFileName() const {
    std::u16string name = u"pinword-";
    // Separators are dropped, so the file name holds only the password's own characters before
    // ".png".
    for (char16_t c : Shown()) {
        if (c != kSeparator) {
            name += c;
        }
    }
    return name + u".png";
}

}  // namespace pinword
