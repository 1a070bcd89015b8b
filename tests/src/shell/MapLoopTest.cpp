// The whole loop through the real screens of the game: the level map, a tap on level 1, its
// briefing, play, a win, and back on the map the hero walks on to level 2 while level 1 shows the
// stars it was won with.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "src/board/Level.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/LevelEnd.h"
#include "src/game/MainGame.h"
#include "src/map/LayerSelectLevel.h"
#include "src/map/LevelButton.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/shell/AppDelegate.h"
#include "src/support/Navigation.h"
#include "src/support/Popup.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

class MapLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(dir_.path().string() + "/");
        UserDefault::getInstance().setFilePath(dir_.file("settings.store"));
        UserDefault::getInstance().clear();
        DailyEvents::getInstance() = DailyEvents();
        Director::getInstance()->reset();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }

    static Director* director() { return Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop(1.0f / 60.0f);
    }
    static bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (done()) return true;
        }
        return false;
    }
    static void tapAt(Vec2 design) {
        const Vec2 window = director()->getView()->designToWindow(design);
        director()->queueTouch(EventTouch::Phase::Began, 0, window);
        frames(1);
        director()->queueTouch(EventTouch::Phase::Ended, 0, window);
        frames(1);
    }
    static void tap(Node* node) { tapAt(node->getParent()->convertToWorldSpace(node->getPosition())); }

    template <typename T>
    static T* sceneChild() {
        Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) return found;
        }
        return nullptr;
    }

    hmtest::TempDir dir_;
};

TEST_F(MapLoopTest, MapBriefingPlayWinAndBackToTheMap) {
    AppDelegate app(AppDelegate::Options{AppDelegate::kNoScene, 7, "", ""});
    HeadlessHost host(app);
    ASSERT_TRUE(host.launch());
    director()->runWithScene(Scene::create());
    Navigation::get().openLevelMap();

    // The map, fresh: the hero on level 1.
    LayerSelectLevel* map = nullptr;
    ASSERT_TRUE(runUntil([&map] {
        map = sceneChild<LayerSelectLevel>();
        return map && !map->isBuilding() && !map->getButtons().empty();
    }, 300));
    frames(60);  // the fade has ended
    tap(map->getButton(1));

    // The briefing once the hero has arrived; its play button starts the level.
    Popup* briefing = nullptr;
    ASSERT_TRUE(runUntil([&briefing] {
        briefing = dynamic_cast<Popup*>(director()->getRunningScene()->getChildByName(ScreenNames::kMissionInfo));
        return briefing != nullptr;
    }, 300));
    frames(60);
    Node* play = briefing->find("playBtn");
    ASSERT_NE(play, nullptr);
    tap(play);

    LayerGamePlay* level = nullptr;
    ASSERT_TRUE(runUntil([&level] {
        level = sceneChild<LayerGamePlay>();
        return level != nullptr && level->getMainGame() && level->getMainGame()->getHud();
    }, 300));
    frames(120);

    // A win: every target met with the third star's score, then the level's own end check.
    MainGame* game = level->getMainGame();
    Hud* hud = game->getHud();
    const Level* board = game->getLevel();
    ASSERT_NE(board, nullptr);
    hud->setCounter(&HudCounters::score, board->star3 + 10);
    hud->setCounter(&HudCounters::scoreShown, board->star3 + 10);
    hud->setCounter(&HudCounters::petLeft, std::array<int, 6>{});
    hud->setCounter(&HudCounters::petShown, std::array<int, 6>{});
    for (int HudCounters::*left : {&HudCounters::flowerLeft, &HudCounters::flowerShown, &HudCounters::bombColumnLeft,
                                   &HudCounters::bombRowLeft, &HudCounters::bombSurroundingLeft,
                                   &HudCounters::bombColumnShown, &HudCounters::bombRowShown,
                                   &HudCounters::bombSurroundingShown, &HudCounters::mudLeft, &HudCounters::stumpLeft}) {
        hud->setCounter(left, 0);
    }
    // The board's own end check, run each frame as the board runs it once a chain was eaten: the
    // target banner, then the bonus of the moves left, then the win popup.
    ASSERT_TRUE(runUntil([game] {
        if (!game->turn().preWin) LevelEnd::checkEndGame(*game);
        return isOpen(ScreenNames::kEndGame);
    }, 60 * 60));
    auto* win = dynamic_cast<Popup*>(director()->getRunningScene()->getChildByName(ScreenNames::kEndGame));
    ASSERT_NE(win, nullptr);
    auto* next = dynamic_cast<ui::Widget*>(win->find("nextBtn"));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(runUntil([next] { return next->isEnabled(); }, 60 * 20));
    frames(30);
    tap(next);

    // Back on the map: level 1 won with its stars, the hero walking on to level 2.
    LayerSelectLevel* again = nullptr;
    ASSERT_TRUE(runUntil([&again, map] {
        again = sceneChild<LayerSelectLevel>();
        return again && again != map && again->getButton(1) && again->getButton(2);
    }, 600));
    EXPECT_EQ(SaveLoadData::loadLevelComplete(0), 1);
    EXPECT_EQ(LevelButton::starsShown(again->getButton(1)), SaveLoadData::loadNumberStar(1, 0));
    EXPECT_GE(LevelButton::starsShown(again->getButton(1)), 1);
    EXPECT_FALSE(LevelButton::isLocked(again->getButton(2)));
    EXPECT_NE(again->getHero()->getActionByTag(LayerSelectLevel::kHeroMoveTag), nullptr);
    const Vec2 target = again->getButton(2)->getPosition() + Vec2(0, LayerSelectLevel::kHeroLift);
    ASSERT_TRUE(runUntil([again, target] { return again->getHero()->getPosition() == target; }, 600));
}

}  // namespace
