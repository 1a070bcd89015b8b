// A batch draws band by band, yet gives the bytes of drawing each shape at once: over every path
// (direct rows, scaled blocks, rotated and tinted quads, solid fills, clips, triangles, another
// target), with more scaled blocks and prepared frames than their caches keep, so that entries
// the batch still needs must not be replaced under it.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestUtil.h"

using namespace eng;

namespace {

RefPtr<Texture2D> picture(int w, int h, int seed) {
    Image image;
    image.initWithSize(w, h);
    for (int i = 0; i < w * h; ++i) {
        const uint32_t a = uint32_t(i * 37 + seed * 11) % 256;
        image.getPixels()[i] = packPixel((i * 13 + seed) % (a + 1), (i * 7) % (a + 1), (i * 29 + seed) % (a + 1), a);
    }
    RefPtr<Texture2D> t(new Texture2D());
    t->release();
    t->initWithImage(std::move(image));
    return t;
}

// A wide, low target: bands of a few rows each, so every shape crosses several.
constexpr int kWidth = 2048, kHeight = 72;

void drawScene(Renderer& r, Texture2D* sprite, Texture2D* tile, Texture2D* layerPixels) {
    r.clear(Color4B(20, 30, 40, 255));
    QuadCommand q;
    q.texture = sprite;
    for (int i = 0; i < 40; ++i) {  // direct rows
        q.toWorld = hmtest::translate(float(i * 45), float(i % 5) * 9);
        q.color = i % 3 ? Color4B(255, 255, 255, 255) : Color4B(255, 255, 255, 150);
        r.drawQuad(q);
    }
    q.texture = tile;
    for (int i = 0; i < 48; ++i) {  // scaled: more distinct grids than the block cache keeps
        q.toWorld = AffineTransform{0.8f + 0.01f * float(i % 7), 0, 0, 1.3f, float(i * 40) + 0.37f * float(i), 3.3f};
        q.color = Color4B(255, 255, 255, 255);
        r.drawQuad(q);
    }
    q.texture = sprite;
    for (int i = 0; i < 40; ++i) {  // rotated and tinted: more frames than the frame cache keeps
        const float a = 0.3f + 0.05f * float(i), c = std::cos(a) * 1.2f, s = std::sin(a) * 1.2f;
        q.toWorld = AffineTransform{c, s, -s, c, 30.f + float(i * 50), 20};
        q.color = Color4B(uint8_t(255 - i * 3), 200, uint8_t(100 + i), uint8_t(255 - i));
        q.edge = i % 2 ? TextureEdge::Clamp : TextureEdge::Transparent;
        r.drawQuad(q);
    }
    r.drawSolidRect(Rect(100, 10, 900, 40), AffineTransform::IDENTITY, Color4B(0, 0, 0, 120));
    r.beginClip(false, 1.0f, [&] { r.drawSolidRect(Rect(300, 0, 600, 72), AffineTransform::IDENTITY, Color4B(255, 255, 255, 255)); });
    for (int i = 0; i < 12; ++i) {
        q.toWorld = AffineTransform{1.5f, 0, 0, 1.5f, 250.f + float(i * 60), 8.5f};
        r.drawQuad(q);
    }
    r.endClip();
    TriangleVertex tri[3] = {{{1200, 2}, {}, {255, 0, 0, 255}}, {{1300, 60}, {}, {0, 255, 0, 160}}, {{1250, 70}, {}, {0, 0, 255, 255}}};
    r.drawTriangles(nullptr, tri, 3);
    // Another target in the middle of it all, then shown.
    Surface layer = const_cast<Texture2D*>(layerPixels)->surface();
    r.pushTarget(layer, Viewport::worldToPixel(Rect(0, 0, float(layer.width), float(layer.height)), layer.width, layer.height));
    r.clear(Color4B(0, 0, 0, 0));
    q.toWorld = AffineTransform{0.7f, 0.2f, -0.2f, 0.7f, 4, 2};
    r.drawQuad(q);
    r.popTarget();
    const_cast<Texture2D*>(layerPixels)->pixelsChanged();
    q.texture = layerPixels;
    q.toWorld = AffineTransform{2.1f, 0, 0, 2.1f, 1500, 1};
    q.color = Color4B(255, 255, 255, 255);
    r.drawQuad(q);
    r.drawSolidRect(Rect(1700, 0, 300, 72), AffineTransform{0.9f, 0.1f, -0.1f, 0.9f, 0, 0}, Color4B(200, 100, 0, 90));
}

TEST(RenderBatch, GivesTheBytesOfDrawingAtOnce) {
    auto sprite = picture(30, 34, 1), tile = picture(24, 24, 2);
    auto layerA = picture(40, 30, 3), layerB = picture(40, 30, 3);
    hmtest::Canvas immediate(kWidth, kHeight), batched(kWidth, kHeight);
    drawScene(immediate.renderer, sprite.get(), tile.get(), layerA.get());
    batched.renderer.beginBatch();
    drawScene(batched.renderer, sprite.get(), tile.get(), layerB.get());
    batched.renderer.endBatch();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) differing += immediate.at(x, y) != batched.at(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(immediate.renderer.stats().pixels, batched.renderer.stats().pixels);
    EXPECT_GT(batched.renderer.stats().pixels, size_t(kWidth) * kHeight);  // it drew a good deal
}

// A clear wholly under an opaque copy is not drawn (the copy hides it); one that shows is.
TEST(RenderBatch, AClearHiddenByAnOpaqueCopyGivesTheSameBytes) {
    for (int size : {64, 40}) {
        Image image;
        ASSERT_TRUE(image.initWithSize(size, 48));
        for (int i = 0; i < size * 48; ++i) image.getPixels()[i] = packPixel(uint32_t(i % 251), 90, 40, 255);
        RefPtr<Texture2D> background(new Texture2D());
        background->release();
        background->initWithImage(std::move(image));
        hmtest::Canvas immediate(64, 48, packPixel(1, 2, 3, 255)), batched(64, 48, packPixel(1, 2, 3, 255));
        QuadCommand q;
        q.texture = background.get();
        immediate.renderer.clear(Color4B(200, 0, 0, 255));
        immediate.renderer.drawQuad(q);
        batched.renderer.beginBatch();
        batched.renderer.clear(Color4B(200, 0, 0, 255));
        batched.renderer.drawQuad(q);
        batched.renderer.endBatch();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(batched.at(x, y), immediate.at(x, y)) << x << "," << y;
        EXPECT_EQ(batched.at(63, 47), size == 64 ? immediate.at(63, 47) : packPixel(200, 0, 0, 255));
    }
}

// What a batch keeps is drawn before the pixels are read, whatever reads them.
TEST(RenderBatch, PixelsAreDrawnBeforeTheyAreCaptured) {
    hmtest::Canvas canvas(64, 48);
    canvas.renderer.beginBatch();
    canvas.renderer.drawSolidRect(Rect(0, 0, 64, 48), AffineTransform::IDENTITY, Color4B(10, 200, 30, 255));
    const Image shot = canvas.renderer.capture();
    ASSERT_FALSE(shot.isEmpty());
    EXPECT_EQ(shot.pixelAt(5, 5), packPixel(10, 200, 30, 255));
    canvas.renderer.endBatch();
}

}  // namespace
