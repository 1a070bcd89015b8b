// Every daily and lives popup drawn as the player sees it over the map, saved as PNGs in the build
// folder for people to look at: the sign-in ladder, the missions, the slot machine mid-spin and at
// rest with a win, out of lives and buy lives.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/render/Pixel.h"
#include "src/daily/KIVSlotMachine.h"
#include "src/daily/LayerSlotMachine.h"
#include "src/progress/SaveLoadData.h"
#include "tests/src/daily/DailyFixture.h"

using namespace eng;

namespace {

class DailyPictureTest : public dailytest::DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        scene->addChild(LayerColor::create(Color4B(90, 140, 90, 255)));
    }
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        DailyTest::TearDown();
    }
    void save(const char* name) {
        renderer.install();
        frames(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }
    // The popup's panel covers the middle of the screen: the backdrop is dimmed everywhere.
    bool dimmed(Vec2 design) const {
        const Vec2 window = director()->getView()->designToWindow(design);
        const Pixel p = renderer.framebuffer().pixelAt(int(window.x), int(window.y));
        return !(pixelR(p) == 90 && pixelG(p) == 140 && pixelB(p) == 90);
    }

    SceneRenderer renderer;
};

TEST_F(DailyPictureTest, SignInLadderWithThreeStepsClaimed) {
    events().setSignInBonusDayNumber(3);
    SaveLoadData::saveCoin(120);
    open(ScreenNames::kDailyBonus);
    frames(10);
    save("daily_bonus.png");
    EXPECT_TRUE(dimmed(Vec2(20, 200)));
}

TEST_F(DailyPictureTest, MissionsWithOneFinished) {
    SaveLoadData::saveCollectRedDaily(130);
    SaveLoadData::saveTotalBreakMudsDaily(12);
    open(ScreenNames::kDailyMission);
    frames(10);
    save("daily_mission.png");
    EXPECT_TRUE(dimmed(Vec2(20, 200)));
}

TEST_F(DailyPictureTest, SlotMachineMidSpinAndAtRestWithAWin) {
    SaveLoadData::saveCoin(340);
    Node* popup = open(ScreenNames::kSlotMachine);
    ASSERT_NE(popup, nullptr);
    save("slot_idle.png");
    // A seed whose first spin is a forced match.
    KIVSlotMachine* machine = KIVSlotMachine::getInstance();
    long seed = 1;
    for (;; ++seed) {
        machine->seedRandom(seed);
        machine->start();
        if (machine->getDrawnWinningIndex() >= 0) break;
    }
    machine->seedRandom(seed);
    static_cast<LayerSlotMachine*>(popup)->spinCallback();
    frames(150);
    save("slot_spinning.png");
    framesUntil([&] { return !static_cast<LayerSlotMachine*>(popup)->isSpinning(); });
    frames(30);
    save("slot_win.png");
    EXPECT_GE(machine->getWinningIndex(), 0);
}

TEST_F(DailyPictureTest, OutOfLivesAndBuyLives) {
    events().setCurrentLife(0);
    open(ScreenNames::kOutOfLive);
    frames(10);
    save("out_of_live.png");
    Node* popup = scene->getChildByName(ScreenNames::kOutOfLive);
    ASSERT_NE(popup, nullptr);
    tapOn(popup, "btnBuyLive");
    frames(40);
    save("buy_live.png");
    EXPECT_NE(popup->getChildByName(ScreenNames::kBuyLive), nullptr);
}

}  // namespace
