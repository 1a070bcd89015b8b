#pragma once
// A clean director per test with the game's view (a 720 x 960 window over the 720 x 1280 design,
// no border) running an empty scene; frames of exactly 1/60 s and touches at design points.
// Header-only: include it from test areas that link the scene layer.
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace hmtest {

constexpr float kFrame = 1.0f / 60.0f;

class StageTest : public ::testing::Test {
protected:
    void SetUp() override { startStage(); }
    void TearDown() override { stopStage(); }

    void startStage() {
        director()->reset();
        eng::View* view = eng::View::create("test", eng::Size(720, 960));
        view->setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::NO_BORDER);
        director()->setView(view);
        scene = eng::Scene::create();
        director()->runWithScene(scene);
    }
    static void stopStage() { director()->reset(); }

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
    // Queues one touch phase at a design point; it is delivered in the next frame.
    static void touch(eng::EventTouch::Phase phase, eng::Vec2 designPoint) {
        director()->queueTouch(phase, 0, director()->getView()->designToWindow(designPoint));
    }
    // Began and ended one frame apart.
    static void tap(eng::Vec2 p) {
        touch(eng::EventTouch::Phase::Began, p);
        frames(1);
        touch(eng::EventTouch::Phase::Ended, p);
        frames(1);
    }
    // Began, `steps` moves along the line, ended: one phase per frame.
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
};

}  // namespace hmtest
