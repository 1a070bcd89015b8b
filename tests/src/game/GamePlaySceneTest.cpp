// The gameplay scene's way in and out: a level opened with the briefing's boosters, and the back
// key leaving for the level map from the end popups and the briefing, through the navigation.
#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/game/GamePlayScene.h"
#include "src/game/MainGame.h"
#include "src/session/Hud.h"
#include "src/session/MissionInfo.h"
#include "src/support/ScreenNames.h"
#include "support/LogCapture.h"
#include "support/RecordingNavigation.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

TEST(GamePlaySceneTest, TheChosenBoostersGoToTheBoardAndUnknownIdsAreLeftOut) {
    GameHarness h;
    ASSERT_TRUE(h.open("open_8x9.tmx", 4));
    const auto& items = ItemConfig::getInstance()->getItems();
    ASSERT_FALSE(items.empty());
    StoreItem* booster = items.at(0);

    hmtest::LogCapture log;
    const eng::RefPtr<Level> level = Level::createWithMap(4, eng::TmxLoader::loadFile(hmtest::fixturePath("game/open_8x9.tmx")));
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(GamePlayScene::open(level, LevelStart{4, false, {booster->id, 987654}}));
    h.run(1);
    MainGame* game = nullptr;
    for (eng::Node* child : eng::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) game = layer->getMainGame();
    }
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->turn().boosters.size(), 1u);
    EXPECT_EQ(game->turn().boosters[0], booster);
    EXPECT_TRUE(log.contains("booster 987654 is not in the catalogue"));
}

// A retry from the lose or pause popup opens the level again, with its briefing, while the old
// level's scene still runs: the briefing must go into the new scene (it went into the old one and
// was gone with it, so the level started at once without the Hud's start and, timed, without a
// clock: it never ended).
TEST(GamePlaySceneTest, ALevelOpenedOverAnotherShowsItsBriefingAndItsClockRunsAfterPlay) {
    GameHarness h;
    ASSERT_TRUE(h.open("open_8x9.tmx", 4));
    const eng::RefPtr<Level> timed = Level::create(13);
    ASSERT_NE(timed, nullptr);
    ASSERT_GT(timed->time, 0);
    timed->tutorialGroup.reset();  // the clock holds while a tutorial shows
    ASSERT_TRUE(GamePlayScene::open(timed, LevelStart{13, true, {}}));
    h.run(1);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* briefing = dynamic_cast<MissionInfo*>(scene->getChildByName(ScreenNames::kMissionInfo));
    ASSERT_NE(briefing, nullptr);
    auto* hud = dynamic_cast<Hud*>(scene->getChildByName(ScreenNames::kHud));
    ASSERT_NE(hud, nullptr);
    h.run(90);
    EXPECT_EQ(hud->counters().timeLeft, timed->time);  // nothing runs before play
    briefing->playBtnCallBack();
    h.run(40);
    EXPECT_FALSE(isOpen(ScreenNames::kMissionInfo));
    h.run(120);
    EXPECT_LT(hud->counters().timeLeft, timed->time - 1);
}

TEST(GamePlaySceneTest, AMissingLevelIsRefused) {
    GameHarness h;
    hmtest::LogCapture log;
    EXPECT_FALSE(GamePlayScene::open(LevelStart{99999, false, {}}));
    EXPECT_TRUE(log.contains("level 99999 could not be opened"));
    EXPECT_FALSE(GamePlayScene::open(nullptr, LevelStart{}));
}

TEST(GamePlaySceneTest, TheBackKeyLeavesForTheMapFromTheEndPopupsAndTheBriefing) {
    for (const char* popup : {ScreenNames::kEndGame, ScreenNames::kGameOver, ScreenNames::kMissionInfo}) {
        SCOPED_TRACE(popup);
        GameHarness h;
        ASSERT_TRUE(h.open("open_8x9.tmx", 4));
        hmtest::RecordingNavigation navigation;
        eng::Node* node = eng::Node::create();
        eng::Director::getInstance()->getRunningScene()->addChild(node, 3, popup);
        h.layer()->backKey();
        EXPECT_EQ(navigation.destinations(), std::vector<std::string>{"map"});
    }
}

}  // namespace
