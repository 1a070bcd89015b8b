/*
 * Opens the online popups and the toast in a running scene, finds them by node name and follows
 * them over time. Time is counted in frames of 1/60 s, and both a tap and a screenshot run frames
 * of their own, which count towards the durations. The screenshots are written for viewing and are
 * not compared with anything.
 */
#include <gtest/gtest.h>

#include "OnlineScreenFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/GameServerUI.h"
#include "src/progress/SaveLoadData.h"

namespace {

class Popups : public OnlineScreenFixture {
protected:
    GameServer* gs() { return GameServer::getInstance(); }
};

TEST_F(Popups, SuccessPopupOpensOnceSpinsAndGivesWayToTheFailurePopup) {
    scene()->addChild(eng::LayerColor::create(eng::Color4B(40, 90, 140, 255)));
    gs()->addFbSuccessToLayer(scene());
    gs()->addFbSuccessToLayer(scene());
    int named = 0;
    // Counts by hand, because a lookup by name would not reveal a second popup of the same name.
    for (eng::Node* child : scene()->getChildren()) named += child->getName() == "fbSuccess" ? 1 : 0;
    EXPECT_EQ(named, 1);
    eng::Node* spinner = eng::ui::seekNodeByName(scene()->getChildByName("fbSuccess"), "imageLoading");
    ASSERT_NE(spinner, nullptr);
    frames(35);
    // The spinner turns once in 120 frames, 3 degrees per frame. The expected 108 degrees belong
    // to frame 36, and the tolerance of 4 also accepts the 105 of frame 35.
    EXPECT_NEAR(spinner->getRotation(), 36 * 360.0f / 120.0f, 4.0f);
    shot("online_fb_success.png");
    gs()->runActionFbSuccessInLayer(scene());
    gs()->addFbFailedToLayer(scene());
    frames(1);
    EXPECT_EQ(scene()->getChildByName("fbSuccess"), nullptr);
    EXPECT_NE(scene()->getChildByName("fbFailed"), nullptr);
}

TEST_F(Popups, TheFirstLoginPopupPaysItsBonusWhenDismissed) {
    store().setBoolForKey("mheka143eebaechT", true);
    SaveLoadData::saveCoin(5, true);
    gs()->addFirstLoginToLayer(scene());
    frames(36);
    shot("online_fb_first_login.png");
    // Design coordinates: 640 is the middle of the 1280 height, so the tap lands at y = 480.
    tap(eng::Vec2(360, 640 + 70 - 230));  // its "okBtn"
    // 20 of the 36 closing frames: the popup is still there and the coins are still 5, so the
    // bonus is not paid at the tap. After 30 more frames it is gone and paid.
    frames(20);
    EXPECT_NE(scene()->getChildByName("fbFirstLogin"), nullptr);  // closing frames, 0.6 s
    EXPECT_EQ(SaveLoadData::loadCoin(), 5);
    frames(30);
    EXPECT_EQ(scene()->getChildByName("fbFirstLogin"), nullptr);
    EXPECT_EQ(SaveLoadData::loadCoin(), 5 + GameServer::kFirstLoginCoins);
}

TEST_F(Popups, NetworkProblemPopupIsAddedAtZeroOnce) {
    gs()->addNetWorkProblemToLayer(scene());
    gs()->addNetWorkProblemToLayer(scene());
    eng::Node* popup = scene()->getChildByName("fbProblem");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 0);
    gs()->addNetWorkProblemToLayer(nullptr);  // no node: nothing
}

TEST_F(Popups, TheToastFitsItsTextAndGoesAfterTwoSeconds) {
    scene()->addChild(eng::LayerColor::create(eng::Color4B(40, 90, 140, 255)));
    eng::Node* toast = GameServerUI::getInstance()->creatAlertNode("Not enough coins");
    ASSERT_NE(toast, nullptr);
    toast->setPosition(eng::Vec2(360, 640));
    scene()->addChild(toast, 50);
    auto* text = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(toast, "text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Not enough coins");
    eng::Node* bg = eng::ui::seekNodeByName(toast, "bg");
    // The background follows the measured text, 60 wider, so a longer message gets a wider toast.
    EXPECT_FLOAT_EQ(bg->getContentSize().width, text->getAutoRenderSize().width + 60.0f);
    frames(30);
    shot("online_toast.png");
    // With the 30 frames above and the one inside shot() this makes 119, just under 2 s, so the
    // toast is still up. Three more make 122, just past it.
    frames(88);
    EXPECT_EQ(toast->getParent(), scene());
    frames(3);
    EXPECT_EQ(scene()->getChildByName("alert_node"), nullptr);
    // Compares the pointer without following it, since the toast may already be freed.
    for (eng::Node* child : scene()->getChildren()) EXPECT_NE(child, toast);
}

}  // namespace
