// The menu through its real scene and buttons: where play leads, the switches, rate, leaderboard,
// share, the sound sequence, the placement by ratio class and the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/EventKeyboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "src/economy/LayerStoreItem.h"
#include "src/online/ExitDialog.h"
#include "src/shell/LayerMenu.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "support/RecordingNavigation.h"
#include "tests/src/shell/ShellFixture.h"
#include "DevGameServer.h"

using namespace eng;

namespace {

// Builds the menu scene, lets it play its entrance and then works it by taps or by direct calls of
// its handlers. Results are read from three sides: the menu's own nodes, the Sound singleton, and
// what the fixture and the navigation recorder noted as sent, played or asked for. Most tests
// start with openMenu; the sound sequence and the placement table do without it, since one has to
// count frames from the moment the menu is built and the other needs no scene.
class LayerMenuTest : public shelltest::ShellTest {
protected:
    // Returns the menu layer found among the scene's children, or null if there is none, which is
    // why callers assert on it. The single frame after replaceScene lets the new scene take over
    // before the entrance is run.
    LayerMenu* openMenu() {
        Scene* menuScene = LayerMenu::createScene();
        director()->replaceScene(menuScene);
        frames(1);
        LayerMenu* menu = nullptr;
        for (Node* child : menuScene->getChildren())
            if (auto* m = dynamic_cast<LayerMenu*>(child)) menu = m;
        // 0.5 s is 30 frames, and 30 + 75 = 105, so 110 leaves a few to spare. Taps sent earlier
        // could meet buttons that are hidden or still moving.
        frames(110);  // the layout shows after 0.5 s and plays its 75 frames of entrance
        return menu;
    }
    // Notes the requested transitions while the menu stays on screen, so a test can tap the same
    // buttons again after play. Each test gets a new recorder with an empty list.
    hmtest::RecordingNavigation navigation;
};

TEST_F(LayerMenuTest, PlayGoesToTheLevelMapOnceAndNotWhileAnItemStoreIsOpen) {
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    LayerStoreItem* store = LayerStoreItem::create("bomb_c", nullptr);
    ASSERT_TRUE(store->addToCurrentScene());
    frames(31);
    // Calls the handler directly, past the touch handling, so the refusal has to come from the
    // menu's own check for an open store and not from the popup catching the tap.
    menu->playCallback();
    EXPECT_TRUE(navigation.transitions.empty());
    store->removeFromParent();
    frames(1);
    tapNode(menu->find("playBtn"));
    EXPECT_EQ(navigation.destinations(), std::vector<std::string>{"map"});
    EXPECT_FALSE(dynamic_cast<ui::Widget*>(menu->find("playBtn"))->isEnabled());
    tapNode(menu->find("playBtn"));  // disabled now
    EXPECT_EQ(navigation.transitions.size(), 1u);
}

TEST_F(LayerMenuTest, TheSwitchesShowTheirCrossesAndTheMusicStopsAndComesBack) {
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Sound* sound = Sound::getInstance();
    ASSERT_TRUE(sound->isSoundOn());
    ASSERT_TRUE(sound->isMusicOn());
    // The names differ by switch: "iconCross" marks the sound switch and "cross" the music switch.
    EXPECT_FALSE(menu->find("iconCross")->isVisible());
    EXPECT_FALSE(menu->find("cross")->isVisible());
    // With the 1 + 110 frames of openMenu this makes 121, one past the 120 frames of 2 s, which
    // covers the possible late frame.
    frames(10);  // the sound sequence has started the music by 2 s
    EXPECT_TRUE(sound->isMusicPlaying());

    tapNode(menu->find("musicBtn"));
    EXPECT_FALSE(sound->isMusicOn());
    EXPECT_FALSE(sound->isMusicPlaying());
    EXPECT_TRUE(menu->find("cross")->isVisible());
    tapNode(menu->find("musicBtn"));
    // Playing is checked apart from the setting: switching back on must start the music at once,
    // without another run of the opening sequence.
    EXPECT_TRUE(sound->isMusicPlaying());
    EXPECT_FALSE(menu->find("cross")->isVisible());

    tapNode(menu->find("soundBtn"));
    EXPECT_FALSE(sound->isSoundOn());
    EXPECT_TRUE(menu->find("iconCross")->isVisible());
    tapNode(menu->find("soundBtn"));
    EXPECT_TRUE(sound->isSoundOn());
    EXPECT_FALSE(menu->find("iconCross")->isVisible());
}

TEST_F(LayerMenuTest, RateLeaderboardAndShareSendTheirMessages) {
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tapNode(menu->find("rateBtn"));
    // The whole message is compared as text, so the order of the keys counts as well as their
    // values.
    EXPECT_EQ(sent("rateAlert"),
              std::vector<std::string>{R"({"calling_method_name":"rateAlert","calling_method_params":{"message":"Would you like to give us your feeling about this game?","title":"Hollowmere"}})"});
    tapNode(menu->find("leaderBtn"));
    // One tap sends two messages: the score is submitted and the board is shown.
    EXPECT_EQ(sent("submitScore").size(), 1u);
    EXPECT_EQ(sent("showLeaderBoard").size(), 1u);
    // Drops the clicks of the two taps above, so that the count of 0 at the end speaks for the
    // share button alone.
    audio->clearCalls();
    tapNode(menu->find("shareBtn"));
    ASSERT_EQ(sent("shareIntend").size(), 1u);
    const Value params = app().lastParams("shareIntend");
    EXPECT_EQ(params.asValueMap().at("text").asString(),
              "Tessaly is an amazing and addictive game! Play with me!\n"
              "https://play.google.com/store/apps/details?id=com.torvena.hollowmere");
    // Searches for the file name alone, because the folder in front of it depends on where the
    // test runs.
    EXPECT_NE(params.asValueMap().at("image").asString().find("FB_ShareImage.png"), std::string::npos);
    EXPECT_EQ(plays("sfx/button_click.mp3"), 0);  // share alone plays no click
}

TEST_F(LayerMenuTest, TheSoundSequencePlaysOnItsBeats) {
    // Cleared before the scene is created, since the beats count from the building of the menu.
    // openMenu would not do here: its 110 frames would run past all beats but the music.
    audio->clearCalls();
    Scene* menuScene = LayerMenu::createScene();
    director()->replaceScene(menuScene);
    frames(1);
    struct Beat {
        int frame;
        int moves, cats;
        bool music;
    };
    // 0.6 s, 0.7 s, 1.3 s and 2.0 s after the menu is built (a frame later at most).
    const Beat beats[] = {{30, 0, 0, false}, {40, 1, 0, false}, {46, 2, 0, false}, {82, 2, 1, false}, {124, 2, 1, true}};
    // Starts at 1 for the frame already run above. Each pass then runs just the difference, 29,
    // 10, 6, 36 and 42 frames, so the totals match the table.
    int ran = 1;
    for (const Beat& beat : beats) {
        frames(beat.frame - ran);
        ran = beat.frame;
        SCOPED_TRACE(beat.frame);
        EXPECT_EQ(plays("sfx/sounds_move.mp3"), beat.moves);
        EXPECT_EQ(plays("sfx/sounds_cat.mp3"), beat.cats);
        EXPECT_EQ(Sound::getInstance()->isMusicPlaying(), beat.music);
    }
}

TEST_F(LayerMenuTest, PlacementByRatioClass) {
    // The 960 high view centred in the 1280 high design: (1280 - 960) / 2 = 160 is its bottom
    // edge.
    const Rect visible(0, 160, 720, 960);
    struct Case {
        float ratio;
        bool move;
        Vec2 position;
        float titleDown, playDown;
    };
    // The layout goes to the middle of the view's bottom edge, (360, 160), and sinks as the screen
    // gets squatter: by 70 at 1.6, 80 at 1.5 and 90 at 1.333. At 2.1 it is not moved at all, so
    // the zeros in that row are not compared.
    const Case cases[] = {
        {1.777f, true, {360, 160}, 0, 0},  {1.666f, true, {360, 160}, 0, 0},   {1.6f, true, {360, 90}, 0, 0},
        {1.5f, true, {360, 80}, 75, 45},   {1.333f, true, {360, 70}, 125, 45}, {2.1f, false, {0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const LayerMenu::Placement p = LayerMenu::placementFor(c.ratio, visible);
        EXPECT_EQ(p.move, c.move);
        if (!c.move) continue;
        EXPECT_EQ(p.position, c.position);
        EXPECT_EQ(p.titleDown, c.titleDown);
        EXPECT_EQ(p.playDown, c.playDown);
    }
}

TEST_F(LayerMenuTest, OnThisScreenTheMenuSitsNinetyBelowTheBottomWithTitleAndPlayMovedDown) {
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getLayout()->getPosition(), Vec2(360, 160 - 90));  // 720 x 960: ratio class 1.333
    // The title goes from 1000 to 875 and the play button from 620 to 575, the two shifts of the
    // 1.333 row in the placement table.
    EXPECT_EQ(menu->find("title")->getPositionY(), 1000 - 125);
    EXPECT_EQ(menu->find("playBtn")->getPositionY(), 620 - 45);
    EXPECT_TRUE(menu->getLayout()->isVisible());
}

TEST_F(LayerMenuTest, TheBackKeyOpensAndClosesTheQuitDialog) {
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // The handler gets no event, so it has to decide by the key code alone. The same key opens the
    // dialog and, with the dialog open, closes it again.
    menu->onKeyReleased(EventKeyboard::KeyCode::KEY_BACK, nullptr);
    frames(10);
    EXPECT_TRUE(ExitDialog::isOpen());
    menu->onKeyReleased(EventKeyboard::KeyCode::KEY_BACK, nullptr);
    frames(20);
    EXPECT_FALSE(ExitDialog::isOpen());
}

TEST_F(LayerMenuTest, LoggingInShowsLogOutAfterTheServerLoginAndLoggingOutShowsLogIn) {
    DevGameServer server;
    ASSERT_TRUE(server.isListening());
    // The addresses are set before the menu opens, so that the login goes to the local server from
    // its first request.
    OnlineConfig::get().gameServerUrl = server.baseUrl();
    OnlineConfig::get().avatarServerUrl = server.avatarUrl();
    LayerMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->find("btnQ")->isVisible());
    EXPECT_TRUE(menu->find("fbText")->isVisible());
    EXPECT_FALSE(menu->find("logoutText")->isVisible());
    tapNode(menu->find("fbBtn"));
    // The login needs answers from the server and takes an unknown number of frames, so the test
    // runs until the label changes. Logging out below is expected to show at once after the tap.
    ASSERT_TRUE(runUntil([&] { return menu->find("logoutText")->isVisible(); }));
    EXPECT_FALSE(menu->find("fbText")->isVisible());
    ASSERT_NE(menu->getChildByName("fbSuccess"), nullptr);
    menu->removeChildByName("fbSuccess");  // the player closes the success popup first
    tapNode(menu->find("fbBtn"));
    EXPECT_TRUE(menu->find("fbText")->isVisible());
    EXPECT_FALSE(menu->find("logoutText")->isVisible());
    EXPECT_EQ(sent("facebookLogout").size(), 1u);
}

}  // namespace
