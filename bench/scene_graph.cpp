// One frame of the scene graph without drawing: 2,000 nodes in a tree, 500 of them running actions
// (moves, fades, rotations, sequences with calls, repeat-forever loops), plus the touch dispatch
// walk that ranks scene-graph listeners.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"

namespace {

using namespace eng;

// Counts the leaf nodes; the 40 groups and the scene come on top. kAnimated should divide it, so
// that the stride of 4 spreads the animated nodes over the whole tree.
constexpr int kNodes = 2000;
constexpr int kAnimated = 500;

// A board-like tree: 40 groups of 50 nodes under the scene.
Scene* buildScene(std::vector<Node*>& nodes) {
    Director* director = Director::getInstance();
    director->reset();
    View* view = View::create("bench", Size(720, 960));
    // On a 720 x 960 view, NO_BORDER takes the larger of 720 / 720 and 960 / 1280, so the scale is
    // 1 and the design height is cropped.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    director->setView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (int g = 0; g < kNodes / 50; ++g) {
        Node* group = Node::create();
        // Eight groups to a row, 90 units apart: group 13 stands at (450, 90).
        group->setPosition(static_cast<float>(g % 8) * 90, static_cast<float>(g / 8) * 90);
        // The z orders cycle, here and for the leaves below, so siblings are not added in their
        // sorted order.
        scene->addChild(group, g % 3);
        for (int i = 0; i < 50; ++i) {
            Node* node = Node::create();
            node->setContentSize(Size(90, 90));
            node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            node->setPosition(static_cast<float>(i % 10) * 9, static_cast<float>(i / 10) * 9);
            group->addChild(node, i % 4);
            // Plain pointers: the scene tree keeps the nodes alive, so the vector's entries must
            // not be used after the director is reset.
            nodes.push_back(node);
        }
    }
    for (int i = 0; i < kAnimated; ++i) {
        Node* node = nodes[static_cast<size_t>(i) * (kNodes / kAnimated)];
        // The remainder gives each of the four kinds of action 125 nodes.
        switch (i % 4) {
        case 0:
            // The two moves cancel out, so a node returns to its starting place each second and
            // does not drift, however many iterations run.
            node->runAction(RepeatForever::create(
                Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(-10, 0)))));
            break;
        case 1: node->runAction(RepeatForever::create(RotateBy::create(5, 360))); break;
        case 2:
            node->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.3f, 100), FadeTo::create(0.3f, 255),
                                                                   CallFunc::create([] {}))));
            break;
        case 3:
            node->runAction(RepeatForever::create(EaseQuadraticActionInOut::create(
                Sequence::create(ScaleTo::create(0.3f, 1.2f), ScaleTo::create(0.3f, 1.0f)))));
            break;
        }
    }
    Director::getInstance()->mainLoop(1.0f / 60.0f);  // drain the creation pool
    return scene;
}

void BM_SceneGraphFrame(benchmark::State& state) {
    std::vector<Node*> nodes;
    buildScene(nodes);
    Director* director = Director::getInstance();
    // A fixed step instead of measured time, so the actions advance equally in each iteration: a
    // move of 0.5 s takes about 30 frames.
    for (auto _ : state) director->mainLoop(1.0f / 60.0f);
    state.counters["actions"] = static_cast<double>(kAnimated);
    state.counters["nodes"] = static_cast<double>(kNodes);
    director->reset();
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMicrosecond);

// The same frame with a touch moving over 100 swallowing listeners: the cost of ranking them.
void BM_SceneGraphFrameWithTouch(benchmark::State& state) {
    std::vector<Node*> nodes;
    buildScene(nodes);
    Director* director = Director::getInstance();
    for (int i = 0; i < 100; ++i) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // Refuses the touch, so no listener claims it and the walk is not cut short by the first
        // one.
        listener->onTouchBegan = [](Touch*, Event*) { return false; };
        // Takes nodes 0, 20, 40 up to 1980, which puts two or three listeners in each group, so
        // ranking them has to compare positions across the whole tree.
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, nodes[static_cast<size_t>(i) * 20]);
    }
    for (auto _ : state) {
        // Queued before the frame so that this same mainLoop call handles it; the point is the
        // middle of the 720 x 960 view.
        director->queueTouch(EventTouch::Phase::Began, 0, Vec2(360, 480));
        director->mainLoop(1.0f / 60.0f);
    }
    director->reset();
}
BENCHMARK(BM_SceneGraphFrameWithTouch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
