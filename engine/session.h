#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "password_engine.h"
#include "qr_code.h"
#include "read_back.h"
#include "rules.h"
#include "tournament.h"

namespace pinword {

// One tournament as a front end holds it: the rules its controls show and
// the text its box holds. Every door asks it what to show and what to hand
// over, so that the window and the page decide nothing of their own.
class Session {
public:
    explicit Session(std::u16string_view pageAddress = {});

    // The load step: the initial slots, the check table, and the box's
    // initial text (what the default rules compose).
    void Load();

    // A rule changed: the password composed, with a check character kept
    // from the box while slots 2 to 16 stay; the box now shows it.
    const std::u16string &Compose(const TournamentRules &rules);

    // What the controls and the box hold now (a front end that keeps them
    // itself hands them over before it asks).
    void SetRules(const TournamentRules &rules) { rules_ = rules; }
    void SetBox(std::u16string_view text) { box_ = text; }
    void SetPageAddress(std::u16string_view address) { pageAddress_ = address; }

    const TournamentRules &Rules() const { return rules_; }
    const std::u16string &Box() const { return box_; }

    // Whether the box holds other text than the rules show (an unread paste,
    // a list typed into): every hand-over reads it first.
    bool BoxNeedsReading() const;

    // Reads the box as Enter does. On success the rules are those read and
    // the box shows the text to show; on a fault nothing changes.
    ReadBackResult Read();

    // Opens a page address's fragment ("#p=…") as Read opens the box: nothing
    // where it carries no tournament.
    std::optional<ReadBackResult> OpenLink(std::u16string_view fragment);

    // What every hand-over carries, for the rules and the box as they are.
    std::u16string Shown() const;
    std::u16string Announcement() const;
    std::u16string Link() const;
    std::u16string LinkFragment() const;
    std::optional<QrCode> Code() const;
    // In words, what the code carries: the tournament's link, or where the
    // page's address is not known, its announcement.
    std::u16string_view CodeCarries() const;
    std::optional<Card> Picture() const;
    // pinword-<the 16 kana>.png
    std::u16string CardFileName() const;

private:
    ReadBackResult Take(ReadBackResult read);

    PasswordEngine engine_;
    TournamentRules rules_;
    std::u16string box_;
    std::u16string pageAddress_;
};

}  // namespace pinword
