// The page's call into the engine: its JSON reader, its escaping, and the
// requests it refuses or relays.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/rule_lists.h"
#include "engine/tournament_state.h"
#include "web/engine_call.h"
#include "web/json.h"

namespace {

using pinword::json::Parse;
using pinword::json::Quoted;
using pinword::json::Value;
using Kind = Value::Kind;

// Each case gives a text and the kind it must parse to. For a Bool, the number column holds the
// expected value as 1 or 0. For every kind that is not a string, the string column is empty.
TEST(JsonReader, ReadsEachKindOfValue) {
    struct Case {
        std::u16string_view text;
        Kind kind;
        double number;
        std::u16string_view string;
    };
    const Case cases[] = {
        {u"null", Kind::Null, 0, u""},
        {u" true ", Kind::Bool, 1, u""},
        {u"false", Kind::Bool, 0, u""},
        {u"0", Kind::Number, 0, u""},
        {u"-12", Kind::Number, -12, u""},
        {u"2.5e2", Kind::Number, 250, u""},
        {u"1E-1", Kind::Number, 0.1, u""},
        {u"\"\"", Kind::String, 0, u""},
        {u"\"すしあう\"", Kind::String, 0, u"すしあう"},
        {u"\"a\\\"b\\\\c\\/d\\n\\t\\u3000\"", Kind::String, 0, u"a\"b\\c/d\n\t\u3000"},
        // Escaped surrogates stay as the units they name, paired or not.
        {u"\"\\ud83c\\udfcc\"", Kind::String, 0, u"\U0001F3CC"},
        {u"\"x\\ud800y\"", Kind::String, 0, u"x\xD800y"},
        {u"\t[ ]\r\n", Kind::Array, 0, u""},
        {u"{}", Kind::Object, 0, u""},
    };
    // For each case, the kind is checked. The number is checked only for Number, the boolean only
    // for Bool, and the string for every kind, so a value that is not a string must leave its
    // string empty.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        const auto value = Parse(c.text);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->kind, c.kind);
        if (c.kind == Kind::Number) {
            EXPECT_DOUBLE_EQ(value->number, c.number);
        }
        if (c.kind == Kind::Bool) {
            EXPECT_EQ(value->boolean, c.number != 0);
        }
        EXPECT_EQ(value->string, c.string);
    }
}

// keys counts only the four top-level keys. Find looks only in an object's own keys, so calling it
// on the rules array returns nullptr.
TEST(JsonReader, ReadsNestedObjectsAndArrays) {
    const auto value = Parse(
        u"{\"event\": \"rules\", \"rules\": [26, 0, -1], \"ask\": [\"link\"],"
        u" \"deep\": {\"a\": [[]]}}");
    ASSERT_TRUE(value);
    ASSERT_EQ(value->keys.size(), 4u);
    EXPECT_EQ(value->Find(u"event")->string, u"rules");
    const Value *rules = value->Find(u"rules");
    ASSERT_EQ(rules->items.size(), 3u);
    EXPECT_EQ(rules->items[0].Integer(), 26);
    EXPECT_EQ(rules->items[2].Integer(), -1);
    EXPECT_EQ(value->Find(u"ask")->items[0].string, u"link");
    EXPECT_EQ(value->Find(u"deep")->Find(u"a")->items[0].kind, Kind::Array);
    EXPECT_EQ(value->Find(u"missing"), nullptr);
    EXPECT_EQ(rules->Find(u"event"), nullptr);
}

// Integer accepts only whole numbers. -0 becomes 0. 1e300 parses as a Number, yet Integer refuses
// it, and a quoted "7" is a String, not a number.
TEST(JsonReader, TakesOnlyWholeNumbersAsIntegers) {
    EXPECT_EQ(Parse(u"7")->Integer(), 7);
    EXPECT_EQ(Parse(u"-0")->Integer(), 0);
    EXPECT_FALSE(Parse(u"1.5")->Integer());
    EXPECT_FALSE(Parse(u"1e300")->Integer());
    EXPECT_FALSE(Parse(u"\"7\"")->Integer());
}

TEST(JsonReader, RefusesWhatIsNotJson) {
    const std::u16string_view cases[] = {
        u"",
        u"   ",
        u"nul",
        u"True",
        u"01",
        u"-",
        u"1.",
        u".5",
        u"1e",
        u"+1",
        u"1e999",
        u"\"open",
        u"\"tab\there\"",
        u"\"\\x\"",
        u"\"\\u12G4\"",
        u"\"\\u12\"",
        u"[1,]",
        u"[1 2]",
        u"{\"a\" 1}",
        u"{\"a\":}",
        u"{a:1}",
        u"{\"a\":1,}",
        u"[] []",
        u"{\"a\":1}}",
    };
    for (const std::u16string_view text : cases) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_FALSE(Parse(text));
    }
}

// kDeepest levels of nested arrays are accepted and one more is refused. 100000 levels must be
// refused too, without a crash.
TEST(JsonReader, NestsNoDeeperThanItsLimit) {
    const auto nested = [](int depth) {
        return std::u16string(static_cast<std::size_t>(depth), u'[') +
               std::u16string(static_cast<std::size_t>(depth), u']');
    };
    EXPECT_TRUE(Parse(nested(pinword::json::kDeepest)));
    EXPECT_FALSE(Parse(nested(pinword::json::kDeepest + 1)));
    // Far deeper than the engine's stack could follow: refused, not a crash.
    EXPECT_FALSE(Parse(nested(100000)));
}

TEST(JsonQuoted, EscapesWhatJsonNeedsAndLoneSurrogates) {
    struct Case {
        std::u16string_view text;
        std::u16string_view quoted;
    };
    const Case cases[] = {
        {u"", u"\"\""},
        {u"す\u3000し", u"\"す\u3000し\""},
        {u"a\"b\\c", u"\"a\\\"b\\\\c\""},
        {u"1\n2\r\x01", u"\"1\\u000a2\\u000d\\u0001\""},
        {u"</script>", u"\"</script>\""},
        {u"\U0001F3CC", u"\"\U0001F3CC\""},
        {u"a\xD800", u"\"a\\ud800\""},
        {u"\xDC00z", u"\"\\udc00z\""},
        {u"\xDC00\xD800", u"\"\\udc00\\ud800\""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Quoted(c.text), c.quoted);
        // And the reader gives the text back.
        EXPECT_EQ(Parse(Quoted(c.text))->string, c.text);
    }
}

// The answer as JSON, read by the reader tested above.
Value Answered(const pinword::Tournament &tournament, std::u16string_view request) {
    // If the answer is not JSON, the expectation fails and an empty Value is returned, so the test
    // goes on and reports its own failures.
    const auto answer = Parse(pinword::web::Call(tournament, request).answer);
    EXPECT_TRUE(answer);
    return answer.value_or(Value{});
}

TEST(EngineCall, RefusesRequestsItCannotTake) {
    const auto loaded = pinword::Tournament::Loaded();
    const std::u16string_view cases[] = {
        u"",
        u"[]",
        u"{\"event\": 1}",
        u"{\"event\": \"dance\"}",
        u"{\"event\": \"box\"}",
        u"{\"event\": \"rules\", \"rules\": [0, 0]}",
        u"{\"event\": \"rules\", \"rules\": \"all\"}",
        u"{\"event\": \"ready\", \"door\": \"Window\"}",
        u"{\"event\": \"open\", \"fragment\": null}",
        u"{\"ask\": \"link\"}",
        u"{\"ask\": [\"weather\"]}",
    };
    for (const std::u16string_view request : cases) {
        SCOPED_TRACE(std::string(request.begin(), request.end()));
        // The box holds "kept", so any refused request that touched the tournament would show up
        // in reply.tournament.
        const pinword::web::Reply reply = pinword::web::Call(loaded.WithBox(u"kept"), request);
        const auto answer = Parse(reply.answer);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->keys, std::vector<std::u16string>{u"error"});
        EXPECT_EQ(reply.tournament.Box(), u"kept");
    }
}

TEST(EngineCall, RulesOutOfRangeForTheRecordAreRefused) {
    // 40000 is past the std::int16_t range. The array has one value per kRuleFields entry, so its
    // length is right and only the range can cause the refusal.
    std::u16string rules = u"[40000";
    for (std::size_t i = 1; i < pinword::kRuleFields.size(); ++i) {
        rules += u",0";
    }
    const Value answer =
        Answered(pinword::Tournament::Loaded(), u"{\"event\":\"rules\",\"rules\":" + rules + u"]}");
    EXPECT_TRUE(answer.Find(u"error"));
}

TEST(EngineCall, TheBoxComesBackAsTypedWhateverItHolds) {
    // The text holds a quote, a backslash, a newline, U+2028, a lone surrogate and </script>. All
    // of them must come back in view.box exactly as typed.
    const std::u16string typed = u"「す\"し\\」\n\u2028\xD800</script>";
    const Value answer = Answered(pinword::Tournament::Loaded(),
                                  u"{\"event\":\"box\",\"text\":" + Quoted(typed) + u"}");
    EXPECT_EQ(answer.Find(u"view")->Find(u"box")->string, typed);
}

TEST(EngineCall, EveryAnswerCarriesTheViewAndEachQuestionByName) {
    // A plain ask with no event still answers with the view, and each asked name gets its own key.
    // Loaded() has no page address here, so link is empty.
    const Value answer = Answered(pinword::Tournament::Loaded(),
                                  u"{\"ask\":[\"fileName\",\"lines\",\"qr\",\"link\"]}");
    const Value *view = answer.Find(u"view");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Find(u"rules")->items.size(), pinword::kRuleFields.size());
    EXPECT_EQ(view->Find(u"box")->string, u"すしあう\u3000ひうきに\u3000うさより\u3000すいつか");
    EXPECT_EQ(answer.Find(u"fileName")->string, u"pinword-すしあうひうきにうさよりすいつか.png");
    EXPECT_EQ(answer.Find(u"link")->string, u"");
    EXPECT_EQ(answer.Find(u"qr")->Find(u"light")->string, u"#ffffff");
    EXPECT_FALSE(answer.Find(u"lines")->items.empty());
}

TEST(EngineCall, EachDoorIsReadiedAsTheEngineSays) {
    // The X makes this box fail to read. Counting from 0, X is at unit 6, after the four kana, the
    // ideographic space and one more kana.
    const auto typed = pinword::Tournament::Loaded().WithBox(u"すしあう　ひXきに");
    for (const auto door : {pinword::Door::PassCopy, pinword::Door::Share, pinword::Door::Print,
                            pinword::Door::CopyLink}) {
        // The door's name as the request spells it.
        const std::u16string name = door == pinword::Door::PassCopy ? u"PassCopy"
                                    : door == pinword::Door::Share  ? u"Share"
                                    : door == pinword::Door::Print  ? u"Print"
                                                                    : u"CopyLink";
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        const Value answer =
            Answered(typed, u"{\"event\":\"ready\",\"door\":" + Quoted(name) + u"}");
        const bool reads = pinword::ReadsBoxFirst(door);
        // A door that reads the box first is not ready, and its answer carries the read: a fault
        // naming X, with start 6. Any other door is ready and carries no read.
        EXPECT_EQ(answer.Find(u"ready")->boolean, !reads);
        EXPECT_EQ(answer.Find(u"read") != nullptr, reads);
        if (reads) {
            EXPECT_NE(answer.Find(u"read")->Find(u"fault")->string.find(u"「X」"),
                      std::u16string::npos);
            EXPECT_EQ(answer.Find(u"read")->Find(u"start")->Integer(), 6);
        }
    }
}

}  // namespace
