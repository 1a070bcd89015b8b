// The settings popup, opened by name as the map and the inbox open it: its switches, the
// leaderboard and rating, closing, and the way back to the menu through the navigation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/WidgetSearch.h"
#include "src/online/KivUtils.h"
#include "src/shell/LayerSetting.h"
#include "src/shell/ShellPopups.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "support/RecordingNavigation.h"
#include "tests/src/shell/ShellFixture.h"

using namespace eng;

namespace {

// Opens the settings popup by its registered name, as other screens do, and works its buttons by
// taps. open sends the request, finds the popup under the given node or the scene and runs its
// opening frames; cross then reads a switch's state from the popup. Effects outside the popup are
// checked through the Sound singleton, the messages sent, the address opened and the recorded
// transitions. Sound outlives a popup, so tests that flip a switch flip it back.
class LayerSettingTest : public shelltest::ShellTest {
protected:
    // The base comes first because it sets up the stage; the registration must follow before a
    // test calls open, which finds the popup by name.
    void SetUp() override {
        ShellTest::SetUp();
        registerShellPopups();
    }
    // With no opener the popup lands on the scene, otherwise on the opener, and the lookup has to
    // use the same node. The result is null if no settings popup is there. The 31 frames let it
    // finish opening before it is tapped.
    LayerSetting* open(Node* opener = nullptr) {
        PopupRequest request;
        request.opener = opener;
        EXPECT_TRUE(PopupOpeners::open(ScreenNames::kSetting, request));
        Node* holder = opener ? opener : scene();
        auto* popup = dynamic_cast<LayerSetting*>(holder->getChildByName(ScreenNames::kSetting));
        frames(31);
        return popup;
    }
    // Both switches name their cross "icon_cross", so the search starts at the button; from the
    // popup it could find the other one's. Null means that the button or its cross is not there.
    static Node* cross(LayerSetting* popup, const char* button) {
        Node* b = popup->find(button);
        return b ? ui::seekNodeByName(b, "icon_cross") : nullptr;
    }
    hmtest::RecordingNavigation navigation;
};

TEST_F(LayerSettingTest, OpensOnceWithItsLayoutChildAndItsSwitchesAsTheyAre) {
    // Switched before opening, so the cross seen below shows the popup reading the current state
    // and not reacting to a tap.
    Sound::getInstance()->SoundOnOff();  // effects off before it opens
    LayerSetting* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getBody()->getName(), ScreenNames::kSetting);
    EXPECT_EQ(popup->getBody()->getLocalZOrder(), 1);
    EXPECT_TRUE(cross(popup, "btnSound")->isVisible());
    EXPECT_FALSE(cross(popup, "btnMusic")->isVisible());
    open();  // a second open while it shows adds nothing
    int count = 0;
    // The comparison adds 1 for each child with the popup's name. A lookup by name would return
    // one match and hide a duplicate.
    for (Node* child : scene()->getChildren()) count += child->getName() == ScreenNames::kSetting;
    EXPECT_EQ(count, 1);
    Sound::getInstance()->SoundOnOff();
}

TEST_F(LayerSettingTest, TheSwitchesLeaderboardAndRate) {
    LayerSetting* popup = open();
    ASSERT_NE(popup, nullptr);
    tapNode(popup->find("btnMusic"));
    EXPECT_FALSE(Sound::getInstance()->isMusicOn());
    EXPECT_TRUE(cross(popup, "btnMusic")->isVisible());
    tapNode(popup->find("btnMusic"));
    EXPECT_TRUE(Sound::getInstance()->isMusicOn());
    EXPECT_TRUE(Sound::getInstance()->isMusicPlaying());
    tapNode(popup->find("btnSound"));
    EXPECT_TRUE(cross(popup, "btnSound")->isVisible());
    tapNode(popup->find("btnSound"));
    EXPECT_FALSE(cross(popup, "btnSound")->isVisible());

    tapNode(popup->find("btnLeaderBoard"));
    EXPECT_EQ(sent("submitScore").size(), 1u);
    EXPECT_EQ(sent("showLeaderBoard").size(), 1u);
    std::string opened;
    // The opener stores the address in a local variable instead of leaving the game, and is reset
    // right after the tap so that it does not keep a reference to that variable.
    KivUtils::getInstance()->setUrlOpener([&opened](const std::string& url) { opened = url; });
    tapNode(popup->find("btnRate"));
    KivUtils::getInstance()->setUrlOpener(nullptr);
    EXPECT_EQ(opened, "https://play.google.com/store/apps/details?id=com.torvena.hollowmere");
    EXPECT_TRUE(navigation.transitions.empty());
}

TEST_F(LayerSettingTest, CloseRemovesItAndMainMenuGoesToTheMenuOnceItHasClosed) {
    LayerSetting* popup = open();
    ASSERT_NE(popup, nullptr);
    tapNode(popup->find("btnClose"));
    frames(31);
    EXPECT_EQ(scene()->getChildByName(ScreenNames::kSetting), nullptr);
    EXPECT_TRUE(navigation.transitions.empty());

    // A plain node stands in for a Hud, covering the case where the popup is opened on a node
    // other than the scene.
    Node* hud = Node::create();
    scene()->addChild(hud, 5);
    popup = open(hud);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 10);
    tapNode(popup->find("btnMainMenu"));
    frames(10);
    EXPECT_TRUE(navigation.transitions.empty());  // the closing frames first
    // 10 + 25 = 35 frames outlast the closing. The popup must be gone and the single transition
    // recorded, so the change of scene waits for the close and happens once.
    frames(25);
    EXPECT_EQ(hud->getChildByName(ScreenNames::kSetting), nullptr);
    EXPECT_EQ(navigation.destinations(), std::vector<std::string>{"menu"});
}

}  // namespace
