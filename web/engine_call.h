#pragma once

#include <string>
#include <string_view>

#include "engine/tournament_state.h"

// The page's one way into the engine: a JSON request in, a JSON answer out.
//
// A request is an object with an event, questions, or both:
//   "event": "start"  "address": the page's address (its own, as the browser has it)
//            "rules"  "rules": every field in the record's order, as the controls hold them
//            "reset"  the all-reset: the default rules, where any rule differs from them
//            "box"    "text": the box's text as typed or pasted
//            "read"   Enter in the box
//            "open"   "fragment": the address's fragment
//            "ready"  "door": a door about to hand the tournament over (its button's id,
//                     or "Print")
//   "ask": ["announcement", "announcementWithoutLink", "link", "qr", "carries", "card",
//           "fileName", "lines"], answered of the tournament the event leaves.
// The answer always holds "view" (rules, box, shown, fragment: what the page
// shows); "read" after a read or an opened link (null where the address holds
// no tournament); "ready" and "unchosen" after "ready"; each question by its
// name. A request the engine cannot take answers only "error".
namespace pinword::web {

struct Reply {
    Tournament tournament;
    std::u16string answer;
};

Reply Call(const Tournament &current, std::u16string_view request);

}  // namespace pinword::web
