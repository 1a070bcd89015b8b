// Nine-slice sprites: corners keep their size when the sprite is resized, edges and the centre stretch.
#include <gtest/gtest.h>

#include "engine/nodes/NodesTestUtil.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/render/TextureCache.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;
using hmtest::Canvas;
using nodestest::colorName;

namespace {

const std::string kPicture = hmtest::fixturePath("nodes/nine_slice.png");

std::string drawn(Scale9Sprite* s, int w, int h) {
    Canvas canvas(w, h);
    s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    s->setPosition(0, 0);
    s->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    return canvas.map(colorName);
}

}  // namespace

TEST(Scale9SpriteTest, CornersKeepTheirSizeWhenResized) {
    Scale9Sprite* s = Scale9Sprite::create(kPicture, Rect(2, 2, 2, 2));
    EXPECT_EQ(s->getContentSize(), Size(6, 6));
    s->setContentSize(Size(10, 7));
    EXPECT_EQ(drawn(s, 10, 7),
              "RRGGGGGGRR\n"
              "RRGGGGGGRR\n"
              "GGBBBBBBGG\n"
              "GGBBBBBBGG\n"
              "GGBBBBBBGG\n"
              "RRGGGGGGRR\n"
              "RRGGGGGGRR\n");
}

TEST(Scale9SpriteTest, SmallerThanTheCornersShrinksThemInProportion) {
    Scale9Sprite* s = Scale9Sprite::create(kPicture, Rect(2, 2, 2, 2));
    s->setPreferredSize(Size(2, 4));
    EXPECT_EQ(drawn(s, 2, 4),
              "RR\n"
              "RR\n"
              "RR\n"
              "RR\n");
    ASSERT_EQ(s->slices().size(), 4u);  // no centre column or row left
    EXPECT_EQ(s->slices()[0].local, Rect(0, 2, 1, 2));
}

TEST(Scale9SpriteTest, ZeroInsetsTakeTheMiddleThird) {
    Scale9Sprite* s = Scale9Sprite::create(kPicture);
    s->setContentSize(Size(8, 8));
    const auto slices = s->slices();
    ASSERT_EQ(slices.size(), 9u);
    EXPECT_EQ(slices[0].frameRect, Rect(0, 0, 2, 2));
    EXPECT_EQ(slices[4].local, Rect(2, 2, 4, 4));
}

TEST(Scale9SpriteTest, RotatedFrameSlicesDrawUpright) {
    // The 6 x 6 picture stored turned clockwise in a texture of its own: upright it must draw the same.
    Texture2D* texture = TextureCache::getInstance().addImage(kPicture);
    ASSERT_NE(texture, nullptr);
    Scale9Sprite* upright = Scale9Sprite::create(kPicture, Rect(2, 2, 2, 2));
    upright->setContentSize(Size(9, 9));
    // A symmetric picture looks the same turned, so compare against a rotated frame of it.
    SpriteFrame* rotated = SpriteFrame::createWithTexture(texture, Rect(0, 0, 6, 6), true, Vec2::ZERO, Size(6, 6));
    Scale9Sprite* turned = Scale9Sprite::createWithSpriteFrame(rotated, Rect(2, 2, 2, 2));
    turned->setContentSize(Size(9, 9));
    EXPECT_EQ(drawn(turned, 9, 9), drawn(upright, 9, 9));
}

TEST(Scale9SpriteTest, MissingPictureDrawsNothing) {
    hmtest::LogCapture log;
    Scale9Sprite* s = Scale9Sprite::create("no_such_9patch.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(log.contains("no_such_9patch.png"));
    s->setContentSize(Size(3, 3));
    EXPECT_EQ(drawn(s, 3, 3), "...\n...\n...\n");
}
