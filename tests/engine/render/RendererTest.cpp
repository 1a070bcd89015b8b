// Pixel tests of the renderer on tiny targets: placement, rotation, filtering, tint, blending.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RenderTestUtil.h"
#include "support/Fixtures.h"

using namespace eng;
using hmtest::Canvas;
using hmtest::makeTexture;
using hmtest::translate;

namespace {

constexpr Pixel R = packPixel(255, 0, 0, 255);
constexpr Pixel G = packPixel(0, 255, 0, 255);
constexpr Pixel B = packPixel(0, 0, 255, 255);
constexpr Pixel W = packPixel(255, 255, 255, 255);

// A default Canvas starts at 0, so '.' marks pixels that were not drawn. The letters need exact
// values: a blended or slightly wrong pixel shows as '?'.
char nameOf(Pixel p) {
    switch (p) {
        case 0: return '.';
        case R: return 'R';
        case G: return 'G';
        case B: return 'B';
        case W: return 'W';
        default: return '?';
    }
}

// With y up, 90 degrees sends the x axis (1, 0) to (0, -1). No float is exactly half of pi, so the
// cosine there is a tiny number and not 0, and a quarter turn also tests an almost axis-aligned
// matrix.
AffineTransform rotationClockwise(float degrees) {
    const float r = degrees * 3.14159265f / 180.f;
    return {std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0};
}

// The position is where the quad's bottom-left corner goes in world units; the expected map is
// read from the top row down.
struct PlacementCase {
    float x, y;
    const char* expected;
};

class OpaqueSpritePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(OpaqueSpritePlacement, LandsOnExactPixels) {
    auto texture = makeTexture(2, 2, {R, G, B, W});
    Canvas canvas(4, 4);
    QuadCommand quad;
    quad.texture = texture.get();
    quad.toWorld = translate(GetParam().x, GetParam().y);
    canvas.renderer.drawQuad(quad);
    EXPECT_EQ(canvas.map(nameOf), GetParam().expected);
}

// In the fourth case the quad spans x -1 to 1 and y 3 to 5, so just its bottom-right texel W is on
// the canvas, at the top left. In the fifth it spans x 3 to 5 and y -1 to 1, which leaves the
// top-left texel R in the bottom-right corner.
INSTANTIATE_TEST_SUITE_P(Renderer, OpaqueSpritePlacement,
                         ::testing::Values(PlacementCase{1, 1, "....\n.RG.\n.BW.\n....\n"},
                                           PlacementCase{0, 0, "....\n....\nRG..\nBW..\n"},
                                           PlacementCase{2, 2, "..RG\n..BW\n....\n....\n"},
                                           // Partly outside: clipped, never wrapped.
                                           PlacementCase{-1, 3, "W...\n....\n....\n....\n"},
                                           PlacementCase{3, -1, "....\n....\n....\n...R\n"},
                                           PlacementCase{40, 40, "....\n....\n....\n....\n"}));

TEST(Renderer, QuarterTurnOfTwoByOneImage) {
    auto texture = makeTexture(2, 1, {R, G});
    Canvas canvas(3, 4);
    QuadCommand quad;
    quad.texture = texture.get();
    // Clockwise on screen: the left texel ends on top.
    quad.toWorld = translate(1, 3).concat(rotationClockwise(90));
    canvas.renderer.drawQuad(quad);
    // The turn comes first, then the move: texel R covers x 1 to 2 and y 2 to 3, which is row 1
    // from the top of a canvas 4 high, and G lands one row lower.
    EXPECT_EQ(canvas.map(nameOf), "...\n.R.\n.G.\n...\n");
}

TEST(Renderer, FlipsMirrorTheTexels) {
    auto texture = makeTexture(2, 2, {R, G, B, W});
    struct Case { bool x, y; const char* expected; };
    // The unflipped picture is RG over BW. flippedX swaps the columns and flippedY the rows, and
    // the quad stays in the same place.
    for (const Case& c : {Case{true, false, "GR\nWB\n"}, Case{false, true, "BW\nRG\n"}, Case{true, true, "WB\nGR\n"}}) {
        Canvas canvas(2, 2);
        QuadCommand quad;
        quad.texture = texture.get();
        quad.flippedX = c.x;
        quad.flippedY = c.y;
        canvas.renderer.drawQuad(quad);
        EXPECT_EQ(canvas.map(nameOf), c.expected) << c.x << c.y;
    }
}

TEST(Renderer, FrameRectangleNeverBleedsIntoItsNeighbours) {
    auto atlas = makeTexture(3, 1, {R, G, B});
    Canvas canvas(4, 4);
    QuadCommand quad;
    quad.texture = atlas.get();
    quad.textureRect = Rect(1, 0, 1, 1);
    quad.size = Size(4, 4);  // one texel stretched over the canvas, bilinear
    canvas.renderer.drawQuad(quad);
    // The exact green is required everywhere, so the least share of red or blue from the texels
    // beside the frame would turn a 'G' into '?'.
    EXPECT_EQ(canvas.map(nameOf), "GGGG\nGGGG\nGGGG\nGGGG\n");
}

TEST(Renderer, RotatedAtlasFrameDrawsUpright) {
    // A 2 x 1 frame [R G] stored turned clockwise: a column with R on top.
    auto atlas = makeTexture(2, 2, {B, R, B, G});
    Canvas canvas(2, 1);
    QuadCommand quad;
    quad.texture = atlas.get();
    // The rectangle's size is that of the upright frame, 2 x 1, while its origin is the place in
    // the atlas. With rotated set, the texels read are the column at x 1, one wide and two high.
    quad.textureRect = Rect(1, 0, 2, 1);
    quad.rotated = true;
    canvas.renderer.drawQuad(quad);
    EXPECT_EQ(canvas.map(nameOf), "RG\n");
}

// [black, white] stretched over 8 pixels of a 12-pixel row, 7-bit weights. Past its edges the
// picture fades out over half a texel (2 pixels here), or its edge texels repeat.
struct EdgeCase {
    TextureEdge edge;
    uint32_t red[12], alpha[12];
};

class BilinearEdges : public ::testing::TestWithParam<EdgeCase> {};

// One texel covers 4 pixels, and the quad spans pixels 2 to 9. The centre of pixel 6 is 4.5 / 4 =
// 1.125 texels in; less the half texel to the first texel's centre that is 0.625, a weight of 80 /
// 128, and 255 * 80 / 128 truncates to 159. Pixel 0 lies outside the quad and still gets alpha 31
// in Transparent mode, from a weight of 16 / 128 on the black texel; in Clamp mode it stays 0.
TEST_P(BilinearEdges, InterpolateAndTreatThePictureEdgeAsAsked) {
    auto texture = makeTexture(2, 1, {packPixel(0, 0, 0, 255), W});
    Canvas canvas(12, 1);
    QuadCommand quad;
    quad.texture = texture.get();
    quad.size = Size(8, 1);
    quad.toWorld = translate(2, 0);
    quad.edge = GetParam().edge;
    canvas.renderer.drawQuad(quad);
    for (int x = 0; x < 12; ++x) {
        EXPECT_EQ(pixelR(canvas.at(x, 0)), GetParam().red[x]) << x;
        EXPECT_EQ(pixelA(canvas.at(x, 0)), GetParam().alpha[x]) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, BilinearEdges,
                         ::testing::Values(EdgeCase{TextureEdge::Transparent,
                                                    {0, 0, 0, 0, 31, 95, 159, 223, 223, 159, 95, 31},
                                                    {31, 95, 159, 223, 255, 255, 255, 255, 223, 159, 95, 31}},
                                           EdgeCase{TextureEdge::Clamp,
                                                    {0, 0, 0, 0, 31, 95, 159, 223, 255, 255, 0, 0},
                                                    {0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0}}));

// Opaque tiles laid edge to edge, scaled to 0.8 and off the pixel grid (a board on a 4:3 screen):
// with Clamp the row between them is opaque; with Transparent each tile fades and a seam shows.
TEST(Renderer, ClampedTilesMeetWithoutASeam) {
    Image image;
    ASSERT_TRUE(image.initWithSize(9, 9));
    for (int i = 0; i < 81; ++i) image.getPixels()[i] = packPixel(200, uint32_t(120 + i), 40, 255);  // not flat
    RefPtr<Texture2D> texture(new Texture2D());
    // The RefPtr already holds its own reference, so this gives back the one from new and the
    // texture stays alive.
    texture->release();
    texture->initWithImage(image);
    for (TextureEdge edge : {TextureEdge::Clamp, TextureEdge::Transparent}) {
        Canvas canvas(24, 24);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col) {
                QuadCommand q;
                q.texture = texture.get();
                q.edge = edge;
                // A tile is 9 * 0.8 = 7.2 pixels wide, the same as the spacing. The vertical seam
                // is at 3.3 + 7.2 = 10.5, the very centre of pixel column 10. In Transparent mode
                // both tiles have about half alpha there, and two half coats make three quarters,
                // about 191, not 255.
                q.toWorld = AffineTransform{0.8f, 0, 0, 0.8f, 3.3f + 7.2f * float(col), 2.7f + 7.2f * float(row)};
                canvas.renderer.drawQuad(q);
            }
        // The lowest alpha found in an area well inside the four tiles, so a single weak pixel on
        // a seam is enough to show.
        uint32_t weakest = 255;
        for (int y = 8; y < 20; ++y)  // pixel rows, top down: world y 4 to 16
            for (int x = 4; x < 16; ++x) weakest = std::min(weakest, pixelA(canvas.at(x, y)));
        if (edge == TextureEdge::Clamp) EXPECT_EQ(weakest, 255u);
        else EXPECT_LT(weakest, 250u);
    }
}

// A rotated opaque picture: clamped, every pixel it covers is opaque; with a transparent edge its
// border pixels fade, and it covers more pixels (the fringe). Tinted or not, alike.
TEST(Renderer, RotatedQuadsTreatThePictureEdgeAsAsked) {
    Image image;
    ASSERT_TRUE(image.initWithSize(6, 5));
    // The red ramp ends at 40 + 7 * 29 = 243, within a byte.
    for (int i = 0; i < 30; ++i) image.getPixels()[i] = packPixel(uint32_t(40 + 7 * i), 90, 200, 255);
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithImage(image);
    for (Color4B tint : {Color4B(255, 255, 255, 255), Color4B(255, 128, 60, 255)}) {
        // Index 0 counts for Clamp and index 1 for Transparent.
        int covered[2] = {0, 0}, translucent[2] = {0, 0};
        for (TextureEdge edge : {TextureEdge::Clamp, TextureEdge::Transparent}) {
            Canvas canvas(24, 24);
            QuadCommand q;
            q.texture = texture.get();
            q.edge = edge;
            q.color = tint;
            // A turn of 0.5 radians with a scale of 2.5. The 6 x 5 picture then has an area of 30
            // * 6.25 = 187.5 pixels; its right corner, near x 25.2, sticks out of the canvas, so a
            // little less is covered. The limit of 100 leaves ample room.
            const float c = std::cos(0.5f) * 2.5f, s = std::sin(0.5f) * 2.5f;
            q.toWorld = AffineTransform{c, s, -s, c, 12, 4};
            canvas.renderer.drawQuad(q);
            const int k = edge == TextureEdge::Clamp ? 0 : 1;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const uint32_t a = pixelA(canvas.at(x, y));
                    covered[k] += a > 0;
                    translucent[k] += a > 0 && a < 255;
                }
        }
        EXPECT_GT(covered[0], 100);
        EXPECT_EQ(translucent[0], 0);
        EXPECT_GT(covered[1], covered[0]);
        EXPECT_GT(translucent[1], 20);
    }
}

// The texel and the expected pixel are premultiplied, while the colour is given straight, with its
// opacity in the fourth value.
struct TintCase {
    Pixel texel;
    Color4B color;
    Pixel expected;
};

class TintAndOpacity : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintAndOpacity, MultipliesThePremultipliedTexel) {
    auto texture = makeTexture(1, 1, {GetParam().texel});
    Canvas canvas(1, 1);
    QuadCommand quad;
    quad.texture = texture.get();
    quad.color = GetParam().color;
    canvas.renderer.drawQuad(quad);
    EXPECT_EQ(canvas.at(0, 0), GetParam().expected);
}

// Opacity scales all four channels and the tint just its own colour. In the third case red is 200
// * 128 / 255 = 100 and blue is 50 * 0 = 0. In the fourth, alpha is 128 * 128 / 255 = 64 and red
// 100 * 128 / 255 = 50. Opacity 0 leaves the empty canvas as it was.
INSTANTIATE_TEST_SUITE_P(Renderer, TintAndOpacity,
                         ::testing::Values(TintCase{W, {255, 0, 0, 255}, R},
                                           TintCase{W, {255, 255, 255, 128}, packPixel(128, 128, 128, 128)},
                                           TintCase{packPixel(200, 100, 50, 255), {128, 255, 0, 255}, packPixel(100, 100, 0, 255)},
                                           TintCase{packPixel(100, 50, 0, 128), {255, 255, 255, 128}, packPixel(50, 25, 0, 64)},
                                           TintCase{W, {255, 255, 255, 0}, 0}));

// The name is there for the failure message; the pixels go to the canvas and the texture as they
// stand.
struct BlendCase {
    const char* name;
    Pixel background;
    Pixel source;
    BlendFunc blend;
    Pixel expected;
};

class Blending : public ::testing::TestWithParam<BlendCase> {};

TEST_P(Blending, GivesExactValues) {
    const BlendCase& c = GetParam();
    auto texture = makeTexture(1, 1, {c.source});
    Canvas canvas(1, 1, c.background);
    QuadCommand quad;
    quad.texture = texture.get();
    quad.blend = c.blend;
    canvas.renderer.drawQuad(quad);
    EXPECT_EQ(canvas.at(0, 0), c.expected) << c.name;
}

// In the straight-alpha case red is 200 * 128 / 255 = 100, blue 200 * 127 / 255 = 100 and alpha 64
// + 127 = 191, so an opaque background ends up translucent. In the multiply case the background is
// the factor: red is 255 * 128 / 255 = 128, and blue is 0 because the background has none. The
// additive case caps red at 255 where the sum is 300.
INSTANTIATE_TEST_SUITE_P(
    Renderer, Blending,
    ::testing::Values(
        // Half-transparent red over opaque blue: r = 100, b = 200 * 127 / 255, a = 128 + 127.
        BlendCase{"normal", packPixel(0, 0, 200, 255), packPixel(100, 0, 0, 128), BlendFunc::ALPHA_PREMULTIPLIED,
                  packPixel(100, 0, 100, 255)},
        BlendCase{"normal over transparent", 0, packPixel(100, 0, 0, 128), BlendFunc::ALPHA_PREMULTIPLIED,
                  packPixel(100, 0, 0, 128)},
        BlendCase{"additive saturates", packPixel(100, 100, 100, 255), packPixel(200, 50, 0, 128), BlendFunc::ADDITIVE,
                  packPixel(255, 150, 100, 255)},
        BlendCase{"disable replaces", packPixel(0, 0, 200, 255), packPixel(100, 0, 0, 128), BlendFunc::DISABLE,
                  packPixel(100, 0, 0, 128)},
        // Straight-alpha blending of a premultiplied texel: alpha counts twice, as it would elsewhere.
        BlendCase{"src alpha, one minus src alpha", packPixel(0, 0, 200, 255), packPixel(200, 0, 0, 128),
                  BlendFunc::ALPHA_NON_PREMULTIPLIED, packPixel(100, 0, 100, 191)},
        BlendCase{"multiply (dst colour, zero)", packPixel(128, 255, 0, 255), packPixel(255, 128, 255, 255),
                  BlendFunc{BlendFactor::DST_COLOR, BlendFactor::ZERO}, packPixel(128, 128, 0, 255)}));

TEST(Renderer, SolidRectBlendsOverTheBackground) {
    Canvas canvas(3, 1, packPixel(255, 255, 255, 255));
    canvas.renderer.drawSolidRect(Rect(1, 0, 2, 1), AffineTransform::IDENTITY, Color4B(0, 0, 0, 200));
    EXPECT_EQ(canvas.at(0, 0), W);
    // 255 * (255 - 200) / 255 = 55 for the colours, while alpha comes back to 200 + 55 = 255.
    EXPECT_EQ(canvas.at(1, 0), packPixel(55, 55, 55, 255));
    EXPECT_EQ(canvas.at(2, 0), packPixel(55, 55, 55, 255));
}

TEST(Renderer, RotatedQuadShadesOnlyItsOwnPixels) {
    Canvas canvas(128, 128);
    // Minus 30 degrees clockwise tips the rectangle upwards about its bottom-left corner at (64,
    // 40). It stays fully on the canvas, so no pixels are lost to clipping.
    canvas.renderer.drawSolidRect(Rect(0, 0, 60, 20), translate(64, 40).concat(rotationClockwise(-30)),
                                  Color4B(255, 255, 255, 255));
    const size_t shaded = canvas.renderer.stats().pixels;
    // Its area is 1200; the bounding box would be about 3400.
    EXPECT_NEAR(double(shaded), 1200.0, 80.0);
    size_t white = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) white += canvas.at(x, y) == W;
    // Equal counts mean that what the renderer counts as shaded is what it wrote: a pixel shaded
    // twice, or counted without being written, would make the statistic larger.
    EXPECT_EQ(white, shaded);
}

TEST(Renderer, ShapesSharingAnEdgeCoverEachPixelOnce) {
    Canvas canvas(16, 16);
    const Color4B c(255, 255, 255, 10);  // premultiplied: 10 in every channel
    // A square split along its diagonal, drawn additively: a pixel drawn twice would show 20.
    TriangleVertex v[6] = {{{1, 1}, {}, c}, {{15, 1}, {}, c}, {{15, 15}, {}, c},
                           {{1, 1}, {}, c}, {{15, 15}, {}, c}, {{1, 15}, {}, c}};
    // The diagonal runs exactly through pixel centres such as (1.5, 1.5), where both triangles
    // have an equal claim. One of them must take the pixel: 20 would mean both did, 0 that neither
    // did.
    canvas.renderer.drawTriangles(nullptr, v, 6, BlendFunc::ADDITIVE);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= 1 && x < 15 && y >= 1 && y < 15;
            EXPECT_EQ(pixelR(canvas.at(x, y)), inside ? 10u : 0u) << x << "," << y;
        }
    }
}

TEST(Renderer, TriangleColoursAreInterpolated) {
    Canvas canvas(64, 1);
    // Two triangles make up a strip 64 wide whose red depends on x alone. They meet on the
    // diagonal from (64, -10) to (0, 10), which crosses the canvas' single row at about x 30.4, so
    // the test also covers the change from one triangle to the other.
    TriangleVertex v[3] = {{{0, -10}, {}, {0, 0, 0, 255}}, {{64, -10}, {}, {255, 0, 0, 255}},
                           {{0, 10}, {}, {0, 0, 0, 255}}};
    TriangleVertex w[3] = {{{64, -10}, {}, {255, 0, 0, 255}}, {{64, 10}, {}, {255, 0, 0, 255}},
                           {{0, 10}, {}, {0, 0, 0, 255}}};
    canvas.renderer.drawTriangles(nullptr, v, 3);
    canvas.renderer.drawTriangles(nullptr, w, 3);
    for (int x = 0; x < 64; ++x) {
        // Colours are taken at pixel centres: pixel 0 expects 0.5 * 255 / 64, about 2, and pixel
        // 63 about 253.
        EXPECT_NEAR(double(pixelR(canvas.at(x, 0))), (x + 0.5) * 255.0 / 64.0, 1.0) << x;
        // Full alpha in all 64 pixels shows that no gap opens along the shared edge.
        EXPECT_EQ(pixelA(canvas.at(x, 0)), 255u);
    }
}

TEST(Renderer, TexturedTrianglesSampleTheirTexCoords) {
    auto texture = makeTexture(2, 2, {R, G, B, W});
    Canvas canvas(2, 2);
    // World (0, 0) is the canvas' bottom-left, texel (0, 2) the texture's bottom-left.
    TriangleVertex v[6] = {{{0, 0}, {0, 2}}, {{2, 0}, {2, 2}}, {{2, 2}, {2, 0}},
                           {{0, 0}, {0, 2}}, {{2, 2}, {2, 0}}, {{0, 2}, {0, 0}}};
    canvas.renderer.drawTriangles(texture.get(), v, 6);
    // Texture coordinates are in texels with y down, world positions have y up. Pairing them
    // corner by corner shows the picture upright; without the crossover the rows would be swapped.
    EXPECT_EQ(canvas.map(nameOf), "RG\nBW\n");
}

TEST(Renderer, RenderTargetRoundTrip) {
    auto offscreen = makeTexture(2, 2, {0});
    Canvas canvas(4, 4, B);
    Renderer& r = canvas.renderer;
    // From here until popTarget drawing goes to the texture, through a viewport of its own that
    // maps the 2 x 2 world onto its 2 x 2 pixels.
    r.pushTarget(offscreen->surface(), Viewport::worldToPixel(Rect(0, 0, 2, 2), 2, 2));
    r.clear(Color4B(0, 0, 0, 0));
    r.drawSolidRect(Rect(0, 1, 1, 1), AffineTransform::IDENTITY, Color4B(255, 0, 0, 255));  // top-left
    r.drawSolidRect(Rect(1, 0, 1, 1), AffineTransform::IDENTITY, Color4B(0, 255, 0, 255));  // bottom-right
    r.popTarget();
    // The pixels were written through the surface, so the texture is told of the change before it
    // is used as a picture.
    offscreen->pixelsChanged();
    EXPECT_EQ(offscreen->getImage().pixelAt(0, 0), R);
    EXPECT_EQ(offscreen->getImage().pixelAt(1, 1), G);
    EXPECT_EQ(offscreen->getImage().pixelAt(1, 0), 0u);

    QuadCommand quad;
    quad.texture = offscreen.get();
    quad.toWorld = translate(1, 1);
    r.drawQuad(quad);
    // The quad covers rows 1 and 2 and columns 1 and 2. The two cleared texels have alpha 0 and
    // let the blue through.
    EXPECT_EQ(canvas.map(nameOf), "BBBB\nBRBB\nBBGB\nBBBB\n");
}

TEST(Renderer, CaptureWritesAPngOfTheTargetsSize) {
    hmtest::TempDir dir;
    Canvas canvas(7, 5, packPixel(10, 20, 30, 255));
    canvas.renderer.drawSolidRect(Rect(0, 0, 3, 2), AffineTransform::IDENTITY, Color4B(255, 0, 0, 255));
    const std::string path = dir.file("shot.png");
    ASSERT_TRUE(canvas.renderer.captureToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 7);
    EXPECT_EQ(back.getHeight(), 5);
    // The rectangle is 2 high from the bottom, so it fills rows 3 and 4 counted from the top; red
    // at (0, 4) shows that the file is not upside down. The unequal sides would reveal swapped
    // dimensions.
    EXPECT_EQ(back.pixelAt(0, 4), R);
    EXPECT_EQ(back.pixelAt(6, 0), packPixel(10, 20, 30, 255));
}

TEST(Renderer, FlatPicturesDrawAsTheirColourUnderAnyTransform) {
    const Pixel texel = packPixel(100, 50, 0, 128);
    for (int size : {1, 3}) {
        // makeTexture repeats the last pixel given, so one value fills the 3 x 3 picture as well.
        auto texture = makeTexture(size, size, {texel});
        Canvas canvas(32, 32);
        QuadCommand quad;
        quad.texture = texture.get();
        quad.size = Size(20, 12);
        quad.toWorld = translate(16, 4).concat(rotationClockwise(-30));
        canvas.renderer.drawQuad(quad);
        size_t covered = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                if (canvas.at(x, y) == 0) continue;
                ++covered;
                // The canvas starts empty, so a flat texel must come through unchanged, at the
                // border as much as in the middle: rounding in the filter or a faded rim would
                // fail here.
                ASSERT_EQ(canvas.at(x, y), texel) << x << "," << y;
            }
        EXPECT_EQ(covered, canvas.renderer.stats().pixels);
        // The quad's area is 20 * 12 = 240. Its right corner reaches x 33.3 and loses about two
        // pixels at the edge of the canvas.
        EXPECT_NEAR(double(covered), 240.0, 30.0);
    }
}

TEST(Renderer, DegenerateAndNonFiniteShapesDrawNothing) {
    Canvas canvas(4, 4);
    auto texture = makeTexture(1, 1, {W});
    QuadCommand quad;
    quad.texture = texture.get();
    quad.toWorld = AffineTransform{0, 0, 0, 0, 1, 1};  // scaled to nothing
    canvas.renderer.drawQuad(quad);
    quad.toWorld = AffineTransform{NAN, 0, 0, 1, 0, 0};
    canvas.renderer.drawQuad(quad);
    // Finite but huge: the quad spans x from -1e30 to 0, so it just touches the canvas' left edge,
    // and its corners are far beyond any integer pixel coordinate.
    quad.toWorld = AffineTransform{1e30f, 0, 0, 1e30f, -1e30f, 0};
    canvas.renderer.drawQuad(quad);
    TriangleVertex line[3];
    // Three points on the line y = x enclose no area.
    for (int i = 0; i < 3; ++i) line[i].position = Vec2(float(i), float(i));
    canvas.renderer.drawTriangles(nullptr, line, 3);
    EXPECT_EQ(canvas.map(nameOf).find_first_not_of(".\n"), std::string::npos);
}

// Scaled quads of one picture a whole number of pixels apart (a scaled board's tiles) reuse their
// samples. However a quad is drawn (sampled first, reused, or under a clip, which samples row by
// row) it gives the same bytes; a picture drawn into since is sampled afresh.
TEST(Renderer, ScaledQuadsGiveTheSameBytesWhetherSampledReusedOrClipped) {
    Image image;
    ASSERT_TRUE(image.initWithSize(7, 5));
    for (int i = 0; i < 35; ++i) {
        const uint32_t a = (i * 53) % 256;
        // The remainder keeps each colour at or below its alpha, so the pixels are valid
        // premultiplied ones, some of them translucent.
        image.getPixels()[i] = packPixel((i * 31) % (a + 1), (i * 17) % (a + 1), (i * 7) % (a + 1), a);
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    texture->initWithImage(image);
    auto draw = [&](Canvas& c, float x, float y) {
        QuadCommand q;
        q.texture = texture.get();
        // The quad is 7 * 2.6 = 18.2 pixels wide and 5 * 2.2 = 11 high, so two of them 31 pixels
        // apart do not overlap.
        q.toWorld = AffineTransform{2.6f, 0, 0, 2.2f, x, y};
        q.color = Color4B(255, 230, 200, 220);
        c.renderer.drawQuad(q);
    };
    // Copies a 20 x 14 block from the top-left corner given, so that quads drawn at different
    // places can be compared as plain vectors.
    auto region = [](const Canvas& c, int x0, int y0) {
        std::vector<Pixel> out;
        for (int y = y0; y < y0 + 14; ++y)
            for (int x = x0; x < x0 + 20; ++x) out.push_back(c.at(x, y));
        return out;
    };
    const Pixel grey = packPixel(60, 70, 80, 255);
    // Each canvas has its own renderer, so what one has sampled does not help another.
    Canvas first(64, 24, grey), reused(64, 24, grey), clipped(64, 24, grey);
    draw(first, 2.3f, 3.6f);
    draw(reused, 2.3f + 31, 3.6f);  // sampled here...
    draw(reused, 2.3f, 3.6f);       // ...and, 31 pixels to the left, taken from the samples
    // The stencil covers the whole canvas and cuts nothing off; having a clip open is the sole
    // difference from the first canvas.
    clipped.renderer.beginClip(false, 1.0f, [&] {
        clipped.renderer.drawSolidRect(Rect(0, 0, 64, 24), AffineTransform::IDENTITY, Color4B(255, 255, 255, 255));
    });
    draw(clipped, 2.3f, 3.6f);
    clipped.renderer.endClip();
    // Half the quad under a clip: that half as drawn unclipped, the other half untouched.
    Canvas half(64, 24, grey);
    half.renderer.beginClip(false, 1.0f, [&] {
        half.renderer.drawSolidRect(Rect(0, 0, 10, 24), AffineTransform::IDENTITY, Color4B(255, 255, 255, 255));
    });
    draw(half, 2.3f, 3.6f);
    half.renderer.endClip();
    // Pixel columns 0 to 9 lie under the stencil and must equal the unclipped drawing; from column
    // 10 on the grey must be untouched.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x) EXPECT_EQ(half.at(x, y), x < 10 ? first.at(x, y) : grey) << x << "," << y;
    const auto expected = region(first, 0, 0);
    // Without this check the comparisons below would also pass on blank regions.
    EXPECT_NE(expected, std::vector<Pixel>(expected.size(), grey));  // something was drawn
    EXPECT_EQ(region(reused, 0, 0), expected);
    EXPECT_EQ(region(reused, 31, 0), expected);
    EXPECT_EQ(region(clipped, 0, 0), expected);

    // Drawn into: the next quad samples the new pixels, as a fresh renderer does.
    for (int i = 0; i < 35; ++i) texture->surface().pixels[i] = packPixel(0, uint32_t(i * 7), 0, 255);
    // Announces the pixels written directly through the surface; samples taken before this must
    // not be used again.
    texture->pixelsChanged();
    // Back to the same grey a new canvas starts with, so that both drawings below blend over equal
    // backgrounds.
    reused.renderer.clear(Color4B(60, 70, 80, 255));
    draw(reused, 2.3f, 3.6f);
    Canvas fresh(64, 24, grey);
    draw(fresh, 2.3f, 3.6f);
    EXPECT_EQ(region(reused, 0, 0), region(fresh, 0, 0));
    // The new picture must differ from the old one, or the equality above would hold even with
    // outdated samples.
    EXPECT_NE(region(fresh, 0, 0), expected);
}

}  // namespace
