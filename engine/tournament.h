#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "read_back.h"
#include "rules.h"

// What a tournament's organiser passes on: the announcement to post and the
// page address that opens the tournament.
namespace pinword {

// A rule the password carries, as its frame and items show it.
struct CarriedRule {
    std::u16string_view caption;
    std::int16_t TournamentRules::*field;
    std::span<const std::u16string_view> items;
};

// The rules the password carries, in the window's frame order; the novelty
// rules follow them.
extern const std::array<CarriedRule, 7> kCarriedRules;

// A composed password as the box shows it: where pinword knows no check
// character ("□" or "？"), the one kept in the box (from the game, say) stays
// for as long as slots 2 to 16 are those the box holds. The game checks a
// password from its own kana, so the check character depends on them alone.
std::u16string KeepCheckCharacter(std::u16string password, std::u16string_view boxText);

// The password as the box shows it for the rules (see KeepCheckCharacter).
std::u16string ShownPassword(const TournamentRules &rules, std::u16string_view boxText);

// The fragment of a page address that opens the tournament: "p=" and the 16
// kana, percent-encoded, and "&s=autumn" (or spring) only where the kana
// leave the season open.
std::u16string LinkFragment(const TournamentRules &rules, std::u16string_view boxText);

// The text to post: a title, the password on a line of its own, the rules one
// a line, the pinword line, and a link where the page's address is known.
std::u16string Announcement(const TournamentRules &rules, std::u16string_view boxText,
                            std::u16string_view pageUrl);

// Reads a page address's fragment ("#p=…", with or without the '#'): nothing
// where it carries no tournament; otherwise the rules, or a fault whose
// message says in the player's words why the link cannot be opened.
std::optional<ReadBackResult> ReadLink(std::u16string_view fragment);

}  // namespace pinword
