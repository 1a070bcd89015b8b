// The whole game from launch in one headless run, as a player goes: the title, the menu, the map,
// level 1's briefing, chains until the win, the win popup's next button, the map with level 1
// completed and the hero at level 2, back to the menu, the back key's quit dialog; then the game
// started again finds the progress kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/map/LayerSelectLevel.h"
#include "src/online/DesktopApplication.h"
#include "src/online/ExitDialog.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineServices.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/shell/AppDelegate.h"
#include "src/shell/LayerMenu.h"
#include "src/shell/LayerWelcome.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

class WholeGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().setWritablePath(dir_.path().string() + "/");
        store_ = dir_.file("settings.store");
        UserDefault::getInstance().setFilePath(store_);
        UserDefault::getInstance().clear();
        UserDefault::getInstance().flush();
        NDKHelper::reset();
        DesktopApplication::getInstance().clear();
        DesktopApplication::getInstance().setDevelopmentMode(false);
        KivFacebook::getInstance()->resetForTests();
        LayerWelcome::resetWaitForTests();
    }
    void TearDown() override { stop(); }

    // The game's start-up as the run command does it: the title first.
    void start() {
        Director::getInstance()->reset();
        app_ = std::make_unique<AppDelegate>(AppDelegate::Options{0, 5, "", ""});
        host_ = std::make_unique<HeadlessHost>(*app_);
        ASSERT_TRUE(host_->launch());
    }
    void stop() {
        host_.reset();
        app_.reset();
        HttpClient::getInstance().cancelAll();
        OnlineServices::uninstall();
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().clear();
    }

    static Scene* running() { return Director::getInstance()->getRunningScene(); }
    template <typename T>
    static T* screen() {
        Scene* scene = running();
        if (!scene || Director::getInstance()->isInTransition()) return nullptr;
        for (Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // Runs frames until `done` holds; false after `limit` frames.
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            host_->run(1);
        }
        return done();
    }
    void touch(EventTouch::Phase phase, Vec2 design) {
        Director::getInstance()->queueTouch(phase, 0, Director::getInstance()->getView()->designToWindow(design));
        host_->run(1);
    }
    void tap(Node* node) {
        ASSERT_NE(node, nullptr);
        const Size size = node->getContentSize();
        const Vec2 at = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        touch(EventTouch::Phase::Began, at);
        touch(EventTouch::Phase::Ended, at);
    }
    void backKey() {
        const auto back = EventKeyboard::KeyCode::KEY_BACK;
        Director::getInstance()->queueKey(back, true);
        Director::getInstance()->queueKey(back, false);
        host_->run(2);
    }

    // One move: drags through the cells after giving them one colour.
    void play(MainGame* game, const std::vector<BoardCell>& cells) {
        Level* level = game->getLevel();
        for (const BoardCell& cell : cells) {
            Pet* pet = level->petAt(cell.col, cell.row);
            ASSERT_NE(pet, nullptr) << cell.col << "," << cell.row;
            pet->id = 1;
            if (pet->sprite) pet->sprite->setSpriteFrame(pet->petFrame());
        }
        auto point = [game](BoardCell c) {
            return game->getBoardNode()->convertToWorldSpace(game->pointForCoord(c.col, c.row, Vec2(0.5f, 0.5f)));
        };
        touch(EventTouch::Phase::Began, point(cells.front()));
        for (const BoardCell& cell : cells) touch(EventTouch::Phase::Moved, point(cell));
        touch(EventTouch::Phase::Ended, point(cells.back()));
    }
    static bool settled(MainGame* game) {
        Level* level = game->getLevel();
        if (!game->isShuffle()) return false;
        for (int c = 0; c < level->width; ++c)
            for (int r = 0; r < level->height; ++r)
                if (level->tileAt(c, r) && level->tileAt(c, r)->containPet() && !level->petAt(c, r)) return false;
        return true;
    }
    // A snake through the two bottom rows: the longest chain the board lets us lay.
    static std::vector<BoardCell> snake(Level* level) {
        std::vector<BoardCell> cells;
        for (int c = 0; c < level->width; ++c)
            if (level->petAt(c, 0) && level->petAt(c, 0)->isPetNormal()) cells.push_back({c, 0});
        for (int c = level->width - 1; c >= 0; --c)
            if (level->petAt(c, 1) && level->petAt(c, 1)->isPetNormal()) cells.push_back({c, 1});
        return cells;
    }

    hmtest::TempDir dir_;
    std::string store_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(WholeGameTest, FromTheTitleThroughLevelOneAndBackToTheQuitDialogThenTheProgressIsKept) {
    start();
    // Title, then the menu.
    ASSERT_TRUE(until([] { return screen<LayerWelcome>() != nullptr; }, 5));
    ASSERT_TRUE(until([] { return screen<LayerMenu>() != nullptr; }, 900));
    LayerMenu* menu = screen<LayerMenu>();
    ASSERT_TRUE(until([&] { return menu->find("playBtn")->getScaleX() >= 1.0f; }, 200));

    // Play: the level map, built.
    tap(menu->find("playBtn"));
    ASSERT_TRUE(until([] { return screen<LayerSelectLevel>() && !screen<LayerSelectLevel>()->isBuilding(); }, 300));
    host_->run(40);
    LayerSelectLevel* map = screen<LayerSelectLevel>();
    ASSERT_NE(map->getButton(1), nullptr);

    // Level 1: its briefing over the map, then its play button.
    tap(map->getButton(1));
    ASSERT_TRUE(until([] { return running()->getChildByName(ScreenNames::kMissionInfo) != nullptr; }, 300));
    Node* briefing = running()->getChildByName(ScreenNames::kMissionInfo);
    host_->run(60);
    tap(ui::seekNodeByName(briefing, "playBtn"));
    ASSERT_TRUE(until([] { return screen<LayerGamePlay>() != nullptr; }, 300));
    MainGame* game = screen<LayerGamePlay>()->getMainGame();
    ASSERT_EQ(game->getLevel()->levelNumber, 1);

    // Chains until the win popup: the taught ones first (a text-only lesson goes with a touch),
    // then long snakes.
    for (int turn = 0; turn < 40 && !running()->getChildByName(ScreenNames::kEndGame); ++turn) {
        ASSERT_TRUE(until([&] { return settled(game) || running()->getChildByName(ScreenNames::kEndGame); }, 900));
        host_->run(30);  // a lesson's next step shows once the board rests
        if (running()->getChildByName(ScreenNames::kEndGame) || !settled(game)) continue;
        TutorialNode* tutorial = game->getTutorialNode();
        if (tutorial->isVisible() && tutorial->currentStepSize() == 0) {
            tap(game->getBoardNode());
        } else if (tutorial->isVisible()) {
            play(game, tutorial->currentStep());
        } else {
            play(game, snake(game->getLevel()));
        }
        host_->run(10);
    }
    ASSERT_TRUE(until([] { return running()->getChildByName(ScreenNames::kEndGame) != nullptr; }, 3000));
    Node* win = running()->getChildByName(ScreenNames::kEndGame);
    auto* next = dynamic_cast<ui::Button*>(ui::seekNodeByName(win, "nextBtn"));
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(until([&] { return next->isEnabled(); }, 900));
    host_->run(30);
    tap(next);

    // The map again: level 1 completed, the hero at level 2.
    ASSERT_TRUE(until([] { return screen<LayerSelectLevel>() && !screen<LayerSelectLevel>()->isBuilding(); }, 600));
    map = screen<LayerSelectLevel>();
    EXPECT_EQ(SaveLoadData::loadLevelComplete(0), 1);
    EXPECT_GE(SaveLoadData::loadNumberStar(1, 0), 1);
    ASSERT_TRUE(until([&] { return map->getHero()->getNumberOfRunningActions() == 0; }, 600));
    host_->run(10);
    ASSERT_NE(map->getButton(2), nullptr);
    const Vec2 hero = map->getHero()->getPosition();
    const Vec2 two = map->getButton(2)->getPosition();
    EXPECT_NEAR(hero.x, two.x, 2.0f);
    EXPECT_NEAR(hero.y, two.y + LayerSelectLevel::kHeroLift, 2.0f);

    // The back key: the menu, then the quit dialog.
    host_->run(40);
    backKey();
    ASSERT_TRUE(until([] { return screen<LayerMenu>() != nullptr; }, 120));
    host_->run(40);
    backKey();
    host_->run(20);
    EXPECT_TRUE(ExitDialog::isOpen());

    // The game started again reads what was saved.
    stop();
    UserDefault::getInstance().setFilePath(store_);  // what is on disk, nothing in memory
    LayerWelcome::resetWaitForTests();
    start();
    EXPECT_EQ(SaveLoadData::loadLevelComplete(0), 1);
    ASSERT_TRUE(until([] { return screen<LayerMenu>() != nullptr; }, 900));
}

}  // namespace
