/*
 * Checks how the director maps the window to design units, replaces scenes and orders the work
 * inside one frame. Requests such as replaceScene and queueTouch only take effect in a later
 * frames() call, so the tests make a request, step a known number of frames and then look at the
 * result. Callbacks record what happened in logs and counters local to the test. Objects that keep
 * raw pointers to such locals have to be detached or released before the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Actions.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderHook.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/View.h"

namespace {

using namespace eng;
using scenetest::SceneTest;

// The 720 x 1280 design fills the 720 x 960 window at the larger of the scales 1 and 0.75. At
// scale 1 only 960 units of height are visible, and the (1280 - 960) / 2 = 160 units cut off at
// the bottom become the origin.
TEST_F(SceneTest, NoBorderDesignGivesTheVisibleAreaOfTheWindow) {
    EXPECT_EQ(director()->getWinSize(), Size(720, 1280));
    EXPECT_EQ(director()->getVisibleSize(), Size(720, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 160));
    EXPECT_EQ(director()->getFrameSize(), Size(720, 960));

    // NO_BORDER takes the larger scale: 1440 x 1800 gives max(2, 1.41) = 2, so 1800 / 2 = 900
    // units are visible from (1280 - 900) / 2 = 190. SHOW_ALL takes the smaller one, 0.75 for 720
    // x 960, so the whole design stays visible.
    struct Case {
        Size frame;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
    } cases[] = {
        {{1080, 1920}, ResolutionPolicy::NO_BORDER, {720, 1280}, {0, 0}},
        {{1440, 1800}, ResolutionPolicy::NO_BORDER, {720, 900}, {0, 190}},
        {{1200, 1280}, ResolutionPolicy::NO_BORDER, {720, 768}, {0, 256}},
        {{720, 960}, ResolutionPolicy::SHOW_ALL, {720, 1280}, {0, 0}},
    };
    for (const Case& c : cases) {
        View* view = View::create("case", c.frame);
        view->setDesignResolutionSize(720, 1280, c.policy);
        EXPECT_NEAR(view->getVisibleSize().width, c.visible.width, 1e-3);
        EXPECT_NEAR(view->getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.origin.y, 1e-3);
        // Converting to the window and back must return the same point under either policy, so
        // that touches land where things are drawn.
        const Vec2 there = view->windowToDesign(view->designToWindow(Vec2(123, 456)));
        EXPECT_NEAR(there.x, 123, 1e-3);
        EXPECT_NEAR(there.y, 456, 1e-3);
    }
}

// A scene that records its life cycle as entries such as "old enter" in a log shared with other
// scenes, which makes the order between two scenes visible. The log is not owned and has to
// outlive the scene. It must also be set before the director gets the scene, because every life
// cycle override writes to it.
struct Tracked : Scene {
    std::vector<std::string>* log;
    bool* freed = nullptr;
    static Tracked* make(const std::string& name, std::vector<std::string>* log) {
        auto* s = createAutoreleased<Tracked>();
        s->setName(name);
        s->log = log;
        return s;
    }
    ~Tracked() override {
        // The flag is optional, and stays null for scenes whose release isn't being checked.
        if (freed) *freed = true;
    }
    void onEnter() override {
        // The entry is written before the base call, so it comes ahead of whatever that call sets
        // off.
        log->push_back(getName() + " enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log->push_back(getName() + " entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log->push_back(getName() + " leaving");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log->push_back(getName() + " exit");
        Scene::onExit();
    }
};

TEST_F(SceneTest, FadeReplacementExitsTheOldSceneThenEntersTheNewOneAndFreesTheOld) {
    std::vector<std::string> log;
    bool oldFreed = false;
    Tracked* oldScene = Tracked::make("old", &log);
    oldScene->freed = &oldFreed;
    director()->replaceScene(oldScene);
    frames(1);
    EXPECT_EQ(director()->getRunningScene(), oldScene);
    // Drops what the old scene logged on entering, so that the comparisons below see only the
    // transition.
    log.clear();

    Tracked* newScene = Tracked::make("new", &log);
    director()->replaceScene(TransitionFade::create(0.4f, newScene));
    EXPECT_EQ(director()->getRunningScene(), oldScene);  // the change happens in the frame
    frames(1);
    EXPECT_TRUE(director()->isInTransition());
    // The old scene is told it is leaving when the fade starts, but it stays the running scene and
    // exits only at the swap in the middle.
    EXPECT_EQ(log, (std::vector<std::string>{"old leaving"}));
    EXPECT_EQ(director()->getRunningScene(), oldScene);
    // During the fade the drawn scene is the transition itself, while the running scene is still
    // the old one. That is what makes this cast valid.
    auto* transition = static_cast<TransitionFade*>(director()->getDrawnScene());

    // The frame that started the transition doesn't count towards its time. These 11 steps stop
    // one short of the middle, with the overlay nearly opaque but the scenes not yet swapped.
    frames(11);
    EXPECT_FALSE(transition->hasSwapped());
    EXPECT_GT(transition->getOverlay()->getOpacity(), 200);
    frames(1);  // 0.2 s: the middle
    EXPECT_EQ(log, (std::vector<std::string>{"old leaving", "old exit", "new enter"}));
    EXPECT_EQ(transition->getOverlay()->getOpacity(), 255);
    EXPECT_EQ(director()->getRunningScene(), newScene);
    EXPECT_TRUE(oldFreed);  // at the end of that frame
    // The second half takes another 12 steps, 24 in all for 0.4 s, and the new scene hears that it
    // has entered only at the end.
    frames(12);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(log.back(), "new entered");
    EXPECT_EQ(director()->getDrawnScene(), newScene);
    EXPECT_EQ(newScene->getReferenceCount(), 1u);  // the director's only
    // The fixture is torn down after this test's locals are gone, and a scene exiting then would
    // write to a dead log.
    director()->reset();  // before the log goes
}

TEST_F(SceneTest, InputIsDroppedDuringATransition) {
    Scene* next = Scene::create();
    Node* target = Node::create();
    next->addChild(target);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    director()->replaceScene(TransitionFade::create(0.5f, next));
    // The fade lasts 30 frames and swaps in the middle, so after 20 the next scene is already in
    // place. The touch is dropped because of the transition, not because its target is absent.
    frames(20);
    director()->queueTouch(EventTouch::Phase::Began, 0, Vec2(10, 10));
    frames(1);
    EXPECT_EQ(began, 0);
    frames(20);
    // A new touch id keeps this touch independent of the dropped one.
    director()->queueTouch(EventTouch::Phase::Began, 1, Vec2(10, 10));
    frames(1);
    EXPECT_EQ(began, 1);
}

TEST_F(SceneTest, FrameStagesRunInOrderInputHooksSchedulerDrawDrain) {
    struct Drawer : FrameDrawer {
        std::vector<std::string>* log;
        void drawFrame(Scene&) override { log->push_back("draw"); }
    };
    std::vector<std::string> log;
    Drawer drawer;
    drawer.log = &log;
    director()->setFrameDrawer(&drawer);
    Node* node = Node::create();
    scene->addChild(node);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return log.push_back("input"), true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    node->schedule([&](float) { log.push_back("schedule"); }, "s");
    // The call comes before the long delay, so the action logs on its first step and then stays
    // quiet.
    node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { log.push_back("action"); }),
                                                           DelayTime::create(1))));
    director()->addFrameHook([&] { log.push_back("hook"); });
    director()->queueTouch(EventTouch::Phase::Began, 0, Vec2(360, 480));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "hook", "schedule", "action", "draw"}));
    // The drawer is a local that the director knows by plain pointer, so it has to be taken out
    // before it goes out of scope.
    director()->setFrameDrawer(nullptr);
}

TEST_F(SceneTest, ActionStartedByATouchStepsFromTheNextFrame) {
    Node* node = Node::create();
    scene->addChild(node);
    unsigned long touchFrame = 0, callFrame = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // Input runs after the frame counter has moved on, so following 5 earlier frames this
        // reads 6.
        touchFrame = director()->getTotalFrames();
        // Input comes before actions in a frame, so this action exists before its own frame's
        // action step and must skip it. Its 30 + 12 steps then run on frames 7 to 48. Counting the
        // touch frame as well would bring the call one frame early.
        node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(1, 1)), DelayTime::create(0.2f),
                                         CallFunc::create([&] { callFrame = director()->getTotalFrames(); })));
        // A 0.7 s timer is also 42 frames, so timers have to follow the same rule as actions.
        node->scheduleOnce([&](float) { EXPECT_EQ(director()->getTotalFrames(), touchFrame + 42); }, 0.7f, "o");
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    frames(5);
    director()->queueTouch(EventTouch::Phase::Began, 0, Vec2(1, 1));
    frames(60);
    EXPECT_EQ(touchFrame, 6u);
    EXPECT_EQ(callFrame, touchFrame + 42);
}

TEST_F(SceneTest, PauseStopsTimeButInputStillArrives) {
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, Vec2(60, 0)));
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++touches, false; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    director()->pause();
    director()->queueTouch(EventTouch::Phase::Began, 0, Vec2(5, 5));
    frames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(touches, 1);
    director()->resume();
    // The move needs all of its 60 frames now, because the 30 paused ones gave it no time.
    frames(60);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(SceneTest, FrameHooksCanRemoveThemselvesAndEachOther) {
    int a = 0, b = 0;
    // Declared ahead of the first hook, which captures it by reference and so sees the id assigned
    // further down.
    int idB = 0;
    int idA = director()->addFrameHook([&] {
        ++a;
        director()->removeFrameHook(idB);
    });
    idB = director()->addFrameHook([&] { ++b; });
    // In the first frame hook A removes B before B's turn, so B never runs. In the second it
    // removes an id that is already gone, which must do no harm.
    frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    director()->removeFrameHook(idA);
    frames(1);
    EXPECT_EQ(a, 2);
}

TEST_F(SceneTest, DirectReplacementSwapsAfterTheSchedulerAndCleansUpTheOldScene) {
    Node* child = Node::create();
    scene->addChild(child);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "t");
    Scene* next = Scene::create();
    director()->replaceScene(next);
    frames(1);
    EXPECT_EQ(ticks, 1);  // the old scene still ran this frame
    EXPECT_EQ(director()->getRunningScene(), next);
    // The timer has to go with its scene. If it were left behind, ticks would keep rising here.
    frames(3);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(next->isRunning());
}

}  // namespace
