#include <benchmark/benchmark.h>

#include "engine/password_engine.h"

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

}  // namespace
