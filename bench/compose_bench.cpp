#include <benchmark/benchmark.h>

#include "engine/password_engine.h"
#include "engine/qr_code.h"
#include "engine/read_back.h"
#include "engine/tournament.h"

namespace {

// One recomposition as the window runs it after a rule change.
void BM_ComposePassword(benchmark::State &state) {
    pinword::PasswordEngine engine;
    engine.FillCheckTable();
    pinword::TournamentRules rules;
    std::int16_t cup = 0;
    for (auto _ : state) {
        rules.Cup = cup;
        cup = static_cast<std::int16_t>((cup + 1) & 15);
        benchmark::DoNotOptimize(engine.ComposePassword(rules));
    }
}
BENCHMARK(BM_ComposePassword);

// The QR code of a tournament link, the longest kind: an open season and □ first.
void BM_QrCodeOfALink(benchmark::State &state) {
    const pinword::TournamentRules rules{.Season = 2, .Mirror = 1};
    const std::u16string link = pinword::QrText(rules, pinword::PasswordFor(rules),
                                                u"https://example.org/pinword/");
    for (auto _ : state) {
        benchmark::DoNotOptimize(pinword::MakeQrCode(link));
    }
}
BENCHMARK(BM_QrCodeOfALink);

}  // namespace

namespace {

// Reading a password back, as typed in the window's hiragana and as players
// post it: katakana, half-width, romaji, or a whole announcement.
void BM_ReadBack(benchmark::State &state, std::u16string text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pinword::ReadBack(text));
    }
}
BENCHMARK_CAPTURE(BM_ReadBack, hiragana, u"ましあひ　ひうきな　うさしふ　すらつか");
BENCHMARK_CAPTURE(BM_ReadBack, katakana, u"マシアヒ ヒウキナ ウサシフ スラツカ");
BENCHMARK_CAPTURE(BM_ReadBack, half_width, u"ﾏｼｱﾋ-ﾋｳｷﾅ-ｳｻｼﾌ-ｽﾗﾂｶ");
BENCHMARK_CAPTURE(BM_ReadBack, romaji, u"mashiahi hiukina usashifu suratsuka");
BENCHMARK_CAPTURE(BM_ReadBack, announcement,
                  pinword::Announcement(pinword::TournamentRules{.Course = 11,
                                                                 .Tee = 1,
                                                                 .Weather = 2,
                                                                 .WindSpeed = 1},
                                        u"", u"https://example.org/pinword/"));

}  // namespace
