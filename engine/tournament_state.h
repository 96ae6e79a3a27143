#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qr_code.h"
#include "read_back.h"
#include "rule_lists.h"
#include "rules.h"
#include "tournament.h"

namespace pinword {

// The doors that hand the tournament over.
enum class Door : unsigned char {
    PassCopy,   // コピー, Esc
    Copy,       // クリップボードにコピー, Ctrl+C
    Announce,   // 告知文をコピー
    CopyLink,   // リンクをコピー
    Big,        // 大きく表示
    Qr,         // QRコード
    CopyImage,  // 画像をコピー
    SaveImage,  // 画像を保存, 画像で保存
    Share,      // 共有
    Print,      // the page's print sheet
};

// Whether a door readies the tournament first (ReadyToHandOver): the two
// copies take the box's text as it stands, as designed; printing cannot ask
// anything of the user.
constexpr bool ReadsBoxFirst(Door door) {
    return door != Door::PassCopy && door != Door::Copy && door != Door::Print;
}

// A list whose typed text is none of its items: nothing is handed over.
struct UnchosenList {
    // The rule's index in kRules, to put focus in its list.
    std::size_t rule;
    // Said in a message box, and so to a screen reader.
    std::u16string message;
};

class Tournament;

// What a read of the box or an opened link makes of the tournament.
struct Opened;
// What a door does before it hands the tournament over.
struct Readied;

// One tournament as every front end holds it: the rules the controls show,
// the box's text, the texts typed into lists, and the page's address. A
// value: each change makes a new one, and every question is answered from
// it alone, so that no door can hand over what another would not.
class Tournament {
public:
    // At start-up: the all-reset's rules, and the box's initial text.
    static Tournament Loaded(std::u16string_view pageAddress = {});

    const TournamentRules &Rules() const { return rules_; }
    const std::u16string &Box() const { return box_; }
    const std::u16string &PageAddress() const { return pageAddress_; }
    // The text typed into a list's field since an item was last chosen.
    const std::optional<std::u16string> &Typed(std::size_t rule) const { return typed_[rule]; }

    // Text typed or pasted into the box: shown as it is until the next
    // recomposition or read.
    Tournament WithBox(std::u16string_view text) const;
    // Text typed into a list's field: the list holds no item (-1) and the
    // password waits for the next rule event.
    Tournament WithTyped(std::size_t rule, std::u16string_view text) const;
    // A rule event: the rules as the controls hold them. A list's typed text
    // that is exactly one of its items chooses that item; the password is
    // recomposed, with a check character kept from the box while slots 2 to
    // 16 stay.
    Tournament WithRules(const TournamentRules &rules) const;
    Tournament WithPageAddress(std::u16string_view address) const;

    // Enter in the box: a password, a text holding one, or a link. A fault
    // changes nothing, except a broken link, which shows the defaults.
    Opened Read() const;
    // A page address's fragment ("#p=…"): nothing where it carries no
    // tournament; a broken link shows the defaults.
    std::optional<Opened> OpenLink(std::u16string_view fragment) const;
    // What a door that reads the box first does: a list holding no item
    // stops it; a box typed into is read; otherwise the rules are taken as
    // the rule event would take them.
    Readied ReadyToHandOver() const;

    // Whether the box holds text typed into it that the rules do not show.
    bool BoxNeedsReading() const;

    // What every hand-over carries, for the tournament as it is.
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
    // The rules as the print sheet and the announcement list them.
    std::vector<RuleLine> Lines() const;

private:
    Tournament() = default;
    Tournament Taking(ReadBackResult &read) const;
    std::optional<UnchosenList> FirstUnchosenList() const;

    TournamentRules rules_;
    std::u16string box_;
    // Whether box_ was typed into since the last recomposition or read.
    bool boxTyped_ = false;
    std::array<std::optional<std::u16string>, kRules.size()> typed_{};
    std::u16string pageAddress_;
};

struct Opened {
    Tournament tournament;
    ReadBackResult read;
    // A broken link: the defaults are shown, as its message says.
    bool showsDefaults = false;
};

struct Readied {
    Tournament tournament;
    // Set where a list holds no item: nothing is handed over.
    std::optional<UnchosenList> unchosen;
    // Set where the box was read: a fault hands nothing over; otherwise its
    // messages are shown before the hand-over.
    std::optional<Opened> read;

    bool Ready() const {
        return !unchosen && (!read || std::holds_alternative<ReadBackRules>(read->read));
    }
};

}  // namespace pinword
