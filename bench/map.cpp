// The level map's costs on the start-up's 720 x 960 screen, drawn by the software renderer:
// building the map scene until its first full frame (every button of the page built, each frame
// drawn on the way), and one drawn frame of the map with 80 level buttons, 10 friends' avatars and
// the bars, against the same frame of the bare page (its tiled map alone) as the comparator.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TMXTiledMap.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetSearch.h"
#include "src/map/FriendAvatar.h"
#include "src/map/LayerSelectLevel.h"
#include "src/map/LayerSelectLevelHud.h"
#include "src/map/LevelButton.h"
#include "src/online/GameServer.h"
#include "src/progress/SaveLoadData.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A director with the game's view and resources, a scratch store and writable folder, the renderer.
struct MapWorld {
    MapWorld() {
        scratch = std::filesystem::temp_directory_path() / ("hm-bench-map-" + std::to_string(getpid()));
        std::filesystem::create_directories(scratch);
        eng::FileUtils::getInstance().setWritablePath(scratch.string() + "/");
        eng::UserDefault::getInstance().setFilePath((scratch / "settings.store").string());
        eng::FileUtils::getInstance().setSearchPaths({HM_RESOURCES_DIR});
        auto* director = eng::Director::getInstance();
        director->reset();
        eng::View* view = eng::View::create("bench", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        director->setView(view);
        director->runWithScene(eng::Scene::create());
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
        // Half the first page done: open, starred and locked buttons all drawn.
        SaveLoadData::saveLevelComplete(20, true);
        SaveLoadData::saveCurrentMissionPlaying(21);
        for (int level = 1; level <= 20; ++level) SaveLoadData::saveNumberStar(level, 1 + level % 3, true);
        renderer.install();
    }
    ~MapWorld() {
        renderer.uninstall();
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::getInstance().clear();
        std::filesystem::remove_all(scratch);
    }
    // A new map scene, run (and drawn) until every button is built; returns the layer.
    LayerSelectLevel* openMap(int* framesRun = nullptr) {
        eng::Scene* scene = LayerSelectLevel::createScene();
        eng::Director::getInstance()->replaceScene(scene);
        auto* map = static_cast<LayerSelectLevel*>(scene->getChildren().at(0));
        int n = 0;
        do {
            eng::Director::getInstance()->mainLoop(kFrame);
            ++n;
        } while (map->isBuilding() || map->getButtons().empty());
        if (framesRun) *framesRun = n;
        return map;
    }
    std::filesystem::path scratch;
    eng::SceneRenderer renderer;
};

void BM_MapToFirstFullFrame(benchmark::State& state) {
    MapWorld world;
    int frames = 0;
    for (auto _ : state) {
        LayerSelectLevel* map = world.openMap(&frames);
        benchmark::DoNotOptimize(map);
        state.PauseTiming();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->mainLoop(kFrame);
        eng::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_MapToFirstFullFrame)->Unit(benchmark::kMillisecond);

// The page's 40 buttons plus the next page's 40 beside them, 10 friends placed and the bars.
void BM_MapFrame80Buttons10Friends(benchmark::State& state) {
    MapWorld world;
    const std::string folder = GameServer::getInstance()->getCacheFolder();
    for (int i = 0; i < 10; ++i) {
        std::filesystem::copy_file(HM_RESOURCES_DIR "/res2/point_white.png", folder + "f" + std::to_string(i) + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    LayerSelectLevel* map = world.openMap();
    eng::Node* templRoot = eng::ui::LayoutReader::createNode("cos/mainUI/layer_selectlevel_btnstage.csb");
    eng::ui::Widget* templ = eng::ui::seekWidgetByName(templRoot, "button");
    for (int k = 0; k < 40; ++k) {
        eng::ui::Button* extra = LevelButton::create(templ, 41 + k);
        LevelButton::applyProgress(extra, 41 + k, 20);
        extra->setPosition(map->getPath().at(k) + eng::Vec2(k % 2 ? -110.0f : 110.0f, 0));
        map->getMap()->addChild(extra, 10);
    }
    for (int i = 0; i < 10; ++i) {
        FriendAvatar* avatar = FriendAvatar::create(std::string("f") + std::to_string(i), 12 + i % 8,
                                                    [map](int level, eng::Vec2* at) {
                                                        if (!map->getButton(level)) return false;
                                                        *at = map->getButton(level)->getPosition();
                                                        return true;
                                                    });
        map->getMap()->addChild(avatar, 100);
    }
    eng::Director::getInstance()->mainLoop(kFrame);
    for (auto _ : state) eng::Director::getInstance()->mainLoop(kFrame);
}
BENCHMARK(BM_MapFrame80Buttons10Friends)->Unit(benchmark::kMicrosecond);

// The comparator: the same screen with only the page's tiled map drawn.
void BM_MapFrameBarePage(benchmark::State& state) {
    MapWorld world;
    LayerSelectLevel* map = world.openMap();
    for (eng::Node* child : map->getMap()->getChildren()) {
        if (!dynamic_cast<eng::TMXLayer*>(child)) child->setVisible(false);
    }
    for (eng::Node* child : map->getScrollView()->getInnerContainer()->getChildren()) {
        if (child != map->getMap()) child->setVisible(false);
    }
    map->getHud()->setVisible(false);
    eng::Director::getInstance()->mainLoop(kFrame);
    for (auto _ : state) eng::Director::getInstance()->mainLoop(kFrame);
}
BENCHMARK(BM_MapFrameBarePage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
