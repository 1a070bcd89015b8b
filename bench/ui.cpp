// Layouts and widgets: reading and building a 300-node layout (as a big popup or map page would
// be), building it again from the loaded data, playing its timeline, and cloning a 50-node widget
// tree (a list item template cloned per row).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"

namespace {

using namespace eng;

// Each benchmark calls this before it touches a layout or widget, because a filter can run any one
// of them alone. The lambda initialises a function-local static, so the work happens once per
// process and later calls cost only the check.
void loadArt() {
    static const bool loaded = [] {
        // The search path goes first: the sprite sheet below is named by a relative path and is
        // looked up through it.
        FileUtils::getInstance().setSearchPaths({HM_RESOURCES_DIR});
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/objectui.plist");
        return true;
    }();
    (void)loaded;
}

// 20 rows, each a panel holding a picture, two texts, a button with a title, a check box and
// eight small pictures, with tracks on each row: 1 + 20 * 15 - 1 = 300 nodes.
std::string bigLayout() {
    // The rows are joined as JSON text, so the separators matter: each picture starts with a comma
    // because it follows the "holder" child, and a comma goes before every row but the first.
    std::string rows;
    for (int r = 0; r < 20; ++r) {
        std::string pictures;
        for (int i = 0; i < 8; ++i)
            pictures += R"(,{"kind": "ImageView", "name": "star)" + std::to_string(i) +
                        R"(", "image": {"frame": "check.png"}, "position": [)" + std::to_string(40 * i) + R"(, 10]})";
        if (r) rows += ",";
        rows += R"({"kind": "Panel", "name": "row)" + std::to_string(r) + R"(", "size": [600, 80], "position": [0, )" +
                std::to_string(80 * r) + R"(], "image": {"frame": "panel_inner.png"}, "slice": [30, 30, 30, 30],
            "tracks": [{"property": "position", "keyframes": [{"frame": 0, "value": [-600, 0]}, {"frame": 30, "value": [0, 0], "ease": "backOut"}]},
                       {"property": "opacity", "keyframes": [{"frame": 0, "value": 0}, {"frame": 20, "value": 255}]}],
            "children": [
              {"kind": "ImageView", "name": "icon", "image": {"frame": "heart.png"}, "position": [40, 40]},
              {"kind": "Text", "name": "lbName", "text": "Friend name", "font": "fonts/body28.fnt", "position": [200, 50]},
              {"kind": "BitmapText", "name": "lbValue", "text": "1234", "font": "fonts/number40.fnt", "position": [200, 20]},
              {"kind": "Button", "name": "btnOk", "image": {"frame": "btn_small_green.png"}, "text": "OK", "font": "fonts/body28.fnt", "position": [520, 40]},
              {"kind": "CheckBox", "name": "cb", "image": {"frame": "checkbox_off.png"}, "cross": {"frame": "check.png"}, "position": [450, 40]},
              {"kind": "Node", "name": "holder"})" +
                pictures + "]}";
    }
    // The duration of 30 matches the last keyframe of the position tracks; the opacity tracks end
    // earlier, at frame 20.
    return R"({"version": 1, "timeline": {"duration": 30}, "root": {"kind": "Node", "name": "root", "children": [)" + rows +
           "]}}";
}

// The JSON text is made once, outside the loop, so string building isn't measured. Parsing,
// building and the teardown of both the data and the tree are, since both locals die at the end of
// each pass.
void BM_LoadAndBuild300NodeLayout(benchmark::State& state) {
    loadArt();
    const std::string text = bigLayout();
    for (auto _ : state) {
        const LayoutData data = LayoutLoader::loadString(text, "bench");
        RefPtr<Node> root = ui::LayoutReader::createNode(data);
        benchmark::DoNotOptimize(root.get());
        // Emptied on every pass, or autoreleased objects would pile up over the iterations and
        // later passes would run with a growing heap. The RefPtr keeps the root alive through this
        // call.
        AutoreleasePool::getInstance().clear();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_LoadAndBuild300NodeLayout)->Unit(benchmark::kMicrosecond);

// Same loop as above with the parsing moved out of it, so the gap between the two results is
// roughly the cost of reading the JSON.
void BM_Build300NodeLayoutFromLoadedData(benchmark::State& state) {
    loadArt();
    const LayoutData data = LayoutLoader::loadString(bigLayout(), "bench");
    for (auto _ : state) {
        RefPtr<Node> root = ui::LayoutReader::createNode(data);
        benchmark::DoNotOptimize(root.get());
        AutoreleasePool::getInstance().clear();
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Build300NodeLayoutFromLoadedData)->Unit(benchmark::kMicrosecond);

// Times a single step of a running timeline: 20 rows with a position and an opacity track each
// give the 40 tracks.
void BM_Timeline40TracksOneFrame(benchmark::State& state) {
    loadArt();
    // Held by a shared pointer because the timeline is created from it, while the node tree is
    // built from the same data.
    auto data = std::make_shared<const LayoutData>(LayoutLoader::loadString(bigLayout(), "bench"));
    RefPtr<Node> root = ui::LayoutReader::createNode(*data);
    RefPtr<ui::ActionTimeline> timeline = ui::ActionTimeline::create(data);
    timeline->startWithTarget(root.get());
    // Looping (the last argument) keeps the tracks playing however many iterations the library
    // picks; without it, steps past frame 30 would measure a finished timeline.
    timeline->gotoFrameAndPlay(0, 30, true);
    for (auto _ : state) timeline->step(1.0f / 60.0f);
    AutoreleasePool::getInstance().clear();
}
// No unit is set, so this one reports in nanoseconds, unlike its neighbours.
BENCHMARK(BM_Timeline40TracksOneFrame);

// A list item template: a panel with 49 widgets below it, two levels deep.
ui::Layout* fiftyNodeTemplate() {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize(Size(600, 80));
    // Each group adds a button, its 5 stars and a label, 7 widgets: 7 * 7 = 49, and the panel
    // makes 50.
    for (int g = 0; g < 7; ++g) {
        ui::Button* button = ui::Button::create("btn_small_green.png", "btn_small_green_pressed.png", "", ui::TextureResType::PLIST);
        button->setName("btn" + std::to_string(g));
        button->setTitleFontName("fonts/body28.fnt");
        button->setTitleText("OK");
        panel->addChild(button);
        for (int i = 0; i < 5; ++i) {
            ui::ImageView* star = ui::ImageView::create("check.png", ui::TextureResType::PLIST);
            star->setName("star" + std::to_string(i));
            button->addChild(star);
        }
        ui::Text* label = ui::Text::create("Friend", "fonts/body28.fnt", 28);
        label->setName("label");
        panel->addChild(label);
    }
    // Returned as a raw pointer, so the caller has to take a reference before it next clears the
    // autorelease pool.
    return panel;
}

void BM_Clone50NodeWidgetTree(benchmark::State& state) {
    loadArt();
    RefPtr<ui::Layout> source = fiftyNodeTemplate();
    // Clears what building the template left in the pool, so the first timed pass doesn't pay for
    // it. It must come after the RefPtr above has taken hold of the panel.
    AutoreleasePool::getInstance().clear();
    for (auto _ : state) {
        // The source is never changed, so every pass copies the same tree; destroying the copy is
        // timed too.
        RefPtr<ui::Widget> copy = source->clone();
        benchmark::DoNotOptimize(copy.get());
        AutoreleasePool::getInstance().clear();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_Clone50NodeWidgetTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
