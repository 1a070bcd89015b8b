// The clock of a timed level: its label, warnings, time-up banner, pauses and the time-out step.
#include <gtest/gtest.h>

#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/session/Hud.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Gives each test a Hud in the scene on a level limited to 90 seconds. The clock is not running
// yet: tests either tick it by hand with updateTime(1.0f) or start it with startUpdateTime() and
// let frames pass.
class HudClockTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // This flag is static and outlives a Hud, so a banner shown in one test would otherwise
        // suppress the banner in the next.
        Hud::timeUpShown = false;
        level = loadLevel();
        ASSERT_NE(level, nullptr);
        // No moves and a positive time make the level a timed one. Both are set before setupHud(),
        // which receives the level.
        level->move = 0;
        level->time = 90;
        hud = Hud::create();
        scene->addChild(hud, 5, "hud");
        hud->setupHud(level.get());
    }
    std::string clock() const {
        auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(hud, "moveLabel"));
        return label ? label->getString() : "<none>";
    }
    // Counts direct children of the Hud that carry the banner's tag; each comparison adds 0 or 1.
    int timeUpBanners() const {
        int n = 0;
        for (Node* child : hud->getChildren()) n += child->getTag() == Hud::kTagTimeUp;
        return n;
    }

    // Keeps the level alive, as the Hud is handed a bare pointer. The Hud itself belongs to the
    // scene.
    RefPtr<Level> level;
    Hud* hud = nullptr;
};

TEST_F(HudClockTest, LabelShowsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{90.5f, "1:30"}, {9.0f, "0:09"}, {0.0f, "0:00"}, {600.9f, "10:00"}};
    // Fractions are cut off, not rounded: 600.9 shows 10:00. Minutes have no leading zero, seconds
    // always have two digits.
    for (const Case& c : cases) {
        hud->setCounter(&HudCounters::timeLeft, c.seconds);
        hud->updateTimeUI();
        EXPECT_EQ(clock(), c.shown) << c.seconds;
    }
    auto* caption = ui::seekNodeByName(hud, "text_time");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    EXPECT_FALSE(ui::seekNodeByName(hud, "text_move")->isVisible());
}

TEST_F(HudClockTest, WarningsGrowAsTheLastSecondsRunOut) {
    struct Case {
        float before;
        int plays;
        // Frames from the tick to its last warning. With 2 seconds left there are 7 plays and the
        // last comes 63 frames on, later than the next tick of a running clock.
        int framesToLast;
    } cases[] = {{11, 0, 0}, {10, 1, 0}, {8, 2, 31}, {6, 3, 41}, {3, 7, 63}};
    for (const Case& c : cases) {
        audio->clearCalls();
        hud->setCounter(&HudCounters::timeLeft, c.before);
        hud->updateTime(1.0f);
        // The clock was not started, so these frames only play out the warnings that the one
        // manual tick began.
        frames(c.framesToLast + 1);
        EXPECT_EQ(plays("sfx/sounds_time_warning.mp3"), c.plays) << "with " << c.before - 1 << " s left";
        frames(60);  // and nothing more afterwards
        EXPECT_EQ(plays("sfx/sounds_time_warning.mp3"), c.plays) << "with " << c.before - 1 << " s left";
    }
}

TEST_F(HudClockTest, TimeUpBannerShowsOnceAndAgainAfterSecondsWereAdded) {
    hud->setCounter(&HudCounters::timeLeft, 1.0f);
    hud->updateTime(1.0f);
    EXPECT_EQ(hud->counters().timeLeft, 0.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 1);
    // A further tick at zero must add neither a second banner nor a second sound; timeUpShown
    // holds them back.
    hud->updateTime(1.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 1);
    // Removed after its 110 frames at the timeline's speed, not after 110 seconds.
    frames(111);
    EXPECT_EQ(timeUpBanners(), 0);

    hud->setCounter(&HudCounters::timeLeft, hud->counters().timeLeft + 30.0f);  // "+30 Seconds"
    // This tick finds time left and clears timeUpShown, which lets the banner appear a second time
    // below.
    hud->updateTime(1.0f);
    EXPECT_FALSE(Hud::timeUpShown);
    // Half a second is less than one tick, and running out this way must still raise the banner.
    hud->setCounter(&HudCounters::timeLeft, 0.5f);
    hud->updateTime(1.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 2);
}

TEST_F(HudClockTest, ClockStandsStillInTheBriefingAndTheItemStore) {
    for (const char* popup : {"MissionInfo", "LayerStoreItem"}) {
        Node* node = Node::create();
        // A plain node is enough, since only its name marks the popup as open.
        scene->addChild(node, 3, popup);
        hud->setCounter(&HudCounters::timeLeft, 50.0f);
        hud->updateTime(1.0f);
        EXPECT_EQ(hud->counters().timeLeft, 50.0f) << popup;
        node->removeFromParent();
        hud->updateTime(1.0f);
        EXPECT_EQ(hud->counters().timeLeft, 49.0f) << popup;
    }
}

TEST_F(HudClockTest, OneClockTicksOncePerSecondEvenWhenStartedTwice) {
    hud->startUpdateTime();
    hud->startUpdateTime();
    // One second is 60 frames, with one to spare. Two running clocks would have left 88 instead of
    // 89.
    frames(61);
    EXPECT_FLOAT_EQ(hud->counters().timeLeft, 89.0f);
    hud->stopUpdateTime();
    frames(120);
    EXPECT_FLOAT_EQ(hud->counters().timeLeft, 89.0f);
}

// The clock started as a level starts, no touches: every tick lands on its whole second, shows
// the whole seconds left, plays the warnings of that second and the banner comes with the last.
TEST_F(HudClockTest, EveryTickOfATenSecondLevelLandsOnItsSecond) {
    // The warning counts add up. Seconds 9 to 4 play 1, 1, 2, 2, 3 and 3, together 12, and seconds
    // 3, 2 and 1 play 7 each. The seventh play comes after the next tick, so frame 480 has 12 + 6
    // + 1 = 19, and frame 600 has 32 with one play still to come.
    struct Tick {
        int frame;
        const char* shown;
        int warningsSoFar;  // the later plays of a 7-play second spill past the next tick
    } ticks[] = {{60, "0:09", 1},   {120, "0:08", 2},  {180, "0:07", 3},  {240, "0:06", 5},
                 {300, "0:05", 7},  {360, "0:04", 10}, {420, "0:03", 13}, {480, "0:02", 19},
                 {540, "0:01", 26}, {600, "0:00", 32}};
    level->time = 10;
    hud->setCounter(&HudCounters::timeLeft, 10);
    hud->updateTimeUI();
    hud->startUpdateTime();
    int frame = 0;
    int bannerFrame = 0;
    for (const Tick& tick : ticks) {
        // Stops one frame short of the tick, so that the text read next is the old one and the
        // change is pinned to a single frame. The banner is looked for after each frame to catch
        // the first one that shows it.
        while (frame < tick.frame - 1) {
            frames(1);
            ++frame;
            if (!bannerFrame && timeUpBanners()) bannerFrame = frame;
        }
        const std::string before = clock();
        frames(1);
        ++frame;
        if (!bannerFrame && timeUpBanners()) bannerFrame = frame;
        EXPECT_NE(clock(), before) << "no tick at frame " << frame;
        EXPECT_EQ(clock(), tick.shown) << "at frame " << frame;
        EXPECT_EQ(plays("sfx/sounds_time_warning.mp3"), tick.warningsSoFar) << "at frame " << frame;
        EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), tick.frame == 600 ? 1 : 0) << "at frame " << frame;
    }
    EXPECT_EQ(bannerFrame, 600);
    EXPECT_FLOAT_EQ(hud->counters().timeLeft, 0.0f);
}

// The fraction stays in the counter through all the ticks. After 90 of them 0.5 is left, the label
// reads 0:00 and the banner is up, so the level ends on whole seconds shown and not on an exact
// zero.
TEST_F(HudClockTest, AHalfSecondLevelShowsItsWholeSecondsAndEndsOnTheLastTick) {
    hud->setCounter(&HudCounters::timeLeft, 90.5f);
    hud->startUpdateTime();
    struct Tick {
        int second;
        const char* shown;
    } ticks[] = {{1, "1:29"}, {30, "1:00"}, {31, "0:59"}, {80, "0:10"}, {89, "0:01"}, {90, "0:00"}};
    int second = 0;
    for (const Tick& tick : ticks) {
        // From second 1 to second 30 this runs 60 * 29 - 1 = 1739 frames; the single frame after
        // it brings the tick.
        frames(60 * (tick.second - second) - 1);
        EXPECT_EQ(timeUpBanners(), 0) << "before second " << tick.second;
        frames(1);
        second = tick.second;
        EXPECT_EQ(clock(), tick.shown) << "after second " << second;
        EXPECT_FLOAT_EQ(hud->counters().timeLeft, 90.5f - float(second));
    }
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 1);
}

TEST_F(HudClockTest, RunningOutEndsTheLevelTwoSecondsLaterUnlessSecondsCameBack) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    // Holds the listener for the whole test, so that its state can still be read after the Hud has
    // slid out.
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    hud->setTouchListener(listener);

    hud->setCounter(&HudCounters::timeLeft, 1.0f);
    hud->updateTime(1.0f);
    // Two seconds are 120 frames: after 118 nothing may have opened, after 122 the offer must be
    // there.
    frames(118);
    EXPECT_EQ(scene->getChildByName("LayerOutOfTime"), nullptr);
    frames(4);
    // A timed level that ran out offers seconds first.
    EXPECT_NE(scene->getChildByName("LayerOutOfTime"), nullptr);
    EXPECT_FALSE(listener->isEnabled());  // the Hud slid out and took the board's input with it
}

TEST_F(HudClockTest, SecondsBoughtBeforeTheTimeOutStepKeepTheLevelGoing) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    hud->setTouchListener(listener);
    hud->setCounter(&HudCounters::timeLeft, 1.0f);
    hud->updateTime(1.0f);
    frames(30);
    // Added 30 frames into the two-second wait. The step that ends the level must look at the time
    // again when it runs.
    hud->setCounter(&HudCounters::timeLeft, hud->counters().timeLeft + 30.0f);
    // Brings the total to 150 frames, well past the 120 at which the level would have ended. None
    // of the three closing layers may be open.
    frames(120);
    EXPECT_EQ(scene->getChildByName("LayerOutOfTime"), nullptr);
    EXPECT_EQ(scene->getChildByName("LayerGameOVer"), nullptr);
    EXPECT_EQ(scene->getChildByName("LayerEndGame"), nullptr);
}

}  // namespace
