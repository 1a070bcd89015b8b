// Render textures: nodes drawn offscreen, shown by their sprite, saved as PNG.
#include <gtest/gtest.h>

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/render/RenderTestUtil.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// Draws nodes into an offscreen texture and follows the pixels through the three ways out: the
// texture's image, the sprite shown on a canvas, and a saved PNG. Rendering counts only between
// beginWithClear and end; outside that pair it is logged and the texture stays clear. Sizes that
// cannot be used give a null texture from create.
TEST(RenderTexture, RoundTripThroughItsSpriteAndAFile) {
    RenderTexture* rt = RenderTexture::create(4, 2);
    ASSERT_NE(rt, nullptr);
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 255), 2, 2);
    LayerColor* right = LayerColor::create(Color4B(0, 0, 255, 128), 2, 2);
    right->setPosition(2, 0);
    rt->beginWithClear(0, 0, 0, 0);
    rt->render(left);
    rt->render(right);
    rt->end();
    const Image& pixels = rt->getTexture()->getImage();
    EXPECT_EQ(pixels.pixelAt(0, 0), packPixel(255, 0, 0, 255));
    // Pixels are stored premultiplied: blue 255 at alpha 128 becomes 255 x 128 / 255 = 128.
    EXPECT_EQ(pixels.pixelAt(3, 1), packPixel(0, 0, 128, 128));

    // Its sprite, centred on the node, shows the same pixels on screen.
    hmtest::Canvas canvas(4, 2, packPixel(255, 255, 255, 255));
    // Half of 4 x 2, so the centred sprite covers the canvas exactly.
    rt->setPosition(2, 1);
    rt->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.at(1, 1), packPixel(255, 0, 0, 255));
    // Over white, the remaining 255 - 128 = 127 is added to each channel: red and green get 127,
    // blue 128 + 127 = 255.
    EXPECT_EQ(canvas.at(3, 0), packPixel(127, 127, 255, 255));

    hmtest::TempDir dir;
    ASSERT_TRUE(rt->saveToFile(dir.file("rt.png")));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(dir.file("rt.png")));
    EXPECT_EQ(back.getWidth(), 4);
    EXPECT_EQ(back.pixelAt(3, 1), packPixel(0, 0, 128, 128));
}

TEST(RenderTexture, RenderOutsideBeginIsRefused) {
    hmtest::LogCapture log;
    RenderTexture* rt = RenderTexture::create(1, 1);
    rt->render(LayerColor::create(Color4B(255, 0, 0, 255), 1, 1));
    EXPECT_TRUE(log.contains("outside begin"));
    EXPECT_EQ(rt->getTexture()->getImage().pixelAt(0, 0), 0u);
    EXPECT_EQ(RenderTexture::create(0, 5), nullptr);
    EXPECT_EQ(RenderTexture::create(100000, 100000), nullptr);
}

}  // namespace
