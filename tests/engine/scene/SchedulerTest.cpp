/*
 * Checks when timers fire, counted in frames of a fixed 1/60 s step. A test schedules a callback
 * on a node in the scene, advances with frames(), and compares the frame numbers or call counts
 * with the interval. Other tests change the schedule from inside a running callback: unscheduling,
 * re-arming or removing the target. Callbacks mostly capture locals by reference, so a schedule
 * must not run again after those locals are gone. The last test drives a scheduler of its own by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace {

using namespace eng;
using scenetest::SceneTest;

// Gives each test a node already attached to the scene, so that its timers advance with the
// frames.
class SchedulerTest : public SceneTest {
protected:
    void SetUp() override {
        // Has to come first, because the scene used below belongs to the base fixture.
        SceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    // Frame numbers (counted from the first frame after scheduling) on which `fired` grew.
    std::vector<int> firingFrames(int count, const int& fired) {
        std::vector<int> out;
        int seen = fired;
        for (int f = 1; f <= count; ++f) {
            frames(1);
            // Compares totals, so a frame with several calls is listed once. The counter comes in
            // by reference because the callback changes it while the frames run.
            if (fired != seen) out.push_back(f);
            seen = fired;
        }
        return out;
    }
    Node* node = nullptr;
};

// An interval of 1 s is 60 frames, so 600 frames hold exactly ten calls. Rounding errors that
// built up over time would push a later call onto a neighbouring frame.
TEST_F(SchedulerTest, IntervalFiresOnExactFramesWithoutDrift) {
    int fired = 0;
    float lastDt = 0;
    node->schedule([&](float dt) { ++fired; lastDt = dt; }, 1.0f, "clock");
    EXPECT_EQ(firingFrames(600, fired), (std::vector<int>{60, 120, 180, 240, 300, 360, 420, 480, 540, 600}));
    EXPECT_NEAR(lastDt, 1.0f, 1e-4);
}

// Time at a fixed step is exact: a timer of interval i calls on the first frame at or after
// k * i and is handed i, for as long as a long level lasts.
TEST_F(SchedulerTest, RepeatingTimersAreHandedTheirIntervalOnTheirFrames) {
    struct Case {
        float interval;
        std::vector<int> firstFrames;  // of the first calls
    } cases[] = {{1.0f, {60, 120, 180}}, {0.5f, {30, 60, 90}}, {0.25f, {15, 30, 45}},
                 {0.1f, {6, 12, 18}},   {2.5f, {150, 300}},   {0.11f, {7, 14, 20, 27, 33}}};
    for (const Case& c : cases) {
        Node* target = Node::create();
        scene->addChild(target);
        std::vector<int> calls;
        std::vector<float> handed;
        int frame = 0;
        target->schedule([&](float dt) { calls.push_back(frame); handed.push_back(dt); }, c.interval, "tick");
        // The frame number is set before the step, and the callback captures it by reference, so
        // each call records the frame that is under way.
        for (frame = 1; frame <= 5430; ++frame) frames(1);  // 90.5 s
        // The callback refers to this iteration's locals, so it has to be gone before they are
        // destroyed.
        target->removeFromParent();
        ASSERT_GE(calls.size(), c.firstFrames.size()) << c.interval;
        for (size_t k = 0; k < c.firstFrames.size(); ++k) EXPECT_EQ(calls[k], c.firstFrames[k]) << c.interval;
        for (size_t k = 0; k < calls.size(); ++k) {
            // The first frame at or after (k + 1) intervals, in whole frames of 1/60 s.
            const int due = int(std::ceil(double(k + 1) * double(c.interval) * 60.0 - 1e-3));
            // For 0.11 s the third call is due after 19.8 frames, hence on frame 20. The small
            // subtraction absorbs float error: 0.1f is slightly above 0.1, and its first call
            // would otherwise round up from 6.00000009 to frame 7.
            ASSERT_EQ(calls[k], due) << "call " << k + 1 << " of interval " << c.interval;
            // Exact equality is meant: the callback receives the interval itself, not the time
            // that really passed, which is longer when a call waits for the next whole frame.
            ASSERT_EQ(handed[k], c.interval) << "call " << k + 1 << " of interval " << c.interval;
        }
        // For 2.5 s, 5430 / 150 is 36.2, so 36 calls. The small addition keeps 0.1 s at 905 when
        // the division lands just below it.
        EXPECT_EQ(calls.size(), size_t(5430.0 / (double(c.interval) * 60.0) + 1e-3)) << c.interval;
    }
}

// The repeat count is the number of calls after the first, so 2 means three in all: frame 30 for
// the delay, then 45 and 60. The key is free again after the last one.
TEST_F(SchedulerTest, DelayThenRepeatCountThenStop) {
    int fired = 0;
    // First after 0.5 s, then every 0.25 s, two more times.
    node->schedule([&](float) { ++fired; }, 0.25f, 2, 0.5f, "burst");
    EXPECT_EQ(firingFrames(120, fired), (std::vector<int>{30, 45, 60}));
    EXPECT_FALSE(node->isScheduled("burst"));
}

TEST_F(SchedulerTest, OneShotFiresOnceOnTheSameFrameAsAnActionOfThatLength) {
    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 0.7f, "once");
    // 0.7 s is 42 frames, and the 58 frames that follow must bring no second call.
    EXPECT_EQ(firingFrames(100, fired), (std::vector<int>{42}));
}

// With no interval given, the callback runs every frame. Its third call removes its own entry
// while the scheduler is going through them, and the neighbouring entry must not miss a frame
// because of it.
TEST_F(SchedulerTest, UnscheduleFromInsideTheCallbackStopsIt) {
    int fired = 0;
    node->schedule(
        [&](float) {
            if (++fired == 3) node->unschedule("tick");
        },
        "tick");
    int other = 0;
    node->schedule([&](float) { ++other; }, "other");
    frames(10);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(other, 10);
}

TEST_F(SchedulerTest, PausedTargetDoesNotAdvance) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5f, "half");
    frames(20);
    node->pause();
    frames(100);
    EXPECT_EQ(fired, 0);
    node->resume();
    frames(10);  // 20 + 10 frames of unpaused time
    EXPECT_EQ(fired, 1);
}

// Rescheduling a key keeps the time already elapsed. The call after 30 frames does not restart the
// count, so the timer fires at 60 and 120; a restart would have moved the first call to 90.
TEST_F(SchedulerTest, SchedulingTheSameKeyAgainUpdatesTheIntervalInsteadOfAddingOne) {
    int fired = 0;
    auto tick = [&](float) { ++fired; };
    node->schedule(tick, 1.0f, "updateTime");
    frames(30);
    node->schedule(tick, 1.0f, "updateTime");  // the clock started a second time
    frames(90);
    EXPECT_EQ(fired, 2);  // frames 60 and 120, once each
    node->schedule(tick, 0.5f, "updateTime");
    frames(30);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(director()->getScheduler()->entryCount(), 1u);
}

TEST_F(SchedulerTest, OneShotCanReArmItselfFromItsCallback) {
    int fired = 0;
    // A named std::function, since the lambda has to refer to itself. The key is reused while its
    // previous one-shot is still finishing, so ending the old entry must not remove the new one.
    std::function<void(float)> again = [&](float) {
        if (++fired < 3) node->scheduleOnce(again, 0.1f, "again");
    };
    node->scheduleOnce(again, 0.1f, "again");
    EXPECT_EQ(firingFrames(60, fired), (std::vector<int>{6, 12, 18}));
}

// Lower priorities update first, whatever the order in which the nodes were added. Interval timers
// run after all the updates of the frame, so the tick comes last even though its node updates
// first.
TEST_F(SchedulerTest, UpdatesRunByPriorityAndMemberFunctionSchedulesWork) {
    struct Ticker : Node {
        std::vector<std::string>* log;
        void update(float) override { log->push_back(getName()); }
        void tick(float) { log->push_back(getName() + " tick"); }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name, int priority) {
        auto* t = createAutoreleased<Ticker>();
        t->log = &log;
        t->setName(name);
        scene->addChild(t);
        t->scheduleUpdateWithPriority(priority);
        return t;
    };
    make("late", 5);
    Ticker* early = make("early", -5);
    make("normal", 0);
    // An interval of zero means every frame. A member function serves as its own key, so it can be
    // queried and unscheduled without a name.
    early->schedule(&Ticker::tick, 0.0f);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "normal", "late", "early tick"}));
    EXPECT_TRUE(early->isScheduled(&Ticker::tick));
    early->unschedule(&Ticker::tick);
    early->unscheduleUpdate();
    log.clear();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"normal", "late"}));
}

// The one-shot is due on frame 6 and was scheduled before the per-frame callback. It detaches the
// probe first, so the other callback stays at five calls.
TEST_F(SchedulerTest, RemovingTheTargetFromItsOwnCallbackIsSafe) {
    struct Probe : Node {
        bool* freed;
        // Writes through the pointer, which must therefore be set before the probe can be
        // destroyed.
        ~Probe() override { *freed = true; }
    };
    bool freed = false;
    auto* probe = createAutoreleased<Probe>();
    probe->freed = &freed;
    scene->addChild(probe);
    int later = 0;
    probe->scheduleOnce([probe](float) { probe->removeFromParent(); }, 0.1f, "bye");
    probe->schedule([&](float) { ++later; }, "later");
    frames(5);
    EXPECT_EQ(later, 5);
    frames(1);  // removed on this frame; its other schedule is gone with it
    EXPECT_TRUE(freed);
    EXPECT_EQ(later, 5);
    EXPECT_EQ(director()->getScheduler()->entryCount(), 0u);
}

// Uses a null target and explicit update calls. Sixty steps make 1 s and two calls of the 0.5 s
// timer; at time scale 2, fifteen more steps count as another 0.5 s and bring the third.
TEST(SchedulerAlone, WorksWithoutADirectorFrame) {
    Scheduler scheduler;
    int fired = 0;
    scheduler.schedule([&](float) { ++fired; }, nullptr, 0.5f, kRepeatForever, 0, false, "global");
    for (int i = 0; i < 60; ++i) scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(fired, 2);
    scheduler.setTimeScale(2);
    for (int i = 0; i < 15; ++i) scheduler.update(1.0f / 60.0f);
    EXPECT_EQ(fired, 3);
}

}  // namespace
