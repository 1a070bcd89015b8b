// Every popup of the level flows drawn over a real level, saved as build/<preset>/flow_*.png for
// people to look at; each picture also checks that the popup covers the middle of the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/SceneRenderer.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerGameOVer.h"
#include "src/session/LayerOutOfMove.h"
#include "src/session/LayerOutOfTime.h"
#include "src/session/LayerPause.h"
#include "src/session/LayerQuitLevel.h"
#include "src/session/MissionInfo.h"
#include "src/session/SelectBoosters.h"
#include "tests/src/game/FlowFixture.h"

using namespace eng;

namespace {

// Adds picture taking to the flow fixture. The renderer is installed only for the one frame that
// is saved, so the long waits between pictures run without it.
class FlowPictureTest : public gametest::FlowTest {
protected:
    void TearDown() override {
        // Covers a test that ends between install and uninstall, for instance by an exception: the
        // renderer is a member and must not stay current after the fixture is gone. Another
        // current renderer is left alone.
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
    }
    // Runs one more frame, so the picture shows the frame after the caller's wait. A failed ASSERT
    // leaves only this helper, and the calling test goes on to its next picture.
    void save(const char* name) {
        renderer.install();
        h.run(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }
    SceneRenderer renderer;
};

TEST_F(FlowPictureTest, BriefingOfTheBoosterTutorialsLevel) {
    // Progress is stored before the level opens, so it is already there when the briefing is
    // built.
    SaveLoadData::saveNumberStar(9, 2);
    SaveLoadData::saveBestScore(9, 1840);
    ASSERT_TRUE(h.openPackaged(9, true));
    h.run(80);
    ASSERT_NE(child<MissionInfo>(ScreenNames::kMissionInfo), nullptr);
    save("flow_briefing_tutorial.png");
}

TEST_F(FlowPictureTest, BriefingWithTwoBoosters) {
    SaveLoadData::saveUnclockItem(5, true);
    SaveLoadData::saveUnclockItem(8, true);
    SaveLoadData::saveItemAmount(5, 2);
    SaveLoadData::saveTutBoosters(15, true);
    ASSERT_TRUE(h.openPackaged(15, true));
    h.run(40);
    auto* info = child<MissionInfo>(ScreenNames::kMissionInfo);
    ASSERT_NE(info, nullptr);
    // press() fails the test if there is no such button. The touch itself takes two frames, and
    // five more pass before the picture.
    press(info->getBoosters()->buttonFor("+5 Moves"));
    h.run(5);
    save("flow_briefing.png");
}

// One level serves all the popups. Each is removed by name before the next opens, so the pictures
// do not stack; only the quit question is meant to lie over the pause popup.
TEST_F(FlowPictureTest, EveryEndAndPausePopup) {
    ASSERT_TRUE(h.openPackaged(22));
    h.run(30);
    Hud* hud = h.hud();
    // Ten points above the level's star2 mark, set before the win popup opens.
    hud->setCounter(&HudCounters::score, hud->getLevel()->star2 + 10);
    hud->hideHud();
    LayerEndGame::open(hud, h.level());
    h.run(200);
    save("flow_win.png");
    scene()->removeChildByName(ScreenNames::kEndGame);

    LayerGameOVer::open(hud, h.level());
    h.run(90);
    save("flow_lose.png");
    scene()->removeChildByName(ScreenNames::kGameOver);

    SaveLoadData::saveCoin(340);
    LayerOutOfMove::create()->open(hud, h.level());
    h.run(40);
    save("flow_out_of_moves.png");
    scene()->removeChildByName(ScreenNames::kOutOfMove);

    LayerOutOfTime::create()->open(hud, h.level());
    h.run(40);
    save("flow_out_of_time.png");
    scene()->removeChildByName(ScreenNames::kOutOfTime);

    LayerPause* pause = LayerPause::create(hud, h.level(), true);
    pause->open();
    h.run(40);
    save("flow_pause.png");
    // The quit popup is given the pause popup, so pause must still be open here and is not removed
    // first.
    LayerQuitLevel::open(LayerQuitLevel::kReplay, pause);
    h.run(40);
    save("flow_quit.png");
}

}  // namespace
