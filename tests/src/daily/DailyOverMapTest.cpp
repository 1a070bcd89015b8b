// The daily and lives popups opened from the real level map, as the player opens them: each of
// the map bar's buttons opens its popup over the map (saved as a PNG to look at), its own button
// closes it again, and a level tapped without lives opens the out-of-lives popup.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/SceneRenderer.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/DailyPopups.h"
#include "src/map/LayerSelectLevelHud.h"
#include "src/map/LevelButton.h"
#include "tests/src/map/MapFixture.h"

using namespace eng;

namespace {

class DailyOverMapTest : public maptest::MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile("res/slotmachine.plist");
        registerDailyPopups();  // the real popups instead of the stand-ins
    }
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        MapTest::TearDown();
    }
    void save(const std::string& name) {
        renderer.install();
        frames(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }
    void tapWidget(Node* widget) {
        ASSERT_NE(widget, nullptr);
        const Size size = widget->getContentSize();
        tap(widget->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }

    SceneRenderer renderer;
};

struct BarCase {
    const char* button;  // on the map's top bar
    const char* popup;
    const char* close;   // the popup's own way out
    const char* picture;
};

class DailyOverMapBarTest : public DailyOverMapTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(DailyOverMapBarTest, TheBarButtonOpensThePopupAndItsButtonClosesIt) {
    const BarCase c = GetParam();
    maptest::MapTest::progress(6, 7);
    ASSERT_NE(openMap(200), nullptr);  // the map's own bonus-item banner has gone by then
    LayerSelectLevelHud* hud = map->getHud();
    tap(onScreen(hud->findTopWidget(c.button)));
    frames(40);
    Node* popup = hud->getChildByName(c.popup);
    ASSERT_NE(popup, nullptr) << c.button << " opened nothing";
    save(c.picture);
    tapWidget(ui::seekWidgetByName(popup, c.close));
    frames(40);
    EXPECT_EQ(hud->getChildByName(c.popup), nullptr) << c.close << " did not close it";
}

INSTANTIATE_TEST_SUITE_P(
    Bar, DailyOverMapBarTest,
    ::testing::Values(BarCase{"btnSignIn", ScreenNames::kDailyBonus, "btnClose", "map_daily_bonus.png"},
                      BarCase{"btnSlot", ScreenNames::kSlotMachine, "btnBack", "map_slot_machine.png"},
                      BarCase{"btnDailyEvents", ScreenNames::kDailyMission, "btnClose", "map_daily_mission.png"},
                      BarCase{"btnLifeAdd", ScreenNames::kBuyLive, "btnClose", "map_buy_live.png"}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.button); });

TEST_F(DailyOverMapTest, ALevelWithoutLivesOpensOutOfLives) {
    maptest::MapTest::progress(6, 7);
    DailyEvents::getInstance().setCurrentLife(0);
    ASSERT_NE(openMap(200), nullptr);
    tapNode(map->getButton(7));
    frames(40);
    Node* popup = map->getChildByName(ScreenNames::kOutOfLive);
    ASSERT_NE(popup, nullptr);
    save("map_out_of_live.png");
    EXPECT_EQ(count(ScreenNames::kMissionInfo), 0) << "no briefing without lives";
}

}  // namespace
