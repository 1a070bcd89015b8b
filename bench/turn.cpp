// A whole turn of a real level through the headless host: a chain of three released, then frames
// until the board has settled, with the renderer drawing each frame (render/1) or not (render/0).
// Counters: game frames per turn and processor microseconds per frame. And one gameplay frame
// drawn at 720 x 960 (the desktop window): median and 90th percentile over many frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/app/ScriptEvent.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/GamePlayScene.h"
#include "src/shell/AppDelegate.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/game/TurnResolver.h"
#include "src/session/Hud.h"

namespace {

// An 8 x 9 level without tutorials, so every scripted chain is played.
constexpr int kLevel = 16;

double cpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// The player's data never: a scratch folder for the settings store.
class ScratchStore {
public:
    ScratchStore() {
        path_ = std::filesystem::temp_directory_path() / ("hm-bench-turn-" + std::to_string(getpid()));
        std::filesystem::create_directories(path_);
        eng::FileUtils::getInstance().setWritablePath(path_.string() + "/");
        eng::UserDefault::getInstance().setFilePath((path_ / "UserDefault.dat").string());
    }
    ~ScratchStore() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
};

class Session {
public:
    explicit Session(bool render) {
        eng::Director::getInstance()->reset();
        if (render) renderer_.install();
        host_ = std::make_unique<eng::HeadlessHost>(app_);
        host_->launch();
        GamePlayScene::open(LevelStart{kLevel, false, {}});
        host_->run(2);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        for (eng::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) game_ = layer->getMainGame();
    }
    ~Session() {
        renderer_.uninstall();
        host_.reset();
        eng::Director::getInstance()->reset();
    }

    bool ready() const { return game_ != nullptr; }
    MainGame* game() const { return game_; }
    eng::HeadlessHost& host() { return *host_; }

    // Lays a chain of three at the bottom of the first column that holds three free pets in a
    // row, and scripts its drag. Returns the release frame, or 0 when no place was found.
    int scriptChain() {
        Level& level = *game_->getLevel();
        for (int r = 0; r < level.height; ++r) {
            for (int c = 0; c + 2 < level.width; ++c) {
                bool free = true;
                for (int i = 0; i < 3; ++i) {
                    const Pet* pet = level.petAt(c + i, r);
                    const Tile1* tile = level.tileAt(c + i, r);
                    free = free && pet && pet->isPetNormal() && !pet->busy && tile->isSelectPet() && tile->isConnectPetRight();
                }
                if (!free) continue;
                std::vector<eng::ScriptEvent> events;
                int frame = host_->frame() + 1;
                for (int i = 0; i < 3; ++i) {
                    Pet* pet = level.petAt(c + i, r);
                    pet->id = 1;
                    if (pet->sprite) pet->sprite->setSpriteFrame(pet->petFrame());
                }
                auto at = [&](int i) {
                    return game_->getBoardNode()->convertToWorldSpace(game_->pointForCoord(c + i, r, {0.5f, 0.5f}));
                };
                events.push_back({frame++, eng::ScriptEvent::TouchBegan, at(0)});
                for (int i = 0; i < 3; ++i) events.push_back({frame++, eng::ScriptEvent::TouchMoved, at(i)});
                events.push_back({frame, eng::ScriptEvent::TouchEnded, at(2)});
                host_->setScript(events);
                return frame;
            }
        }
        return 0;
    }

    bool settled() const {
        const Level& level = *game_->getLevel();
        if (!game_->isShuffle()) return false;
        for (int c = 0; c < level.width; ++c)
            for (int r = 0; r < level.height; ++r)
                if (const Tile1* tile = level.tileAt(c, r); tile && tile->containPet() && !level.petAt(c, r)) return false;
        return true;
    }

private:
    AppDelegate app_{AppDelegate::Options{AppDelegate::kNoScene, 11, "", ""}};
    eng::SceneRenderer renderer_;
    std::unique_ptr<eng::HeadlessHost> host_;
    MainGame* game_ = nullptr;
};

void BM_TurnToSettled(benchmark::State& state) {
    ScratchStore store;
    Session session(state.range(0) != 0);
    if (!session.ready()) {
        state.SkipWithError("the level did not open");
        return;
    }
    double frames = 0, micros = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.game()->getHud()->setCounter(&HudCounters::moveLeft, 20);  // the level never ends while measuring
        const int released = session.scriptChain();
        if (released == 0) {
            state.SkipWithError("no place for a chain");
            return;
        }
        session.host().runUntil(released - 1);
        state.ResumeTiming();
        const double start = cpuMicros();
        int turnFrames = 0;
        do {
            session.host().run(1);
            ++turnFrames;
        } while (!session.settled() && turnFrames < 600);
        micros += cpuMicros() - start;
        frames += turnFrames;
    }
    state.counters["frames_per_turn"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["cpu_us_per_frame"] = frames > 0 ? micros / frames : 0;
}
BENCHMARK(BM_TurnToSettled)->ArgName("render")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GameplayFrameRendered(benchmark::State& state) {
    ScratchStore store;
    Session session(true);
    if (!session.ready()) {
        state.SkipWithError("the level did not open");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        const double start = cpuMicros();
        session.host().run(1);
        frames.push_back(cpuMicros() - start);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p90_us"] = frames[std::min(frames.size() - 1, frames.size() * 9 / 10)];
    }
}
BENCHMARK(BM_GameplayFrameRendered)->Unit(benchmark::kMicrosecond)->Iterations(600);

// The saves of one turn: a chain of 12 red pets raises the daily red counter a dozen times. The
// turn's resolution batches them into one flush; the comparator makes the same Hud calls one by
// one, each flushing.
eng::RefVector<Pet*> layRedChain(MainGame& game) {
    Level& level = *game.getLevel();
    eng::RefVector<Pet*> chain;
    for (int i = 0; i < 12; ++i) {
        const int row = i / 6, col = row == 0 ? i : 11 - i;
        Pet* pet = level.petAt(col, row);
        if (!pet) return {};
        pet->id = 3;
        if (pet->sprite) pet->sprite->setSpriteFrame(pet->petFrame());
        chain.pushBack(pet);
    }
    return chain;
}

void BM_ResolveChainOf12Reds(benchmark::State& state) {
    ScratchStore store;
    Session session(false);
    if (!session.ready()) {
        state.SkipWithError("the level did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        session.game()->getHud()->setCounter(&HudCounters::moveLeft, 20);
        const eng::RefVector<Pet*> chain = layRedChain(*session.game());
        if (chain.size() != 12) {
            state.SkipWithError("no room for the chain");
            return;
        }
        state.ResumeTiming();
        TurnResolver::resolveChain(*session.game(), chain);
        state.PauseTiming();
        for (int i = 0; i < 600 && !session.settled(); ++i) session.host().run(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResolveChainOf12Reds)->Unit(benchmark::kMicrosecond);

void BM_TwelveRedsEatenUnbatched(benchmark::State& state) {
    ScratchStore store;
    Session session(false);
    if (!session.ready()) {
        state.SkipWithError("the level did not open");
        return;
    }
    Hud* hud = session.game()->getHud();
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) benchmark::DoNotOptimize(hud->eatPet(3, eng::Vec2(100, 100), 0.0f, 1));
        state.PauseTiming();
        session.host().run(120);  // the flying pets land and go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwelveRedsEatenUnbatched)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
