// The script player, the hosts' input funnel and the recorder, driven frame by frame as a host
// drives them: events reach the scene on their frames, what goes in is recorded in design units,
// and a recording plays back to the same touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HostInput.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/ScriptRecorder.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/View.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

namespace {

using namespace eng;

// A 720 x 960 window on the 720 x 1280 design with no border, as the game runs; a scene that logs
// every touch and key with the frame it arrived on.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        View* view = View::create("test", Size(720, 960));
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        director->setView(view);
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) { return note("began", t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, layer);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, Event*) { noteKey("press", k); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) { noteKey("release", k); };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, layer);
        director->runWithScene(scene);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    // Runs frames up to `last` as a host does: the player first, then the frame.
    std::vector<int> runUntil(int last) {
        std::vector<int> shots;
        for (; frame_ < last;) {
            ++frame_;
            for (int i = player.playFrame(frame_, input); i > 0; --i) shots.push_back(frame_);
            Director::getInstance()->mainLoop(kHostFrameSeconds);
        }
        return shots;
    }
    void note(const char* phase, Touch* t) {
        char line[96];
        std::snprintf(line, sizeof line, "%lu %s %g %g", Director::getInstance()->getTotalFrames(), phase,
                      t->getLocation().x, t->getLocation().y);
        seen.push_back(line);
    }
    void noteKey(const char* what, EventKeyboard::KeyCode k) {
        seen.push_back(std::to_string(Director::getInstance()->getTotalFrames()) + " " + what + " " +
                       EventKeyboard::keyName(k));
    }

    ScriptPlayer player;
    HostInput input;
    std::vector<std::string> seen;
    int frame_ = 0;
};

TEST_F(ScriptPlayerTest, EventsArriveOnTheirFramesAndScreenshotsAreCounted) {
    player.setScript(parseScript("12 ended 110 210\n"
                                 "10 began 100 200\n"
                                 "11 moved 110 210\n"
                                 "11 screenshot\n"
                                 "11 screenshot\n"
                                 "20 press back\n"
                                 "20 release back\n"));
    EXPECT_EQ(player.lastFrame(), 20);
    const std::vector<int> shots = runUntil(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"10 began 100 200", "11 moved 110 210", "12 ended 110 210",
                                              "20 press back", "20 release back"}));
    EXPECT_EQ(shots, (std::vector<int>{11, 11}));
    EXPECT_TRUE(player.finished());
}

TEST_F(ScriptPlayerTest, PassedEventsAreDroppedAndLateOnesPlayedOnTheNextFrame) {
    runUntil(5);
    {
        hmtest::LogCapture capture;
        player.setScript(parseScript("3 began 1 1\n5 ended 1 1\n8 began 100 200\n9 ended 100 200\n"), 5);
        EXPECT_TRUE(capture.contains("2 events of frames up to 5 have passed"));
    }
    // A host that skips frames 8 and 9 gets both events at frame 10, recorded as delivered there.
    ScriptRecorder recorder;
    input.setRecorder(&recorder);
    EXPECT_EQ(player.playFrame(10, input), 0);
    Director::getInstance()->mainLoop(kHostFrameSeconds);
    EXPECT_EQ(seen, (std::vector<std::string>{"6 began 100 200", "6 ended 100 200"}));
    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(recorder.events()[0].frame, 10);
    EXPECT_EQ(recorder.events()[1].frame, 10);
}

TEST_F(ScriptPlayerTest, APersonsInputIsRecordedInDesignUnitsAndReplaysToTheSameTouches) {
    ScriptRecorder recorder;
    input.setRecorder(&recorder);
    // What a window host hands over: window pixels (y down), keys, a screenshot, a cancelled touch.
    const struct {
        int frame;
        EventTouch::Phase phase;
        Vec2 window;
    } touches[] = {
        {3, EventTouch::Phase::Began, {100, 200}},  {3, EventTouch::Phase::Moved, {101.5f, 207}},
        {4, EventTouch::Phase::Moved, {130, 260}},  {6, EventTouch::Phase::Ended, {130, 260}},
        {9, EventTouch::Phase::Began, {719, 959}},  {10, EventTouch::Phase::Cancelled, {0, 0}},
    };
    for (const auto& t : touches) {
        runUntil(t.frame - 1);
        input.touch(t.frame, t.phase, t.window);
    }
    runUntil(11);
    input.key(12, EventKeyboard::KeyCode::KEY_BACK, true);
    input.key(12, EventKeyboard::KeyCode::KEY_NONE, false);  // a key with no name: delivered only
    input.key(12, EventKeyboard::KeyCode::KEY_BACK, false);
    input.screenshot(11);
    runUntil(12);
    const std::vector<std::string> played = seen;
    EXPECT_EQ(played.front(), "3 began 100 920");  // window (100, 200) is design (100, 1280 - 160 - 200)
    EXPECT_EQ(played.size(), 9u);

    const std::string text = recorder.text("played: a test\nby hand");
    EXPECT_EQ(text.rfind("# played: a test\n# by hand\n3 began 100 920\n", 0), 0u) << text;
    int bad = -1;
    const std::vector<ScriptEvent> script = parseScript(text, &bad);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(script.size(), 9u);  // six touches, two keys and the screenshot; KEY_NONE left out
    EXPECT_EQ(script.size(), recorder.events().size());

    // The same session again from the recording alone.
    TearDown();
    SetUp();
    seen.clear();
    frame_ = 0;
    player.setScript(script);
    input.setRecorder(nullptr);
    EXPECT_EQ(runUntil(12), (std::vector<int>{11}));
    std::vector<std::string> expected = played;
    expected.erase(expected.begin() + 7);  // the nameless key is not in the recording
    EXPECT_EQ(seen, expected);
}

TEST_F(ScriptPlayerTest, ARecordingIsSavedAsAScriptFile) {
    ScriptRecorder recorder;
    input.setRecorder(&recorder);
    input.touch(1, EventTouch::Phase::Began, Vec2(360, 480));
    input.touch(2, EventTouch::Phase::Ended, Vec2(360, 480));
    hmtest::TempDir dir;
    const std::string path = dir.file("made/here/session.txt");
    ASSERT_TRUE(recorder.save(path, "a header"));
    int bad = -1;
    const std::vector<ScriptEvent> back = loadScriptFile(path, &bad);
    EXPECT_EQ(bad, 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].point, Vec2(360, 640));
    EXPECT_EQ(back[1].kind, ScriptEvent::TouchEnded);

    hmtest::LogCapture capture;
    EXPECT_FALSE(recorder.save(path + "/inside.txt", ""));  // under a file
    EXPECT_TRUE(capture.contains("cannot write the recording"));
}

}  // namespace
