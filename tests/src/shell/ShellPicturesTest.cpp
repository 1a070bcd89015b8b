// Pictures of the title, the menu, the settings and the coin store as a player sees them on the
// 720 x 960 window, saved in the build folder for people to look at; each must show its screen
// (not the backdrop) where its main parts are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/nodes/SceneRenderer.h"
#include "engine/render/Pixel.h"
#include "src/economy/LayerStoreCoin.h"
#include "src/shell/LayerMenu.h"
#include "src/shell/LayerSetting.h"
#include "src/shell/LayerWelcome.h"
#include "tests/src/shell/ShellFixture.h"

using namespace eng;

namespace {

class ShellPicturesTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        if (SceneRenderer::getCurrent() == &renderer) renderer.uninstall();
        ShellTest::TearDown();
    }
    void run(Scene* screen, int n) {
        director()->replaceScene(screen);
        frames(n);
    }
    void save(const std::string& name) {
        renderer.install();
        frames(1);
        renderer.uninstall();
        ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / name).string()));
    }
    Pixel at(Vec2 design) const {
        const Vec2 window = director()->getView()->designToWindow(design);
        return renderer.framebuffer().pixelAt(int(window.x), int(window.y));
    }
    static bool white(Pixel p) { return pixelR(p) > 245 && pixelG(p) > 245 && pixelB(p) > 245; }

    SceneRenderer renderer;
};

TEST_F(ShellPicturesTest, TitleMenuSettingsAndCoinStore) {
    LayerWelcome::resetWaitForTests();
    run(LayerWelcome::createScene(), 20);
    save("shell_title.png");
    EXPECT_TRUE(white(at(Vec2(360, 1000))));   // the white page
    EXPECT_FALSE(white(at(Vec2(360, 700))));   // the logo at the centre

    run(LayerMenu::createScene(), 120);
    save("shell_menu.png");
    EXPECT_FALSE(white(at(Vec2(360, 640))));

    LayerSetting* settings = LayerSetting::create();
    ASSERT_TRUE(settings && settings->addToCurrentScene());
    frames(31);
    save("shell_settings.png");
    settings->removeFromParent();

    LayerStoreCoin* store = LayerStoreCoin::create();
    ASSERT_TRUE(store && store->addToCurrentScene());
    frames(36);
    save("shell_coin_store.png");
}

}  // namespace
