/*
 * Runs a small game under HeadlessHost and checks what reaches it: scripted touches and keys,
 * screenshot requests, background and foreground switches, and the frame time statistics. The game
 * writes what it receives to a list of strings, stamping input with the Director's total frame
 * count, and the tests compare that list with the script. A test launches the host first, which
 * builds the scene and its listeners, then sets a script and runs frames. The Director is one
 * shared instance, so it is reset around the tests to make frame numbers start from zero.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/app/ScriptEvent.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/View.h"
#include "support/LogCapture.h"

namespace {

using namespace eng;

// A tiny game: one scene that records every touch and key with the frame it arrived on.
class RecordingApp : public Application {
public:
    // Builds the scene and hooks up the listeners before returning the flag, so a refused launch
    // differs from a good one only in the returned value.
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getView()->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma expression logs the touch first and then gives true as the callback's result.
        touches->onTouchBegan = [this](Touch* t, Event*) { return record("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { record("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record("ended", t); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = EventListenerKeyboard::create();
        // Only releases are logged. A scripted key press leaves no entry, which matters where a
        // test counts the entries.
        keys->onKeyReleased = [this](EventKeyboard::KeyCode key, Event*) {
            log.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " release " +
                          EventKeyboard::keyName(key));
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director->runWithScene(scene);
        return launches;
    }
    void applicationDidEnterBackground() override {
        log.push_back("background");
        // The game itself stops the frame loop here. The background test relies on this call when
        // it expects the Director's frame count to stand still.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
    void record(const char* phase, Touch* t) {
        char line[96];
        // The frame number comes first and coordinates have one decimal, so a touch at 100 200 on
        // frame 10 reads "10 began 100.0 200.0". Changing this format breaks the expected logs
        // below.
        std::snprintf(line, sizeof line, "%lu %s %.1f %.1f", Director::getInstance()->getTotalFrames(), phase,
                      t->getLocation().x, t->getLocation().y);
        log.push_back(line);
    }
    std::vector<std::string> log;
    // Set to false before launch to make the application refuse to start.
    bool launches = true;
};

class HeadlessHostTest : public ::testing::Test {
protected:
    // Resetting before as well as after a test protects it from whatever an earlier test left in
    // the Director, such as a frame count that would shift the logged stamps.
    void SetUp() override { Director::getInstance()->reset(); }
    void TearDown() override { Director::getInstance()->reset(); }
};

TEST_F(HeadlessHostTest, ScriptEventsArriveOnTheirExactFramesInDesignUnits) {
    RecordingApp app;
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    EXPECT_EQ(Application::getInstance(), &app);
    host.setScript(parseScript("10 began 100 200\n"
                               "11 moved 110 210\n"
                               "12 ended 110 210\n"
                               "30 release back\n"));
    // run returns how many frames it ran, here the full 40, which takes in the last event on frame
    // 30.
    EXPECT_EQ(host.run(40), 40);
    EXPECT_EQ(app.log, (std::vector<std::string>{"10 began 100.0 200.0", "11 moved 110.0 210.0",
                                                 "12 ended 110.0 210.0", "30 release back"}));
    EXPECT_EQ(host.frame(), 40);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 40u);
}

TEST_F(HeadlessHostTest, RecordsWhatItsScriptPutIn) {
    RecordingApp app;
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    const std::string script = "3 began 100 200\n4 moved 110.5 210\n6 ended 110.5 210\n8 press a\n8 release a\n9 screenshot\n";
    ScriptRecorder recorder;
    host.setRecorder(&recorder);
    host.setScript(parseScript(script));
    // Covers frames 1 to 5, so the events of frames 3 and 4 are recorded, while the one for frame
    // 6 waits for the second run.
    host.run(5);
    host.setRecorder(nullptr);  // stops: what comes later is not written
    host.run(5);
    EXPECT_EQ(recorder.text(), "3 began 100 200\n4 moved 110.5 210\n");
    // The script still plays to its end without a recorder: began, moved, ended and the release
    // make four entries. The key press and the screenshot add none.
    EXPECT_EQ(app.log.size(), 4u);
}

TEST_F(HeadlessHostTest, ScreenshotHookIsCalledAfterTheFramesTheScriptNames) {
    RecordingApp app;
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    std::vector<int> shots;
    host.setScreenshotHook([&](int frame) {
        shots.push_back(frame);
        // The hook runs once the frame has been counted, so the Director's total already equals
        // the frame named in the script.
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), static_cast<unsigned long>(frame));
    });
    // Given out of order on purpose: the hook must still be called for frame 2 before frame 5.
    host.setScript({{5, ScriptEvent::Screenshot, {}, 0}, {2, ScriptEvent::Screenshot, {}, 0}});
    // Frame 7 works for at least 3 ms of processor time: the budget must see that frame and only it.
    Director::getInstance()->addFrameHook([] {
        if (Director::getInstance()->getTotalFrames() != 7) return;
        // Reads the processor time used by this process, in microseconds. Time spent waiting while
        // other processes run does not count, so the loop below does real work for the full 3000.
        auto cpu = [] {
            timespec ts{};
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
            return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
        };
        const double start = cpu();
        // Being volatile, the counter's reads and writes must really be carried out and cannot be
        // optimised away.
        volatile unsigned spin = 0;
        while (cpu() - start < 3000) spin = spin + 1;
    });
    host.runUntil(10);
    EXPECT_EQ(shots, (std::vector<int>{2, 5}));
    const FrameBudget budget = host.budget();
    EXPECT_EQ(budget.frames, 10);
    EXPECT_GE(budget.maxMicros, 3000.0);
    EXPECT_LT(budget.medianMicros, budget.maxMicros) << "one heavy frame of ten is not the median";
    char expected[64];
    // Rounds the maximum to whole microseconds, the form in which the report has to show it.
    std::snprintf(expected, sizeof expected, "max %.0f us", budget.maxMicros);
    EXPECT_NE(host.budgetReport().find("frames 10"), std::string::npos) << host.budgetReport();
    EXPECT_NE(host.budgetReport().find(expected), std::string::npos) << host.budgetReport();

    // Past the window the count and the maximum still cover every frame; the median the latest ones.
    host.runUntil(10 + int(HeadlessHost::kBudgetWindow) + 5);
    // runUntil takes an absolute frame number, so the total is 15 plus the window and not 25 plus
    // the window. Frame 7 is now older than the latest kBudgetWindow frames, which the median
    // covers, yet it must still supply the maximum.
    const FrameBudget later = host.budget();
    EXPECT_EQ(later.frames, 15 + int(HeadlessHost::kBudgetWindow));
    EXPECT_EQ(later.maxMicros, budget.maxMicros);
    // The minimum also covers the whole run, so further frames can lower it but not raise it.
    EXPECT_LE(later.minMicros, budget.minMicros);
    EXPECT_LT(later.medianMicros, 3000.0);
}

// A host that does not time its frames still runs every one of them.
TEST_F(HeadlessHostTest, FramesRunUntimedWhenTimingIsOff) {
    RecordingApp app;
    HeadlessHost host(app);
    host.setFrameTiming(false);
    ASSERT_TRUE(host.launch());
    host.runUntil(12);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 12u);
    // The 12 frames ran but were not measured, so the budget counts none of them. Once timing is
    // on again it counts just the 3 that follow.
    EXPECT_EQ(host.budget().frames, 0);
    host.setFrameTiming(true);
    host.run(3);
    EXPECT_EQ(host.budget().frames, 3);
}

TEST_F(HeadlessHostTest, BackgroundStopsTheFrameLoopAndEndStopsTheRun) {
    RecordingApp app;
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    host.run(5);
    host.enterBackground();
    host.run(5);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 5u);
    host.enterForeground();
    host.run(5);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 10u);
    // The host counts the 5 frames run in the background and the Director does not, hence 15
    // against 10. Script frame numbers should not be assumed to match the Director's count after a
    // pause.
    EXPECT_EQ(host.frame(), 15);
    EXPECT_EQ(app.log, (std::vector<std::string>{"background", "foreground"}));
    Director::getInstance()->end();
    // After end the host runs no further frames and reports 0, even though 5 were asked for.
    EXPECT_EQ(host.run(5), 0);
}

TEST_F(HeadlessHostTest, RefusedLaunchIsReported) {
    RecordingApp app;
    app.launches = false;
    HeadlessHost host(app);
    hmtest::LogCapture capture;
    EXPECT_FALSE(host.launch());
    EXPECT_TRUE(capture.contains("did not finish launching"));
}

}  // namespace

namespace {

// This test does not use the fixture, so it resets the Director itself at the start and at the
// end.
TEST(ApplicationSetup, FadeTransitionsDrawAColourLayer) {
    Director* director = Director::getInstance();
    director->reset();
    RecordingApp app;
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    director->replaceScene(TransitionFade::create(0.5f, Scene::create(), Color3B::BLACK));
    host.run(1);
    // While the fade is under way the drawn scene is the transition itself, not the scene it leads
    // to, so the overlay can be reached through it.
    auto* transition = dynamic_cast<TransitionFade*>(director->getDrawnScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_NE(dynamic_cast<LayerColor*>(transition->getOverlay()), nullptr);
    // The overlay must fill the design resolution that RecordingApp set at launch, or the fade
    // would leave part of the view uncovered.
    EXPECT_EQ(transition->getOverlay()->getContentSize(), Size(720, 1280));
    director->reset();
}

}  // namespace
