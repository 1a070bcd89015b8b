// The clock of a timed level: its label, warnings, time-up banner, pauses and the time-out step.
#include <gtest/gtest.h>

#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/session/Hud.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

class HudClockTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Hud::timeUpShown = false;
        level = loadLevel();
        ASSERT_NE(level, nullptr);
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
    int timeUpBanners() const {
        int n = 0;
        for (Node* child : hud->getChildren()) n += child->getTag() == Hud::kTagTimeUp;
        return n;
    }

    RefPtr<Level> level;
    Hud* hud = nullptr;
};

TEST_F(HudClockTest, LabelShowsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {{90.5f, "1:30"}, {9.0f, "0:09"}, {0.0f, "0:00"}, {600.9f, "10:00"}};
    for (const Case& c : cases) {
        hud->timeLeft = c.seconds;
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
        int framesToLast;
    } cases[] = {{11, 0, 0}, {10, 1, 0}, {8, 2, 31}, {6, 3, 41}, {3, 7, 63}};
    for (const Case& c : cases) {
        audio->clearCalls();
        hud->timeLeft = c.before;
        hud->updateTime(1.0f);
        frames(c.framesToLast + 1);
        EXPECT_EQ(plays("sfx/sounds_time_warning.mp3"), c.plays) << "with " << c.before - 1 << " s left";
        frames(60);  // and nothing more afterwards
        EXPECT_EQ(plays("sfx/sounds_time_warning.mp3"), c.plays) << "with " << c.before - 1 << " s left";
    }
}

TEST_F(HudClockTest, TimeUpBannerShowsOnceAndAgainAfterSecondsWereAdded) {
    hud->timeLeft = 1.0f;
    hud->updateTime(1.0f);
    EXPECT_EQ(hud->timeLeft, 0.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 1);
    hud->updateTime(1.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 1);
    // Removed after its 110 frames at the timeline's speed, not after 110 seconds.
    frames(111);
    EXPECT_EQ(timeUpBanners(), 0);

    hud->timeLeft += 30.0f;  // "+30 Seconds"
    hud->updateTime(1.0f);
    EXPECT_FALSE(Hud::timeUpShown);
    hud->timeLeft = 0.5f;
    hud->updateTime(1.0f);
    EXPECT_EQ(timeUpBanners(), 1);
    EXPECT_EQ(plays("sfx/sounds_time_is_up.mp3"), 2);
}

TEST_F(HudClockTest, ClockStandsStillInTheBriefingAndTheItemStore) {
    for (const char* popup : {"MissionInfo", "LayerStoreItem"}) {
        Node* node = Node::create();
        scene->addChild(node, 3, popup);
        hud->timeLeft = 50.0f;
        hud->updateTime(1.0f);
        EXPECT_EQ(hud->timeLeft, 50.0f) << popup;
        node->removeFromParent();
        hud->updateTime(1.0f);
        EXPECT_EQ(hud->timeLeft, 49.0f) << popup;
    }
}

TEST_F(HudClockTest, OneClockTicksOncePerSecondEvenWhenStartedTwice) {
    hud->startUpdateTime();
    hud->startUpdateTime();
    frames(61);
    EXPECT_FLOAT_EQ(hud->timeLeft, 89.0f);
    hud->stopUpdateTime();
    frames(120);
    EXPECT_FLOAT_EQ(hud->timeLeft, 89.0f);
}

TEST_F(HudClockTest, RunningOutEndsTheLevelTwoSecondsLaterUnlessSecondsCameBack) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    hud->setTouchListener(listener);

    hud->timeLeft = 1.0f;
    hud->updateTime(1.0f);
    frames(118);
    EXPECT_EQ(scene->getChildByName("LayerGameOVer"), nullptr);
    frames(4);
    EXPECT_NE(scene->getChildByName("LayerGameOVer"), nullptr);
    EXPECT_FALSE(listener->isEnabled());  // the Hud slid out and took the board's input with it
}

TEST_F(HudClockTest, SecondsBoughtBeforeTheTimeOutStepKeepTheLevelGoing) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return false; };
    RefPtr<EventListenerTouchOneByOne> keep(listener);
    hud->setTouchListener(listener);
    hud->timeLeft = 1.0f;
    hud->updateTime(1.0f);
    frames(30);
    hud->timeLeft += 30.0f;
    frames(120);
    EXPECT_EQ(scene->getChildByName("LayerGameOVer"), nullptr);
    EXPECT_EQ(scene->getChildByName("LayerEndGame"), nullptr);
}

}  // namespace
