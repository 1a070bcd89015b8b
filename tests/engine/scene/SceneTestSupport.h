#pragma once
// A clean director with the game's view (720 x 960 window, 720 x 1280 design, no border) per test,
// and helpers to run frames of exactly 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace scenetest {

constexpr float kFrame = 1.0f / 60.0f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        eng::View* view = eng::View::create("test", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        director()->setView(view);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }
    void TearDown() override { director()->reset(); }

    static eng::Director* director() { return eng::Director::getInstance(); }
    // Runs n frames of 1/60 s.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(kFrame);
    }
    // Runs frames until `done` holds; returns how many ran (or limit + 1 when it never held).
    template <typename F>
    static int framesUntil(F done, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            director()->mainLoop(kFrame);
            if (done()) return i;
        }
        return limit + 1;
    }

    eng::Scene* scene = nullptr;
};

}  // namespace scenetest
