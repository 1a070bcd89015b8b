// Cost of the settings store's flush, which the game calls after nearly every change (each daily
// counter, each coin change): whole-store writes through a temporary file and a rename, with a
// power-loss durable write (fsync) at most every few seconds. The "Durable" variants fsync on
// every flush, the comparator for that choice. Run in a folder on the disk under test:
// HM_BENCH_DIR=<folder> bench_settings_store (default: the system's temporary folder).
// The disk decides the wall time (the "Time" column), which swings with the machine's other
// writers: the figure to compare is the processor time ("CPU"), with the wall time beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/UserDefault.h"

namespace {

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("HM_BENCH_DIR");
        path_ = std::filesystem::path(base && *base ? base : std::filesystem::temp_directory_path().string()) /
                ("hm-bench-store-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A store shaped like the game's: packed numbers (short base64 strings), ints and flags.
eng::UserDefault& filledStore(const BenchFolder& folder, int keys, double durableInterval) {
    eng::UserDefault& store = eng::UserDefault::getInstance();
    store.setFilePath(folder.file("UserDefault.dat"));
    store.clear();
    for (int i = 0; i < keys; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 3) {
            case 0: store.setStringForKey("bestscore" + n, "eJwzNDAEAAGTAMU=" + n); break;
            case 1: store.setIntegerForKey("counter" + n, i * 37); break;
            default: store.setBoolForKey("BonusItemNumber" + n, i % 2 == 0); break;
        }
    }
    store.sync();
    store.setDurableIntervalSeconds(durableInterval);
    return store;
}

void flushWholeStore(benchmark::State& state, int keys, double durableInterval) {
    BenchFolder folder;
    eng::UserDefault& store = filledStore(folder, keys, durableInterval);
    int v = 0;
    for (auto _ : state) {
        store.setIntegerForKey("counter1", ++v);  // something to write
        benchmark::DoNotOptimize(store.flush());
    }
    store.setDurableIntervalSeconds(eng::UserDefault::kDefaultDurableIntervalSeconds);
}

void BM_Flush500Keys(benchmark::State& state) {
    flushWholeStore(state, 500, eng::UserDefault::kDefaultDurableIntervalSeconds);
}
void BM_Flush500KeysDurable(benchmark::State& state) { flushWholeStore(state, 500, 0.0); }

void setAndFlushOneKey(benchmark::State& state, double durableInterval) {
    BenchFolder folder;
    eng::UserDefault& store = filledStore(folder, 200, durableInterval);
    int v = 0;
    for (auto _ : state) {
        store.setStringForKey("TotalScoreDaily", "eJwzNDAEAAGTAMU=" + std::to_string(++v));
        benchmark::DoNotOptimize(store.flush());
    }
    store.setDurableIntervalSeconds(eng::UserDefault::kDefaultDurableIntervalSeconds);
}

void BM_SetAndFlushOneKeyIn200(benchmark::State& state) {
    setAndFlushOneKey(state, eng::UserDefault::kDefaultDurableIntervalSeconds);
}
void BM_SetAndFlushOneKeyIn200Durable(benchmark::State& state) { setAndFlushOneKey(state, 0.0); }

}  // namespace

BENCHMARK(BM_Flush500Keys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Flush500KeysDurable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetAndFlushOneKeyIn200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetAndFlushOneKeyIn200Durable)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
