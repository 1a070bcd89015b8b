// The Hud's own costs: building it for a level (both bars, target widgets, the item board) and
// one per-frame update while the displayed score, coins and power catch up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "src/board/Level.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"

namespace {

// A director with the game's view and resources, a scratch settings store, one level.
struct HudWorld {
    HudWorld() {
        // The process id keeps two runs at once in separate folders. Within one process the path
        // repeats, so each world depends on the destructor having emptied it.
        scratch = std::filesystem::temp_directory_path() / ("hm-bench-hud-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
        eng::UserDefault::getInstance().setFilePath((scratch / "settings.store").string());
        eng::FileUtils::getInstance().setSearchPaths({HM_FIXTURES_DIR "/session", HM_RESOURCES_DIR});
        auto* director = eng::Director::getInstance();
        // The director is a process-wide singleton and both benchmarks build a world on it, so
        // each starts from a reset one.
        director->reset();
        eng::View* view = eng::View::create("bench", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        director->setView(view);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
        for (int id : {1, 2, 3, 4}) SaveLoadData::saveUnclockItem(id, true);
        const eng::TmxMap map = eng::TmxLoader::loadFile(HM_FIXTURES_DIR "/session/plain_3x3.tmx");
        // Goals and power are written straight into the level here, before either benchmark hands
        // it to setupHud().
        level = Level::createWithMap(12, map);
        level->eatPet1 = 12;
        level->eatPet4 = 8;
        level->clearMud = true;
        level->power = 100;
    }
    ~HudWorld() {
        // This body runs before the members are destroyed, so the director is reset while the
        // level is still held.
        eng::Director::getInstance()->reset();
        std::filesystem::remove_all(scratch);
    }
    std::filesystem::path scratch;
    // Not owned here: the pointer is good only until the director is reset or runs another scene.
    eng::Scene* scene = nullptr;
    // Holds its own reference, so the level outlives the pool clear that ends each pass of
    // BM_HudSetup.
    eng::RefPtr<Level> level;
};

void BM_HudSetup(benchmark::State& state) {
    HudWorld world;
    for (auto _ : state) {
        Hud* hud = Hud::create();
        world.scene->addChild(hud, 5, "hud");
        hud->setupHud(world.level);
        benchmark::DoNotOptimize(hud);
        // Removal and the pool clear are timed too, so the figure is build plus teardown. Without
        // them each pass would leave one more Hud in the scene.
        hud->removeFromParent();
        eng::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_HudSetup)->Unit(benchmark::kMicrosecond);

void BM_HudFrameCatchingUp(benchmark::State& state) {
    HudWorld world;
    Hud* hud = Hud::create();
    world.scene->addChild(hud, 5, "hud");
    hud->setupHud(world.level);
    // One Hud serves every pass. As update() moves the shown numbers, all seven counters are put
    // back first, and those writes are part of the time.
    for (auto _ : state) {
        // Every frame behind on all three numbers: the labels, bars and star checks all run.
        hud->setCounter(&HudCounters::scoreShown, 0);
        hud->setCounter(&HudCounters::score, 250);
        hud->setCounter(&HudCounters::coinShown, 0);
        hud->setCounter(&HudCounters::coin, 400);
        hud->setCounter(&HudCounters::powerShown, 0);
        hud->setCounter(&HudCounters::power, 60);
        hud->setCounter(&HudCounters::starCount, 0);
        // A fixed step of a sixtieth of a second gives each pass the same catching up to do,
        // whatever the machine's speed.
        hud->update(1.0f / 60.0f);
        benchmark::DoNotOptimize(hud->counters().scoreShown);
    }
}
BENCHMARK(BM_HudFrameCatchingUp)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
