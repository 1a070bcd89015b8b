// Loading the files the game reads most: a level map (its parse, and a packaged level through
// Level::create), a large layout, a sprite-sheet plist.
// Each loader is set beside the plain read of the same bytes, so the parse cost reads as a ratio.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/formats/Plist.h"
#include "engine/formats/TmxLoader.h"
#include "engine/formats/XmlDocument.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "src/board/Level.h"

namespace {

const std::string kLevelMap = std::string(HM_FIXTURES_DIR) + "/formats/bench/level-8x9.tmx";

// A layout of 300 nodes: 30 rows of a panel holding a button, two texts, an image, a bar,
// a check box, a bitmap text and two sprites, the usual mix of a list-heavy popup.
std::string largeLayout() {
    std::string nodes;
    for (int row = 0; row < 30; ++row) {
        const std::string r = std::to_string(row);
        if (row) nodes += ",";
        nodes += R"({"kind": "Panel", "name": "row)" + r + R"(", "position": [0, )" + std::to_string(row * 90) +
                 R"(], "size": [720, 90], "children": [
          {"kind": "Button", "name": "buyBtn", "position": [600, 45], "touchEnabled": true, "zoomOnPress": true,
           "image": {"frame": "btn_buy.png"}, "pressed": {"frame": "btn_buy_on.png"}, "text": "Buy", "font": "fonts/body28.fnt",
           "fontSize": 28, "slice": [8, 8, 8, 8]},
          {"kind": "Text", "name": "itemCoin", "text": "1200", "fontSize": 30, "textColor": "#ffe080", "hAlign": "right"},
          {"kind": "Text", "name": "itemName", "text": "Pack )" + r + R"(", "fontSize": 24},
          {"kind": "ImageView", "name": "icon", "image": {"frame": "coin_pack.png"}, "position": [60, 45]},
          {"kind": "LoadingBar", "name": "bar", "image": {"frame": "bar.png"}, "percent": 50},
          {"kind": "CheckBox", "name": "pick", "image": {"frame": "box.png"}, "cross": {"frame": "cross.png"}},
          {"kind": "BitmapText", "name": "score", "text": "99999", "font": "fonts/number40.fnt"},
          {"kind": "Sprite", "name": "glow", "image": {"frame": "glow.png"}, "customProperty": "glow",
           "tracks": [{"property": "rotation", "keyframes": [{"frame": 0, "value": 0}, {"frame": 60, "value": 360}]}]},
          {"kind": "Sprite", "name": "star", "image": {"frame": "star.png"}}]})";
    }
    return R"({"version": 1, "timeline": {"duration": 60, "speed": 1, "ranges": [{"name": "open", "start": 0, "end": 30}]},
      "root": {"name": "root", "children": [{"kind": "ListView", "name": "mylish", "size": [720, 1000], "children": [)" +
           nodes + "]}]}}";
}

// A sprite sheet of 200 frames in the common format 2.
std::string spriteSheet() {
    std::string frames;
    for (int i = 0; i < 200; ++i) {
        const int x = (i % 16) * 64, y = (i / 16) * 64;
        frames += "\t\t<key>pet_" + std::to_string(i) + ".png</key>\n\t\t<dict>\n"
                  "\t\t\t<key>frame</key>\n\t\t\t<string>{{" + std::to_string(x) + "," + std::to_string(y) +
                  "},{62,62}}</string>\n"
                  "\t\t\t<key>offset</key>\n\t\t\t<string>{0,-0.5}</string>\n"
                  "\t\t\t<key>rotated</key>\n\t\t\t" + std::string(i % 3 ? "<false/>" : "<true/>") + "\n"
                  "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{1,1},{62,62}}</string>\n"
                  "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{64,64}</string>\n\t\t</dict>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n" +
           frames +
           "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
           "\t\t<key>textureFileName</key>\n\t\t<string>pet.png</string>\n\t</dict>\n</dict>\n</plist>\n";
}

void quiet() {
    eng::setLogSink([](eng::LogLevel, const std::string&) {});
}

void BM_LevelMapReadBytes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::FileUtils::getInstance().getStringFromFile(kLevelMap));
}
BENCHMARK(BM_LevelMapReadBytes);

// The TMX parse alone, of a test fixture (the loader's own cost).
void BM_LevelMapParse(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        eng::TmxMap map = eng::TmxLoader::loadFile(kLevelMap);
        if (map.tileLayers.size() != 3) state.SkipWithError("level map did not load");
        benchmark::DoNotOptimize(map);
    }
}
BENCHMARK(BM_LevelMapParse);

// What opening a level costs: a packaged map through Level::create, as the gameplay scene loads
// it (file found through the search paths, read, parsed, every pet, tile and obstacle made), with
// the sprite sheets loaded once beforehand as at start-up. The level number is the argument.
void BM_LevelMapLoad(benchmark::State& state) {
    quiet();
    eng::FileUtils::getInstance().setSearchPaths({HM_RESOURCES_DIR});
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res2/pet.plist");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
    const int level = int(state.range(0));
    for (auto _ : state) {
        eng::RefPtr<Level> loaded = Level::create(level);
        if (!loaded) {
            state.SkipWithError("packaged level did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded.get());
        loaded = nullptr;
        eng::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_LevelMapLoad)->Arg(1)->Arg(16)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_LayoutParseJsonOnly(benchmark::State& state) {
    const std::string text = largeLayout();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(text.c_str(), text.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LayoutParseJsonOnly);

void BM_Layout300Nodes(benchmark::State& state) {
    quiet();
    const std::string text = largeLayout();
    for (auto _ : state) {
        eng::LayoutData layout = eng::LayoutLoader::loadString(text, "bench");
        if (layout.root.children.empty() || layout.root.children[0].children.size() != 30)
            state.SkipWithError("layout did not load");
        benchmark::DoNotOptimize(layout);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Layout300Nodes);

void BM_SpriteSheetXmlOnly(benchmark::State& state) {
    const std::string text = spriteSheet();
    for (auto _ : state) benchmark::DoNotOptimize(eng::XmlDocument::parse(text, "bench"));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SpriteSheetXmlOnly);

void BM_SpriteSheetPlist200Frames(benchmark::State& state) {
    quiet();
    const std::string text = spriteSheet();
    for (auto _ : state) {
        eng::Value sheet = eng::Plist::readString(text, "bench");
        if (sheet.asValueMap()["frames"].asValueMap().size() != 200) state.SkipWithError("sheet did not load");
        benchmark::DoNotOptimize(sheet);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SpriteSheetPlist200Frames);

}  // namespace

BENCHMARK_MAIN();
