// The saves of play: one eaten chain of 12 red pets on a level with a red-pet target raises the
// daily counter once per pet, each a packed read, a packed write and a flush (the chain's cost on
// the frame that resolves it), against a store the size of a player's who has won 80 levels.
// The disk decides the wall time (the "Time" column), which swings with the machine's other
// writers: the figure to compare is the processor time ("CPU"), with the wall time beside it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/UserDefault.h"
#include "src/progress/PackedInt.h"
#include "src/progress/SaveLoadData.h"

namespace {

namespace sld = SaveLoadData;

// A full store in a fresh temporary folder, removed when the benchmark ends.
class PlayedStore {
public:
    PlayedStore() {
        dir_ = std::filesystem::temp_directory_path() / ("bench_saved_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::UserDefault::getInstance().setFilePath((dir_ / "settings.store").string());
        for (int level = 1; level <= sld::kLevelCount; ++level) {
            sld::saveBestScore(level, 1000 + level * 37, true);
            sld::saveNumberStar(level, 1 + level % 3, true);
            sld::saveBonusItemNumber(level, level % 2 == 0);
            sld::saveTutItem(level, true);
        }
        for (int id = 1; id <= sld::kItemSlots; ++id) sld::saveItemAmount(id, id % 5, true);
        sld::saveLevelComplete(sld::kLevelCount, true);
        sld::saveCoin(1234, true);
        sld::resetDailyCounters();
    }
    ~PlayedStore() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::filesystem::path dir_;
};

void BM_ChainOf12RedPets(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) {
        for (int pet = 0; pet < 12; ++pet) sld::saveCollectRedDaily(sld::loadCollectRedDaily(0) + 1);
    }
    state.SetLabel("per chain of 12");
}
BENCHMARK(BM_ChainOf12RedPets)->Unit(benchmark::kMicrosecond);

// The same chain as the turn controller resolves it: inside one flush batch, so one file write.
void BM_ChainOf12RedPetsInOneFlushBatch(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) {
        eng::UserDefault::FlushBatch batch;
        for (int pet = 0; pet < 12; ++pet) sld::saveCollectRedDaily(sld::loadCollectRedDaily(0) + 1);
    }
    state.SetLabel("per chain of 12");
}
BENCHMARK(BM_ChainOf12RedPetsInOneFlushBatch)->Unit(benchmark::kMicrosecond);

// The same chain without the store's flushes: the saved-data code's own share.
void BM_ChainOf12RedPetsWithoutFlush(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) {
        for (int pet = 0; pet < 12; ++pet) PackedInt::write("CollectJewelRedDaily", sld::loadCollectRedDaily(0) + 1);
    }
    eng::UserDefault::getInstance().flush();
}
BENCHMARK(BM_ChainOf12RedPetsWithoutFlush)->Unit(benchmark::kMicrosecond);

// The parts of one counter save, to see where the chain's time goes.
void BM_PackedRead(benchmark::State& state) {
    PlayedStore store;
    for (auto _ : state) benchmark::DoNotOptimize(sld::loadCollectRedDaily(0));
}
BENCHMARK(BM_PackedRead)->Unit(benchmark::kMicrosecond);

void BM_PackedWrite(benchmark::State& state) {
    PlayedStore store;
    int v = 0;
    for (auto _ : state) PackedInt::write("CollectJewelRedDaily", ++v);
    eng::UserDefault::getInstance().flush();
}
BENCHMARK(BM_PackedWrite)->Unit(benchmark::kMicrosecond);

void BM_FlushOfAPlayedStore(benchmark::State& state) {
    PlayedStore store;
    int v = 0;
    for (auto _ : state) {
        eng::UserDefault::getInstance().setIntegerForKey("winNumber", ++v);  // something to write
        eng::UserDefault::getInstance().flush();
    }
}
BENCHMARK(BM_FlushOfAPlayedStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
