// The popup mechanism every popup uses: opening under its name, buttons on touch end with the
// click sound, closing frames and removal after the timeline's speed x 0.5 s.
#include <gtest/gtest.h>

#include "engine/ui/ActionTimeline.h"
#include "src/support/Popup.h"
#include "src/support/VisibleRect.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

class TestPopup : public Popup {
public:
    static TestPopup* create() {
        auto* popup = new TestPopup();
        Def def;
        def.layout = "half_speed_popup.csb";
        def.name = "LayerTest";
        def.openEnd = 20;
        def.closeStart = 20;
        def.closeEnd = 40;
        popup->initPopup(def);
        popup->autorelease();
        popup->connectButton("btnOk", [popup] { ++popup->pressed; });
        return popup;
    }
    int pressed = 0;
};

class PopupTest : public sessiontest::SessionTest {};

TEST_F(PopupTest, OpensUnderItsNameAndPlaysTheOpeningFramesOnce) {
    TestPopup* popup = TestPopup::create();
    ASSERT_TRUE(popup->addToCurrentScene());
    popup->show();
    EXPECT_EQ(scene->getChildByName("LayerTest"), popup);
    EXPECT_EQ(popup->getLocalZOrder(), 3);
    EXPECT_EQ(popup->getBody()->getPosition(), VisibleRect::center());
    frames(41);  // 20 frames at half speed
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 20);
    frames(30);
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 20);  // once, not looping
}

TEST_F(PopupTest, OnAnOpenerItSitsAtZTen) {
    Node* opener = Node::create();
    scene->addChild(opener);
    TestPopup* popup = TestPopup::create();
    popup->addToOpener(opener);
    EXPECT_EQ(opener->getChildByName("LayerTest"), popup);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
}

TEST_F(PopupTest, ButtonsActWhenTheTouchEndsOnThemWithTheClick) {
    TestPopup* popup = TestPopup::create();
    popup->addToCurrentScene();
    popup->show();
    frames(41);
    const Vec2 at = VisibleRect::center();
    touch(EventTouch::Phase::Began, at);
    frames(1);
    EXPECT_EQ(popup->pressed, 0);
    touch(EventTouch::Phase::Ended, at);
    frames(1);
    EXPECT_EQ(popup->pressed, 1);
    EXPECT_EQ(plays(Popup::kClickSound), 1);
    // A touch that ends off the button does nothing.
    touch(EventTouch::Phase::Began, at);
    frames(1);
    touch(EventTouch::Phase::Moved, at + Vec2(0, 300));
    frames(1);
    touch(EventTouch::Phase::Ended, at + Vec2(0, 300));
    frames(1);
    EXPECT_EQ(popup->pressed, 1);
}

TEST_F(PopupTest, ClosingRemovesThePopupAfterTheTimelinesSpeedTimesHalfASecond) {
    TestPopup* popup = TestPopup::create();
    popup->addToCurrentScene();
    popup->show();
    frames(41);
    popup->hide();
    popup->hide();  // a second close does nothing more
    frames(14);     // 0.5 x 0.5 s = 15 frames
    EXPECT_NE(scene->getChildByName("LayerTest"), nullptr);
    frames(2);
    EXPECT_EQ(scene->getChildByName("LayerTest"), nullptr);
}

}  // namespace
