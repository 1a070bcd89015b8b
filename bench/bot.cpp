// The level bot's speed: whole games with nothing drawn, played as BotRunner plays them (one game
// process, game after game, each game with its saved state put back and the game started afresh):
// the greedy strategy on levels 1, 20, 41 and 80, and look-ahead (six tries in forked copies of
// the game before every move) on levels 1 and 20. The time is the games' processor time (one
// core), each game's set-up and teardown and look-ahead's tries included; the run's start-up and
// its one warm-up game are not. "games/s" is games per processor second and "x_real_time" the game
// time played per processor second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/bot/BotRunner.h"

namespace {

void playGames(benchmark::State& state, const std::string& strategy, long games) {
    const int level = int(state.range(0));
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    std::vector<BotRun> runs;
    for (long seed = 1; seed <= games; ++seed) runs.push_back({level, strategy, seed});
    double frames = 0;
    double played = 0;
    for (auto _ : state) {
        double cpu = 0;
        for (const BotRunResult& r : BotRunner::runAll(runs, 1)) {
            if (!r.score.opened) state.SkipWithError("the level did not open");
            cpu += r.score.cpuSeconds;
            frames += r.score.frames;
        }
        played += double(runs.size());
        state.SetIterationTime(cpu);
    }
    eng::setLogSink({});
    state.counters["games/s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}

// Eight boards, so one lucky board does not make the figure.
void BM_BotGame(benchmark::State& state) { playGames(state, "greedy", 8); }
BENCHMARK(BM_BotGame)->Arg(1)->Arg(20)->Arg(41)->Arg(80)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BotLookAhead(benchmark::State& state) { playGames(state, "lookahead", 3); }
BENCHMARK(BM_BotLookAhead)->Arg(1)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
