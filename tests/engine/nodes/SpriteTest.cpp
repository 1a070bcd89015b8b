// Sprites drawn through the renderer: files, frames (rotated, trimmed), flips, colour, opacity.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/RenderTestUtil.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;
using hmtest::Canvas;

namespace {

// Draws sprites into canvases of a few pixels and mostly compares the result as text, one letter
// per pixel with the top row first. The fixture reloads one sheet for every test, drawn() places a
// sprite by its bottom-left corner and visits it, and nameOf turns each pixel into its letter.
// Tests that need another anchor, a parent node or a coloured background build their own canvas
// and call visit themselves.
constexpr Pixel R = packPixel(255, 0, 0, 255);
constexpr Pixel G = packPixel(0, 255, 0, 255);
constexpr Pixel B = packPixel(0, 0, 255, 255);
constexpr Pixel W = packPixel(255, 255, 255, 255);

// Only exact values get a letter, so a texel that was blended or sampled between two colours shows
// up as '?' and fails the comparison.
char nameOf(Pixel p) {
    return p == 0 ? '.' : p == R ? 'R' : p == G ? 'G' : p == B ? 'B' : p == W ? 'W' : '?';
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(hmtest::fixturePath("nodes/sheet2.plist"));
    }
    void TearDown() override { SpriteFrameCache::getInstance().removeSpriteFrames(); }

    // Draws the sprite at (x, y), anchored at its bottom-left, into a fresh canvas.
    std::string drawn(Sprite* sprite, int w, int h, float x = 0, float y = 0) {
        Canvas canvas(w, h);
        // Overwrites the sprite's own anchor and position, so a test that checks the defaults has
        // to read them before calling drawn().
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        sprite->setPosition(x, y);
        sprite->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        return canvas.map(nameOf);
    }
};

TEST_F(SpriteTest, FromAFileShowsTheWholePicture) {
    Sprite* sprite = Sprite::create(hmtest::fixturePath("nodes/atlas.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(drawn(sprite, 8, 4), "RRR.WW..\nRRG.WW..\n..B.....\n........\n");
}

TEST_F(SpriteTest, RotatedFrameDrawsUpright) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("bar.png");
    EXPECT_EQ(sprite->getContentSize(), Size(3, 1));
    // The three texels lie below one another in the atlas, in column 2 from the top row down.
    // Turned back they read R, G, B from left to right, here shifted by x = 1.
    EXPECT_EQ(drawn(sprite, 4, 2, 1, 0), "....\n.RGB\n");
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsPlaceInTheUntrimmedPicture) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    EXPECT_EQ(sprite->getContentSize(), Size(6, 4));
    // Centred in 6 x 4 at (2, 1), moved by (1, -1): the bottom-left corner at (3, 0).
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(3, 0));
    EXPECT_EQ(drawn(sprite, 6, 4), "......\n......\n...WW.\n...WW.\n");
    // Flipped, the trim is mirrored too.
    sprite->setFlippedX(true);
    // The 2 wide trim started at x = 3 in a 6 wide picture, so mirrored it starts at 6 - 3 - 2 =
    // 1.
    EXPECT_EQ(drawn(sprite, 6, 4), "......\n......\n.WW...\n.WW...\n");
}

TEST_F(SpriteTest, SetSpriteFrameSwitchesPictureAndSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setSpriteFrame("bar.png");
    EXPECT_EQ(sprite->getContentSize(), Size(3, 1));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("bar.png")));
    hmtest::LogCapture log;
    // An unknown name is logged and the sprite keeps the frame it had.
    sprite->setSpriteFrame("no-such-frame.png");
    EXPECT_TRUE(log.contains("no-such-frame.png"));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("bar.png")));
}

TEST_F(SpriteTest, TextureRectShowsPartOfTheTexture) {
    Sprite* sprite = Sprite::create(hmtest::fixturePath("nodes/atlas.png"));
    // The rect counts rows from the top of the picture: columns 1 and 2 of rows 0 and 1 are "RR"
    // and "RG".
    sprite->setTextureRect(Rect(1, 0, 2, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    EXPECT_EQ(drawn(sprite, 2, 2), "RR\nRG\n");
    sprite->setFlippedY(true);
    EXPECT_EQ(drawn(sprite, 2, 2), "RG\nRR\n");
}

TEST_F(SpriteTest, MissingPicturesGiveAnEmptySpriteThatDrawsNothing) {
    hmtest::LogCapture log;
    Sprite* fromFile = Sprite::create("no/such/picture.png");
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("unknown.png");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(drawn(fromFile, 2, 2), "..\n..\n");
    EXPECT_EQ(drawn(fromFrame, 2, 2), "..\n..\n");
    EXPECT_TRUE(log.contains("picture.png"));
    EXPECT_TRUE(log.contains("unknown.png"));
}

TEST_F(SpriteTest, ColourAndOpacityComeFromTheNodeAndCascade) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");  // white texels
    sprite->setColor(Color3B(0, 255, 0));
    Canvas canvas(6, 4);
    Node* parent = Node::create();
    // Needed for the parent's opacity to reach the sprite; without it the sprite would be drawn at
    // its own 128 alone.
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(sprite);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setOpacity(128);
    parent->setOpacity(128);
    // The visit starts at the parent, because the cascaded opacity is handed down from there.
    parent->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // 128 x 128 / 255 = 64 of green, premultiplied.
    EXPECT_EQ(canvas.at(3, 3), packPixel(0, 64, 0, 64));
}

TEST_F(SpriteTest, BlendFunctionIsUsed) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("red.png");
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    Canvas canvas(2, 2, packPixel(0, 0, 255, 255));
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // Red is added to the blue background and both stay at 255, while alpha is clamped at 255.
    // Normal blending would leave plain red.
    EXPECT_EQ(canvas.at(0, 0), packPixel(255, 0, 255, 255));
}

TEST_F(SpriteTest, RotationAndScaleFollowTheNode) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("bar.png");
    sprite->setRotation(90);  // clockwise: the left texel goes on top
    Canvas canvas(3, 3);
    // The middle of the centre pixel. With the default centre anchor the turned bar fills column 1
    // exactly; a whole-number position would put its edges halfway through pixels. drawn() would
    // replace that anchor, so it is not used here.
    sprite->setPosition(1.5f, 1.5f);
    sprite->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(canvas.map(nameOf), ".R.\n.G.\n.B.\n");
}

}  // namespace
