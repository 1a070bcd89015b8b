// The board rules on the largest board: the per-frame falling step, the hint search, a blast
// chain and the shuffle that runs until a hint exists.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/Sprite.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmFalling.h"
#include "src/rules/AlgorithmGame.h"
#include "src/rules/BoardShuffle.h"
#include "src/rules/FallingStep.h"
#include "src/support/Kit.h"

namespace {

// Missing sound files in a bare run are logged once each; keep them out of the figures.
const bool kQuiet = [] {
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    return true;
}();

eng::RefPtr<Level> loadFullBoard() {
    const eng::TmxMap map = eng::TmxLoader::loadFile(std::string(HM_FIXTURES_DIR) + "/board/full_8x9.tmx");
    eng::RefPtr<Level> level = Level::createWithMap(10, map);
    if (!level) return nullptr;
    Kit::seedRandom(1);
    level->shuffle(false);
    level->clearTileNullFirst();
    return level;
}

void drawPet(Pet* pet) {
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(Board::pointForCoord(pet->col, pet->row, {0.5f, 0.0f}));
    pet->sprite = sprite;
    pet->targetPosition = sprite->getPosition();
}

// Frames of the falling step until the board settles again after one pet per column was eaten.
void BM_FallingStepHoleInEveryColumn(benchmark::State& state) {
    const eng::RefPtr<Level> level = loadFullBoard();
    if (!level) return state.SkipWithError("fixture");
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) drawPet(level->pets[c][r]);
    AlgorithmFalling* falling = AlgorithmFalling::create(level);
    falling->retain();
    FallingStep::Hooks hooks;
    hooks.addSpritePet = drawPet;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int c = 0; c < 8; ++c) {
            Pet* pet = level->pets[c][4];
            level->removePet(pet);
            pet->release();
        }
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
        for (;;) {
            ++frames;
            const FallingFlags flags = FallingStep::run(*falling, hooks);
            if (flags.settled && !flags.moving) break;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["ns_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    falling->release();
    eng::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_FallingStepHoleInEveryColumn);

void BM_FindHintAfterSixtyEmptyWindows(benchmark::State& state) {
    const eng::RefPtr<Level> level = loadFullBoard();
    if (!level) return state.SkipWithError("fixture");
    // No two neighbours alike (c + 2r differs by a non-multiple of 5 between neighbours) ...
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) level->pets[c][r]->id = 1 + (c + 2 * r) % 5;
    // ... except one chain at the top right: the greedy search starts each window's chain with its
    // first pet, so only window 70 (centred on (6, 8), starting on the 5 at (5, 7)) succeeds.
    for (int c = 5; c < 8; ++c) level->pets[c][8]->id = 5;
    AlgorithmConnectPet* connect = AlgorithmConnectPet::create(level);
    connect->retain();
    const eng::RefVector<Pet*> check = connect->findHint();
    if (check.size() < 3 || check.back()->row != 8) return state.SkipWithError("board does not hint where expected");
    for (auto _ : state) benchmark::DoNotOptimize(connect->findHint());
    connect->release();
}
BENCHMARK(BM_FindHintAfterSixtyEmptyWindows);

void BM_BlastChainOfFourBombs(benchmark::State& state) {
    const eng::RefPtr<Level> level = loadFullBoard();
    if (!level) return state.SkipWithError("fixture");
    level->pets[0][0]->id = 21;  // row 0 reaches ...
    level->pets[7][0]->id = 22;  // ... column 7, which reaches ...
    level->pets[7][8]->id = 23;  // ... the square at the top right, holding ...
    level->pets[6][7]->id = 21;  // ... a row bomb.
    AlgorithmGame* game = AlgorithmGame::create(level);
    game->retain();
    Pet* first = level->pets[0][0];
    for (auto _ : state) benchmark::DoNotOptimize(game->matchesRemovePetByBomb(first));
    game->release();
}
BENCHMARK(BM_BlastChainOfFourBombs);

void BM_ShuffleUntilHint(benchmark::State& state) {
    const eng::RefPtr<Level> level = loadFullBoard();
    if (!level) return state.SkipWithError("fixture");
    AlgorithmConnectPet* connect = AlgorithmConnectPet::create(level);
    connect->retain();
    long attempts = 0;
    for (auto _ : state) {
        attempts += BoardShuffle::shuffleUntilHint(*level, *connect, true).attempts;
        level->clearTileNullFirst();
    }
    state.counters["shuffles"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kAvgIterations);
    connect->release();
    eng::AutoreleasePool::getInstance().clear();
}
BENCHMARK(BM_ShuffleUntilHint);

}  // namespace

BENCHMARK_MAIN();
