// The level bot's speed: whole games of the greedy strategy with nothing drawn on levels 1, 20, 41
// and 80, played as BotRunner plays them (one game process, game after game, each game with its
// saved state put back and the game started afresh). The time is the games' processor time (one
// core), each game's set-up and teardown included; the run's start-up and its one warm-up game
// are not. "games/s" is games per processor second and "x_real_time" the game time played per
// processor second.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "tools/bot/BotRunner.h"

namespace {

void BM_BotGame(benchmark::State& state) {
    const int level = int(state.range(0));
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
    // Eight boards, so one lucky board does not make the figure.
    std::vector<BotRun> runs;
    for (long seed = 1; seed <= 8; ++seed) runs.push_back({level, "greedy", seed});
    double frames = 0;
    double games = 0;
    for (auto _ : state) {
        double cpu = 0;
        for (const BotRunResult& r : BotRunner::runAll(runs, 1)) {
            if (!r.score.opened) state.SkipWithError("the level did not open");
            cpu += r.score.cpuSeconds;
            frames += r.score.frames;
        }
        games += double(runs.size());
        state.SetIterationTime(cpu);
    }
    eng::setLogSink({});
    state.counters["games/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["x_real_time"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotGame)->Arg(1)->Arg(20)->Arg(41)->Arg(80)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
