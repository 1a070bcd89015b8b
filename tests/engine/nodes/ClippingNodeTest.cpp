// Clipping nodes: a board clipped to a rectangle, sprite-shaped stencils and the tutorial overlay.
#include <gtest/gtest.h>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTestUtil.h"

using namespace eng;
using hmtest::Canvas;
using hmtest::makeTexture;

namespace {

constexpr Pixel W = packPixel(255, 255, 255, 255);
constexpr Pixel R = packPixel(255, 0, 0, 255);
// White under black at opacity 200: 255 x (255 - 200) / 255 leaves 55.
constexpr Pixel DIM = packPixel(55, 55, 55, 255);

// A pixel of an unexpected colour maps to '?', so a blending error shows up in the compared map.
char nameOf(Pixel p) { return p == W ? 'W' : p == R ? 'R' : p == DIM ? 'd' : p == 0 ? '.' : '?'; }

// With the anchor at the bottom left, x and y are the sprite's lower left corner. For a 1 x 1
// texture the scale is then its size in pixels.
Sprite* solidSprite(Texture2D* texture, float x, float y, float sx, float sy) {
    Sprite* s = Sprite::createWithTexture(texture);
    s->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    s->setPosition(x, y);
    s->setScale(sx, sy);
    return s;
}

TEST(ClippingNode, StencilSpriteScaledToTheBoardHidesWhatIsOutside) {
    auto black = makeTexture(1, 1, {packPixel(0, 0, 0, 255)});
    auto red = makeTexture(1, 1, {R});
    ClippingNode* clip = ClippingNode::create(solidSprite(black.get(), 0, 0, 3, 2));
    // Moves the stencil along with the children, so the visible area is x 1 to 3 and y 1 to 2 on
    // the canvas.
    clip->setPosition(1, 1);
    clip->addChild(solidSprite(red.get(), -1, 0, 6, 1));  // a pet sticking out on both sides
    clip->addChild(solidSprite(red.get(), 0, 2, 1, 1));   // above the board: hidden
    Canvas canvas(6, 4, W);
    clip->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // The map lists the top row first, so the third row is y = 1. The red sprite spans x 0 to 5
    // there and keeps only 1 to 3. The stencil's own black is never drawn: the row above stays
    // white.
    EXPECT_EQ(canvas.map(nameOf), "WWWWWW\nWWWWWW\nWRRRWW\nWWWWWW\n");
}

TEST(ClippingNode, AlphaThresholdCutsTheSpritesShape) {
    // A 3 x 1 stencil: opaque, almost transparent, opaque.
    auto mask = makeTexture(3, 1, {packPixel(0, 0, 0, 255), packPixel(0, 0, 0, 20), packPixel(0, 0, 0, 255)});
    auto red = makeTexture(1, 1, {R});
    for (float threshold : {1.0f, 0.5f}) {
        ClippingNode* clip = ClippingNode::create(solidSprite(mask.get(), 0, 0, 1, 1));
        clip->setAlphaThreshold(threshold);
        clip->addChild(solidSprite(red.get(), 0, 0, 3, 1));
        Canvas canvas(3, 1, W);
        clip->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        // The middle pixel has alpha 20 of 255, about 0.08. A threshold of 0.5 cuts it out of the
        // stencil, while at 1 the sprite's whole rectangle counts whatever its alpha.
        EXPECT_EQ(canvas.map(nameOf), threshold < 1 ? "RWR\n" : "RRR\n") << threshold;
    }
}

TEST(ClippingNode, InvertedStencilWithTwoHoleSpritesIsTheTutorialOverlay) {
    auto black = makeTexture(1, 1, {packPixel(0, 0, 0, 255)});
    Node* holes = Node::create();
    holes->addChild(solidSprite(black.get(), 1, 1, 1, 1));
    holes->addChild(solidSprite(black.get(), 3, 0, 2, 1));
    // The stencil may be a plain node: what its children draw makes up the shape, so one overlay
    // can have several holes.
    ClippingNode* overlay = ClippingNode::create(holes);
    overlay->setInverted(true);
    Sprite* dim = solidSprite(black.get(), 0, 0, 6, 2);
    dim->setOpacity(200);
    overlay->addChild(dim);
    Canvas canvas(6, 2, W);
    overlay->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // Inverted, the stencil marks what stays uncovered. The hole at (1, 1) is in the top row and
    // the one at (3, 0), two pixels wide, in the bottom row.
    EXPECT_EQ(canvas.map(nameOf), "dWdddd\ndddWWd\n");
    // The clip must be taken off again after the visit, or it would also cut whatever is drawn
    // next.
    EXPECT_EQ(canvas.renderer.clipDepth(), 0);
}

TEST(ClippingNode, WithoutStencilShowsNothingOrEverythingWhenInverted) {
    auto red = makeTexture(1, 1, {R});
    for (bool inverted : {false, true}) {
        ClippingNode* clip = ClippingNode::create();
        clip->setInverted(inverted);
        clip->addChild(solidSprite(red.get(), 0, 0, 2, 1));
        Canvas canvas(2, 1, W);
        clip->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        // No stencil counts as an empty shape: nothing lies inside it, and everything lies
        // outside.
        EXPECT_EQ(canvas.map(nameOf), inverted ? "RR\n" : "WW\n");
    }
}

TEST(ClippingNode, StencilEntersAndExitsWithTheClippingNodeSoItsActionsRun) {
    Node* holes = Node::create();
    ClippingNode* clip = ClippingNode::create(holes);
    EXPECT_FALSE(holes->isRunning());
    clip->onEnter();
    EXPECT_TRUE(holes->isRunning());
    Node* replacement = Node::create();
    // Swapping the stencil on a running node must stop the old one and start the new one at once,
    // without waiting for the next onEnter.
    clip->setStencil(replacement);
    EXPECT_FALSE(holes->isRunning());
    EXPECT_TRUE(replacement->isRunning());
    clip->onExit();
    EXPECT_FALSE(replacement->isRunning());
}

TEST(ClippingNode, NestedClippingNodesIntersect) {
    auto black = makeTexture(1, 1, {packPixel(0, 0, 0, 255)});
    auto red = makeTexture(1, 1, {R});
    ClippingNode* outer = ClippingNode::create(solidSprite(black.get(), 0, 0, 4, 1));
    ClippingNode* inner = ClippingNode::create(solidSprite(black.get(), 2, 0, 4, 1));
    outer->addChild(inner);
    inner->addChild(solidSprite(red.get(), 0, 0, 6, 1));
    Canvas canvas(6, 1, W);
    outer->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // The outer stencil covers x 0 to 3 and the inner one 2 to 5, so only 2 and 3 pass both.
    EXPECT_EQ(canvas.map(nameOf), "WWRRWW\n");
}

}  // namespace
