// One small scene using every drawing path, compared with a committed picture (within 2 levels a
// channel). After a deliberate change to the output, regenerate the picture with
// HM_UPDATE_REFERENCE=1 and look at it before committing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "RenderTestUtil.h"
#include "support/Fixtures.h"

using namespace eng;

namespace {

// A disc with a soft rim: alpha is 7 minus the distance of the pixel centre from (8, 8), held
// between 0 and 1. It is full up to distance 6 and gone from 7; at x 1, y 8 the distance is about
// 6.52 and the alpha 122. The colour ramps stay within a byte, red reaching 220 and green falling
// to 80.
RefPtr<Texture2D> ball() {
    Image image;
    image.initWithSize(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float dx = x + 0.5f - 8, dy = y + 0.5f - 8, d = std::sqrt(dx * dx + dy * dy);
            const float a = std::fmin(1.0f, std::fmax(0.0f, 7.0f - d));
            image.getPixels()[y * 16 + x] = premultiply(uint8_t(40 + x * 12), uint8_t(200 - y * 8), 90, uint8_t(a * 255));
        }
    }
    auto* t = new Texture2D();
    t->initWithImage(std::move(image));
    // The RefPtr takes its own reference before the one from new is given back, so the texture
    // lives on with the caller.
    RefPtr<Texture2D> held(t);
    t->release();
    return held;
}

// The argument of concat applies first: the 16 x 16 picture is shifted so that its centre is the
// origin, then scaled, turned clockwise (y is up) and moved. So (x, y) is where the centre lands.
AffineTransform placed(float x, float y, float degrees, float scale) {
    const float r = degrees * 3.14159265f / 180.f;
    return AffineTransform{std::cos(r) * scale, -std::sin(r) * scale, std::sin(r) * scale, std::cos(r) * scale, x, y}.concat(
        AffineTransform{1, 0, 0, 1, -8, -8});
}

Image drawScene() {
    hmtest::Canvas canvas(96, 64, packPixel(30, 40, 60, 255));
    Renderer& r = canvas.renderer;
    auto texture = ball();
    auto quad = [&](AffineTransform m, Color4B color = {255, 255, 255, 255}, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED) {
        QuadCommand q;
        q.texture = texture.get();
        q.toWorld = m;
        q.color = color;
        q.blend = blend;
        r.drawQuad(q);
    };
    quad(placed(12, 52, 0, 1));                                   // direct rows
    quad(placed(32, 52, 33, 1.4f));                               // rotated and scaled, bilinear
    quad(placed(56, 52, 0, 0.6f), {255, 120, 120, 200});          // scaled down, tinted, faded
    quad(placed(80, 52, 90, 1), {255, 255, 255, 255}, BlendFunc::ADDITIVE);
    TriangleVertex tri[3] = {{{4, 4}, {}, {255, 0, 0, 255}}, {{40, 8}, {}, {0, 255, 0, 160}}, {{20, 36}, {}, {0, 0, 255, 255}}};
    r.drawTriangles(nullptr, tri, 3);
    // A dimmed band with a hole in the shape of the ball (alpha threshold).
    r.beginClip(true, 0.5f, [&] { quad(placed(70, 20, 0, 1.5f)); });
    // The ball in the stencil is not painted. Its alpha passes 0.5 out to 6.5 texels, so at scale
    // 1.5 the hole has a radius of about 9.75 pixels, well inside the band.
    r.drawSolidRect(Rect(44, 4, 50, 32), AffineTransform::IDENTITY, Color4B(0, 0, 0, 170));
    r.endClip();
    return r.capture();
}

TEST(RenderReference, SceneMatchesTheCommittedPicture) {
    const std::string path = hmtest::fixturePath("render/reference_scene.png");
    const Image image = drawScene();
    if (std::getenv("HM_UPDATE_REFERENCE")) {
        ASSERT_TRUE(image.saveToFile(path));
        // Skipping keeps a run that compared nothing from counting as a pass.
        GTEST_SKIP() << "reference written to " << path;
    }
    Image reference;
    ASSERT_TRUE(reference.initWithImageFile(path));
    // The sizes must agree before the loop, which reads both pictures at the same coordinates.
    ASSERT_EQ(reference.getWidth(), image.getWidth());
    ASSERT_EQ(reference.getHeight(), image.getHeight());
    int worst = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            for (int c = 0; c < 4; ++c) {
                const int a = int((image.pixelAt(x, y) >> (8 * c)) & 0xFF), b = int((reference.pixelAt(x, y) >> (8 * c)) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
        }
    }
    EXPECT_LE(worst, 2);
}

}  // namespace
