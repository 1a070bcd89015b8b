// The soak player on the real game from the title: it plays a level to its win, waits for or buys
// lives, buys an offer with coins and declines it without, and skips a level lost every try.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/shell/AppDelegate.h"
#include "src/support/ScreenNames.h"
#include "tools/soak/SoakClock.h"
#include "tools/soak/SoakFolder.h"
#include "tools/soak/SoakPlayer.h"

namespace {

constexpr std::time_t kStart = 1772452800;  // a fixed day, as the soak's

MainGame* runningGame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) return layer->getMainGame();
    }
    return nullptr;
}

// A level in play: its board is up and the briefing gone.
MainGame* gameInPlay() {
    MainGame* game = runningGame();
    return game && game->getHud() && !isOpen(ScreenNames::kMissionInfo) && !eng::Director::getInstance()->isInTransition()
               ? game
               : nullptr;
}

class SoakPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        folder_ = std::make_unique<SoakFolder>();
        renderer_.install();
        renderer_.setRasterizing(false);  // the touches and rules are the same; the soak itself draws
        app_ = std::make_unique<AppDelegate>(AppDelegate::Options{0, 7, "", ""});
        host_ = std::make_unique<eng::HeadlessHost>(*app_);
        clock_ = std::make_unique<SoakClock>(*host_, kStart);
        ASSERT_TRUE(host_->launch());
        player_ = std::make_unique<SoakPlayer>(*host_, *clock_);
        player_->setOnLevel([this](const SoakLevelRecord& r) { records_.push_back(r); });
        player_->setOnFault([this](const std::string& what) { faults_.push_back(what); });
    }

    void TearDown() override {
        eng::Director::getInstance()->reset();
        player_.reset();
        clock_.reset();
        host_.reset();
        app_.reset();
        renderer_.uninstall();
    }

    // Plays frames until `done` holds (true) or `frames` have run (false). `eachFrame` runs first
    // on every frame (a test's change to the game).
    bool playUntil(const std::function<bool()>& done, int frames, const std::function<void()>& eachFrame = {}) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            if (eachFrame) eachFrame();
            player_->step();
            host_->run(1);
        }
        return done();
    }

    // Leaves one move to every game when its board comes up, so each try runs out of moves.
    std::function<void()> oneMoveLeft() {
        return [this] {
            MainGame* game = gameInPlay();
            if (!game || game == squeezed_) return;
            squeezed_ = game;
            game->getHud()->setCounter(&HudCounters::moveLeft, 1);
        };
    }

    std::unique_ptr<SoakFolder> folder_;
    eng::SceneRenderer renderer_;
    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<eng::HeadlessHost> host_;
    std::unique_ptr<SoakClock> clock_;
    std::unique_ptr<SoakPlayer> player_;
    std::vector<SoakLevelRecord> records_;
    std::vector<std::string> faults_;
    const MainGame* squeezed_ = nullptr;
};

TEST_F(SoakPlayerTest, FromTheTitleThroughLevelOneToItsWin) {
    ASSERT_TRUE(playUntil([this] { return !records_.empty(); }, 6000)) << "at frame " << host_->frame();
    EXPECT_EQ(records_[0].level, 1);
    EXPECT_TRUE(records_[0].won);
    EXPECT_EQ(records_[0].attempts, 1);
    EXPECT_GT(records_[0].moves, 0);
    EXPECT_EQ(SaveLoadData::loadLevelComplete(0), 1);
    // On through the win popup's next to the map, and into level 2.
    EXPECT_TRUE(playUntil([] { return gameInPlay() && gameInPlay()->getLevel()->levelNumber == 2; }, 3000));
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(SoakPlayerTest, WithoutLivesOrCoinsItWaitsUntilTheLivesAreBack) {
    DailyEvents::getInstance().setCurrentLife(0);
    ASSERT_EQ(SaveLoadData::loadCoin(0), 0);
    ASSERT_TRUE(playUntil([] { return gameInPlay() != nullptr; }, 3000)) << "at frame " << host_->frame();
    // Every life back: four waits of 30 minutes and the rest of the first.
    EXPECT_GT(clock_->waited(), 4 * DailyEvents::kSecondsPerLife);
    EXPECT_LE(clock_->waited(), 5 * DailyEvents::kSecondsPerLife);
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), DailyEvents::getInstance().getBonusLifeMax());
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(SoakPlayerTest, WithCoinsItRefillsTheLivesInsteadOfWaiting) {
    DailyEvents::getInstance().setCurrentLife(0);
    SaveLoadData::saveCoin(160);
    ASSERT_TRUE(playUntil([] { return gameInPlay() != nullptr; }, 3000)) << "at frame " << host_->frame();
    EXPECT_EQ(clock_->waited(), 0);
    EXPECT_EQ(SaveLoadData::loadCoin(0), 10);
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), DailyEvents::getInstance().getBonusLifeMax());
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(SoakPlayerTest, WithCoinsItBuysTheOutOfMovesOffer) {
    SaveLoadData::saveCoin(100);
    ASSERT_TRUE(playUntil([this] { return !records_.empty(); }, 8000, oneMoveLeft())) << "at frame " << host_->frame();
    EXPECT_EQ(records_[0].offersBought, 1);
    ASSERT_TRUE(records_[0].won);
    // The price of 90 paid, then 10 coins a star.
    EXPECT_EQ(SaveLoadData::loadCoin(0), 10 + 10 * records_[0].stars);
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(SoakPlayerTest, OnATimedLevelWithCoinsItBuysTheOutOfTimeOffer) {
    // Level 13 is the first timed level; its first try gets 2 seconds.
    SaveLoadData::saveLevelComplete(12, true);
    SaveLoadData::saveCompleteNewMission(false);
    SaveLoadData::saveCoin(100);
    const MainGame* squeezed = nullptr;
    auto twoSecondsLeft = [&squeezed] {
        MainGame* game = gameInPlay();
        if (!game || squeezed) return;
        squeezed = game;
        game->getHud()->setCounter(&HudCounters::timeLeft, 2.0f);
    };
    ASSERT_TRUE(playUntil([this] { return !records_.empty(); }, 30000, twoSecondsLeft)) << "at frame " << host_->frame();
    EXPECT_EQ(records_[0].level, 13);
    EXPECT_EQ(records_[0].offersBought, 1);
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

TEST_F(SoakPlayerTest, ALevelLostEveryTryIsSkippedForTheNext) {
    const int lives = DailyEvents::getInstance().getCurrentLife();
    ASSERT_TRUE(playUntil([this] { return !records_.empty(); }, 12000, oneMoveLeft())) << "at frame " << host_->frame();
    EXPECT_EQ(records_[0].level, 1);
    EXPECT_FALSE(records_[0].won);
    EXPECT_EQ(records_[0].attempts, SoakPlayer::kTries);
    EXPECT_EQ(records_[0].offersBought, 0);
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), lives - SoakPlayer::kTries);
    EXPECT_EQ(SaveLoadData::loadLevelComplete(0), 1);
    // The lose popup's map button, then level 2.
    EXPECT_TRUE(playUntil([] { return gameInPlay() && gameInPlay()->getLevel()->levelNumber == 2; }, 3000));
    EXPECT_TRUE(faults_.empty()) << faults_.front();
}

}  // namespace
