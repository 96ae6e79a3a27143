// The engine as the web page calls it: one JSON request in the module's
// memory, one JSON answer left there (see engine_call.h), so that the page
// needs no glue code. UTF-16 both ways, as the page's strings are.
#include <emscripten/emscripten.h>

#include <string>

#include "engine/tournament_state.h"
#include "web/engine_call.h"

namespace {

// The page's one tournament, replaced by each event's new value.
pinword::Tournament tournament = pinword::Tournament::Loaded();
std::u16string request;
std::u16string answer;

}  // namespace

extern "C" {

// Room for a request of this many UTF-16 units. The memory may grow.
EMSCRIPTEN_KEEPALIVE char16_t *pinword_request(int length) {
    request.assign(static_cast<std::size_t>(length), u'\0');
    return request.data();
}

// Takes the request; returns the length of the answer at pinword_answer().
EMSCRIPTEN_KEEPALIVE int pinword_call() {
    pinword::web::Reply reply = pinword::web::Call(tournament, request);
    tournament = std::move(reply.tournament);
    answer = std::move(reply.answer);
    std::u16string().swap(request);
    return static_cast<int>(answer.size());
}

EMSCRIPTEN_KEEPALIVE const char16_t *pinword_answer() { return answer.data(); }
}
