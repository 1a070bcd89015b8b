#pragma once
// A clean director with the game's view per test, frames of exactly 1/60 s, touches at design
// points, and the fixture folder and packaged resources on the search paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/LayoutReader.h"
#include "support/Fixtures.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        eng::View* view = eng::View::create("test", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        director()->setView(view);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
        auto& files = eng::FileUtils::getInstance();
        savedPaths_ = files.getSearchPaths();
        files.setSearchPaths({hmtest::fixturePath("ui"), hmtest::resourcePath("")});
        eng::ui::LayoutReader::purgeCache();
    }
    void TearDown() override {
        director()->reset();
        eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
        eng::ui::LayoutReader::purgeCache();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kFrame);
    }
    // Queues one touch phase at a design point; it is delivered in the next frame.
    static void touch(eng::EventTouch::Phase phase, eng::Vec2 designPoint) {
        director()->queueTouch(phase, 0, director()->getView()->designToWindow(designPoint));
    }
    // A whole tap (began, ended) or drag, one phase per frame.
    static void tap(eng::Vec2 p) {
        touch(eng::EventTouch::Phase::Began, p);
        frames(1);
        touch(eng::EventTouch::Phase::Ended, p);
        frames(1);
    }
    static void drag(eng::Vec2 from, eng::Vec2 to, int steps) {
        touch(eng::EventTouch::Phase::Began, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            touch(eng::EventTouch::Phase::Moved, from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        touch(eng::EventTouch::Phase::Ended, to);
        frames(1);
    }

    eng::Scene* scene = nullptr;

private:
    std::vector<std::string> savedPaths_;
};

}  // namespace uitest
