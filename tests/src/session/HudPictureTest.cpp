// The Hud drawn: both bars slid in with an item board in stock, the item store over it, and the
// temporary end screen; each saved as a PNG in the build folder for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/render/Pixel.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "src/economy/LayerStoreItem.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/LayerEndGame.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

class HudPictureTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        for (int id : {1, 2, 3, 4}) SaveLoadData::saveUnclockItem(id, true);
        SaveLoadData::saveItemAmount(1, 3);
        SaveLoadData::saveItemAmount(3, 1);
        SaveLoadData::saveCoin(740);
        scene->addChild(LayerColor::create(Color4B(90, 140, 90, 255)));
        level = loadLevel(12);
        ASSERT_NE(level, nullptr);
        level->eatPet1 = 12;
        level->eatPet4 = 8;
        level->clearMud = true;
        level->power = 100;
        hud = Hud::create();
        scene->addChild(hud, 5, "hud");
        hud->setupHud(level.get());
        hud->showHud();
        hud->plusScore(230);
        hud->plusPower(60);
        frames(60);
    }
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        SessionTest::TearDown();
    }
    Pixel at(Vec2 design) const {
        const Vec2 window = director()->getView()->designToWindow(design);
        return renderer.framebuffer().pixelAt(int(window.x), int(window.y));
    }
    bool isBackdrop(Pixel p) const { return pixelR(p) == 90 && pixelG(p) == 140 && pixelB(p) == 90; }
    void save(const char* name) {
        // Only the frame saved is drawn: drawing every frame would slow the test.
        renderer.install();
        frames(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }

    SceneRenderer renderer;
    RefPtr<Level> level;
    Hud* hud = nullptr;
};

TEST_F(HudPictureTest, BarsCoverTheTopAndBottomOfTheScreen) {
    save("hud_bars.png");
    const Rect visible(director()->getVisibleOrigin(), director()->getVisibleSize());
    EXPECT_FALSE(isBackdrop(at(Vec2(360, visible.getMaxY() - 20))));  // top bar
    EXPECT_FALSE(isBackdrop(at(Vec2(360, visible.getMinY() + 20))));  // bottom bar
    EXPECT_TRUE(isBackdrop(at(Vec2(360, visible.getMidY()))));         // the board's place is left free
    EXPECT_EQ(hud->counters().starCount, 2);
}

TEST_F(HudPictureTest, ItemStoreAndEndScreenDrawOverTheHud) {
    LayerStoreItem* store = LayerStoreItem::create("bomb_r", nullptr);
    store->addToCurrentScene();
    frames(31);
    save("hud_item_store.png");
    EXPECT_FALSE(isBackdrop(at(Vec2(360, 640))));
    store->close();
    frames(31);
    LayerEndGame::open(hud, level.get());
    frames(61);
    save("hud_end_screen.png");
    EXPECT_NE(scene->getChildByName("LayerEndGame"), nullptr);
    EXPECT_FALSE(isBackdrop(at(Vec2(360, 640))));
}

}  // namespace
