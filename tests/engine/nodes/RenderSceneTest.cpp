// The director's frames drawn by the scene renderer: design resolution, visible area, captures.
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ActionInterval.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

// Steps the director's main loop by hand and checks what the scene renderer makes of each frame.
// The fixture resets the shared director, gives it a 720 x 960 view and installs the renderer, so
// a test only has to run a scene, call mainLoop and read the framebuffer, the frame count or a
// saved capture. A capture has to be requested before the mainLoop call that draws it, and its
// outcome arrives through the callback. Teardown uninstalls the renderer and resets the director,
// because that singleton outlives the fixture.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        View* view = View::create("test", Size(720, 960));
        // NO_BORDER takes the larger of the two ratios, 720 / 720 = 1 and 960 / 1280 = 0.75. At
        // scale 1 the design is 1280 - 960 = 320 rows too tall, so 160 are cropped at each end and
        // the visible origin is (0, 160).
        view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
        d->setView(view);
        renderer.install();
    }
    void TearDown() override {
        renderer.uninstall();
        Director::getInstance()->reset();
    }
    SceneRenderer renderer;
};

TEST_F(RenderSceneTest, NoBorderDesignShowsTheMiddle960RowsOfTheDesign) {
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getVisibleSize(), Size(720, 960));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 160));
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));  // the whole design: white everywhere
    // A red band on the visible bottom edge and a green one on the design's very bottom (cropped).
    LayerColor* bottom = LayerColor::create(Color4B(255, 0, 0, 255), 720, 10);
    bottom->setPosition(0, 160);
    scene->addChild(bottom);
    LayerColor* cropped = LayerColor::create(Color4B(0, 255, 0, 255), 720, 160);
    // Covers design rows 0 to 159, so it ends exactly where the visible area starts. A wrong
    // origin would bring green into the frame.
    scene->addChild(cropped);
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);

    const Image& frame = renderer.framebuffer();
    ASSERT_EQ(frame.getWidth(), 720);
    ASSERT_EQ(frame.getHeight(), 960);
    // Image rows count down from the top while node y counts up. The band at design y 160 to 170
    // is therefore image rows 950 to 959, and row 949 is the first white one above it.
    EXPECT_EQ(frame.pixelAt(0, 959), packPixel(255, 0, 0, 255));
    EXPECT_EQ(frame.pixelAt(719, 950), packPixel(255, 0, 0, 255));
    EXPECT_EQ(frame.pixelAt(0, 949), packPixel(255, 255, 255, 255));
    EXPECT_EQ(frame.pixelAt(360, 0), packPixel(255, 255, 255, 255));
    EXPECT_EQ(renderer.framesDrawn(), 1u);
}

TEST_F(RenderSceneTest, CaptureScreenWritesTheNextFrame) {
    hmtest::TempDir dir;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    d->runWithScene(scene);
    bool called = false, succeeded = false;
    std::string written;
    utils::captureScreen(
        [&](bool ok, const std::string& path) {
            called = true;
            succeeded = ok;
            written = path;
        },
        dir.file("shot.png"));
    // The request alone must not run the callback, since the frame it asks for is drawn by the
    // mainLoop call below. The lambda holds references to these locals, so they have to live until
    // then.
    EXPECT_FALSE(called);
    d->mainLoop(1.0f / 60);
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(written, dir.file("shot.png"));
    Image shot;
    ASSERT_TRUE(shot.initWithImageFile(written));
    EXPECT_EQ(shot.getWidth(), 720);
    EXPECT_EQ(shot.getHeight(), 960);
    EXPECT_EQ(shot.pixelAt(100, 100), packPixel(0, 0, 255, 255));
}

TEST_F(RenderSceneTest, CaptureWithoutARendererFailsAtOnce) {
    // TearDown uninstalls once more after this, so uninstall has to tolerate a second call.
    renderer.uninstall();
    // Starts as true so that the final check passes only if the callback really delivered false.
    bool called = false, succeeded = true;
    utils::captureScreen([&](bool ok, const std::string&) { called = true; succeeded = ok; }, "/tmp/never-written.png");
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
}

// Drawing off (the headless --no-draw runs): the scene still runs its actions every frame, but
// nothing is rasterized and a capture reports failure instead of writing a stale frame.
TEST_F(RenderSceneTest, WithDrawingOffActionsRunButNothingIsDrawnOrCaptured) {
    hmtest::TempDir dir;
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255));
    scene->addChild(layer);
    d->runWithScene(scene);
    d->mainLoop(1.0f / 60);
    ASSERT_EQ(renderer.framesDrawn(), 1u);
    renderer.setRasterizing(false);
    layer->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    bool called = false, succeeded = true;
    utils::captureScreen([&](bool ok, const std::string&) { called = true; succeeded = ok; }, dir.file("shot.png"));
    // 30 steps of 1/60 s make up the 0.5 s of the move, which ends at x = 60. The tolerance below
    // absorbs the rounding of the summed float steps.
    for (int i = 0; i < 30; ++i) d->mainLoop(1.0f / 60);
    EXPECT_EQ(renderer.framesDrawn(), 1u);
    EXPECT_NEAR(layer->getPositionX(), 60.0f, 1e-3f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(dir.file("shot.png")));
    renderer.setRasterizing(true);
    d->mainLoop(1.0f / 60);
    // One frame before the pause and one after it make 2, so the 30 undrawn frames were not
    // counted.
    EXPECT_EQ(renderer.framesDrawn(), 2u);
}

}  // namespace
