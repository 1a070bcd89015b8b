// Stencil clipping: rectangles, sprite alpha with a threshold, inverted stencils and nesting.
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "support/LogCapture.h"

using namespace eng;
using hmtest::Canvas;
using hmtest::makeTexture;
using hmtest::translate;

namespace {

// Both constants are opaque, so a pixel matches one of them only if its alpha comes out as exactly
// 255 too.
constexpr Pixel W = packPixel(255, 255, 255, 255);
constexpr Pixel R = packPixel(255, 0, 0, 255);
constexpr Pixel DIM = packPixel(55, 55, 55, 255);  // black at opacity 200 over white

// A pixel that is off by even one level turns into '?', so comparing a map compares exact values.
char nameOf(Pixel p) { return p == W ? 'W' : p == R ? 'R' : p == DIM ? 'd' : p == 0 ? '.' : '?'; }

void fillRed(Renderer& r, int w, int h) {
    r.drawSolidRect(Rect(0, 0, float(w), float(h)), AffineTransform::IDENTITY, Color4B(255, 0, 0, 255));
}

// The black stencil shape marks pixels without being painted: if it were, '?' would appear in the
// map. The red fill covers the whole canvas, so the white border shows what the clip held back.
TEST(RenderClip, RectangleLimitsDrawing) {
    Canvas canvas(4, 4, W);
    canvas.renderer.beginClip(false, 1.0f, [&] {
        canvas.renderer.drawSolidRect(Rect(1, 1, 2, 2), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255));
    });
    fillRed(canvas.renderer, 4, 4);
    canvas.renderer.endClip();
    EXPECT_EQ(canvas.map(nameOf), "WWWW\nWRRW\nWRRW\nWWWW\n");
    // The stencil leaves no trace once the clip ends.
    canvas.renderer.drawSolidRect(Rect(0, 0, 4, 1), AffineTransform::IDENTITY, Color4B(255, 0, 0, 255));
    // World y runs up, so the rectangle from y 0 to 1 lands on the last line of the map, two of
    // whose pixels lie in columns the old clip covered.
    EXPECT_EQ(canvas.map(nameOf), "WWWW\nWRRW\nWRRW\nRRRR\n");
}

// A threshold of 1.0 switches the alpha test off and does not demand full alpha: a fully
// transparent rectangle still marks its pixel.
TEST(RenderClip, StencilColourAndOpacityDoNotMatterWithoutThreshold) {
    Canvas canvas(2, 1, W);
    canvas.renderer.beginClip(false, 1.0f, [&] {
        canvas.renderer.drawSolidRect(Rect(0, 0, 1, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 0));
    });
    fillRed(canvas.renderer, 2, 1);
    canvas.renderer.endClip();
    EXPECT_EQ(canvas.map(nameOf), "RW\n");
}

struct AlphaCase {
    float threshold;
    const char* expected;
};

class SpriteAlphaClip : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(SpriteAlphaClip, MarksOnlyTexelsAboveTheThreshold) {
    // Alphas 255, 200, 100, 0 (premultiplied white).
    auto mask = makeTexture(4, 1, {W, packPixel(200, 200, 200, 200), packPixel(100, 100, 100, 100), 0});
    Canvas canvas(4, 1, W);
    canvas.renderer.beginClip(false, GetParam().threshold, [&] {
        QuadCommand quad;
        quad.texture = mask.get();
        canvas.renderer.drawQuad(quad);
    });
    fillRed(canvas.renderer, 4, 1);
    canvas.renderer.endClip();
    EXPECT_EQ(canvas.map(nameOf), GetParam().expected);
}

// The comparison is strict, on alpha as a fraction of 255. 0.5 is 127.5, so 255 and 200 pass and
// 100 fails; 0.9 is 229.5, so only 255 passes; 0.0 still rejects alpha 0. With 1.0 there is no
// test and all four texels mark.
INSTANTIATE_TEST_SUITE_P(RenderClip, SpriteAlphaClip,
                         ::testing::Values(AlphaCase{1.0f, "RRRR\n"}, AlphaCase{0.0f, "RRRW\n"},
                                           AlphaCase{0.5f, "RRWW\n"}, AlphaCase{0.9f, "RWWW\n"}));

TEST(RenderClip, InvertedStencilWithTwoHolesIsTheTutorialOverlay) {
    Canvas canvas(6, 2, W);
    auto hole = makeTexture(1, 1, {W});
    canvas.renderer.beginClip(true, 1.0f, [&] {
        // Both quads go into one stencil, where their marks add up; the inverted clip then blocks
        // columns 1 and 4 together.
        for (float x : {1.0f, 4.0f}) {
            QuadCommand quad;
            quad.texture = hole.get();
            quad.toWorld = translate(x, 0);
            quad.size = Size(1, 2);
            canvas.renderer.drawQuad(quad);
        }
    });
    canvas.renderer.drawSolidRect(Rect(0, 0, 6, 2), AffineTransform::IDENTITY, Color4B(0, 0, 0, 200));
    canvas.renderer.endClip();
    EXPECT_EQ(canvas.map(nameOf), "dWddWd\ndWddWd\n");
}

TEST(RenderClip, NestedClipsIntersect) {
    Canvas canvas(6, 1, W);
    Renderer& r = canvas.renderer;
    r.beginClip(false, 1.0f, [&] { r.drawSolidRect(Rect(0, 0, 4, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255)); });
    // The outer clip allows x 0 to 4 and this one x 2 to 6, which leaves pixels 2 and 3.
    r.beginClip(false, 1.0f, [&] { r.drawSolidRect(Rect(2, 0, 4, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255)); });
    EXPECT_EQ(r.clipDepth(), 2);
    fillRed(r, 6, 1);
    r.endClip();
    EXPECT_EQ(canvas.map(nameOf), "WWRRWW\n");
    // Back in the outer clip only.
    r.drawSolidRect(Rect(0, 0, 6, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 200));
    r.endClip();
    // Pixels 0 and 1 were white and dim to 55. Pixels 2 and 3 were red and become (55, 0, 0),
    // which has no letter. Pixels 4 and 5 lie outside the outer clip.
    EXPECT_EQ(canvas.map(nameOf), "dd??WW\n");
    EXPECT_EQ(r.clipDepth(), 0);
}

TEST(RenderClip, InvertedInsideAClipStaysInsideIt) {
    Canvas canvas(6, 1, W);
    Renderer& r = canvas.renderer;
    r.beginClip(false, 1.0f, [&] { r.drawSolidRect(Rect(1, 0, 4, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255)); });
    // Inverting alone would also open pixels 0 and 5; they stay white because the outer clip
    // allows just 1 to 4.
    r.beginClip(true, 1.0f, [&] { r.drawSolidRect(Rect(2, 0, 1, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255)); });
    fillRed(r, 6, 1);
    r.endClip();
    r.endClip();
    EXPECT_EQ(canvas.map(nameOf), "WRWRRW\n");
    fillRed(r, 6, 1);
    EXPECT_EQ(canvas.map(nameOf), "RRRRRR\n");
}

TEST(RenderClip, UnbalancedEndIsLoggedAndHarmless) {
    hmtest::LogCapture log;
    Canvas canvas(2, 1, W);
    canvas.renderer.endClip();
    EXPECT_TRUE(log.contains("endClip without beginClip"));
    fillRed(canvas.renderer, 2, 1);
    EXPECT_EQ(canvas.map(nameOf), "RR\n");
}

TEST(RenderClip, ClipsInsideARenderTargetAreItsOwn) {
    Canvas canvas(2, 1, W);
    Renderer& r = canvas.renderer;
    r.beginClip(false, 1.0f, [&] { r.drawSolidRect(Rect(0, 0, 1, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 255)); });
    auto offscreen = makeTexture(2, 1, {0});
    r.pushTarget(offscreen->surface(), Viewport::worldToPixel(Rect(0, 0, 2, 1), 2, 1));
    fillRed(r, 2, 1);  // not clipped by the screen's clip
    r.popTarget();
    EXPECT_EQ(offscreen->getImage().pixelAt(1, 0), R);
    // The screen's clip is back after popTarget, so this fill reaches pixel 0 alone.
    fillRed(r, 2, 1);
    r.endClip();
    EXPECT_EQ(canvas.map(nameOf), "RW\n");
}

}  // namespace
