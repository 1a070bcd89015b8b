// The row-at-a-time bilinear path (unrotated quads) gives the same bytes as the general path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/SpanKernels.h"
#include "engine/render/TextureSampler.h"

using namespace eng;

namespace {

// Wide loops on or off, and the edge mode.
// No tint, and one that changes every channel (applied to the texels before they are weighed).
constexpr Pixel kTints[] = {0xFFFFFFFFu, packPixel(200, 128, 60, 255)};

class RenderSampler : public ::testing::TestWithParam<std::tuple<bool, TextureEdge>> {
protected:
    void SetUp() override { previous_ = span::setWideSimdEnabled(std::get<0>(GetParam())); }
    TextureEdge edge() const { return std::get<1>(GetParam()); }
    void TearDown() override { span::setWideSimdEnabled(previous_); }
    bool previous_ = false;
};

TEST_P(RenderSampler, RowPathMatchesTheGeneralPath) {
    std::mt19937 rng(3);
    Image image;
    ASSERT_TRUE(image.initWithSize(9, 7));
    for (int i = 0; i < 63; ++i) {
        const uint32_t a = rng() % 3 == 0 ? 0 : rng() % 256;
        image.getPixels()[i] = packPixel(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
    }
    const sample::TexelBounds frames[] = {{0, 0, 9, 7}, {2, 1, 6, 5}, {4, 3, 5, 4}};
    // v - 0.5 on a multiple of 1/256: stepping v by one 16.16 unit per pixel (which forces the
    // general path) then leaves every vertical weight unchanged.
    const double vs[] = {0.5, 2.75 + 0.5, 6.5 + 0.5, -1.0};
    const double starts[] = {-2.3, 0.5, 3.1, 8.9};
    const double steps[] = {0.8, 1.25, -1.0, 3.3, 0.01};
    for (const auto& b : frames) {
        for (double v : vs) {
            for (double u : starts) {
                for (double du : steps) {
                    for (int n : {1, 2, 3, 17, 40}) {
                        for (Pixel tint : kTints) {
                            std::vector<Pixel> row(static_cast<size_t>(n)), general(static_cast<size_t>(n));
                            sample::bilinear(row.data(), n, image, b, edge(), u, v, du, 0.0, tint);
                            sample::bilinear(general.data(), n, image, b, edge(), u, v, du, 1.0 / 65536, tint);
                            ASSERT_EQ(row, general) << "frame " << b.x0 << "," << b.y0 << " u " << u << " v " << v
                                                    << " du " << du << " n " << n << " tint " << tint;
                        }
                    }
                }
            }
        }
    }
}

// A plain reference of the general path: 16.16 positions, the four texels weighed with 7-bit
// weights and truncated once; past the frame nothing (Transparent) or the edge texel (Clamp).
Pixel referenceSample(const Image& img, const sample::TexelBounds& b, TextureEdge edge, Pixel tint, int32_t fu,
                      int32_t fv) {
    const int x = fu >> 16, y = fv >> 16;
    const int wx = (fu >> 9) & 127, wy = (fv >> 9) & 127;
    auto at = [&](int tx, int ty) -> Pixel {
        if (edge == TextureEdge::Clamp)
            return modulatePixel(img.pixelAt(std::clamp(tx, b.x0, b.x1 - 1), std::clamp(ty, b.y0, b.y1 - 1)), tint);
        return tx < b.x0 || tx >= b.x1 || ty < b.y0 || ty >= b.y1 ? 0 : modulatePixel(img.pixelAt(tx, ty), tint);
    };
    Pixel out = 0;
    for (int ch = 0; ch < 32; ch += 8) {
        const int sum = int(at(x, y) >> ch & 255) * (128 - wx) * (128 - wy) + int(at(x + 1, y) >> ch & 255) * wx * (128 - wy) +
                        int(at(x, y + 1) >> ch & 255) * (128 - wx) * wy + int(at(x + 1, y + 1) >> ch & 255) * wx * wy;
        out |= Pixel(sum >> 14) << ch;
    }
    return out;
}

// Rotated and sheared steps, starting inside, across and outside the frame, every run length.
TEST_P(RenderSampler, GeneralPathMatchesAPlainReference) {
    std::mt19937 rng(5);
    Image image;
    ASSERT_TRUE(image.initWithSize(23, 19));
    for (int i = 0; i < 23 * 19; ++i) {
        const uint32_t a = rng() % 4 == 0 ? 0 : rng() % 256;
        image.getPixels()[i] = packPixel(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
    }
    const sample::TexelBounds frames[] = {{0, 0, 23, 19}, {3, 2, 17, 15}, {5, 5, 6, 6}};
    // The last two sit exactly half a 16.16 unit off the grid: rounded away from zero.
    const double half = 0.5 / 65536;
    const double starts[][2] = {{4.3, 5.6}, {-3.2, 7.7}, {12.01, -2.5}, {21.7, 17.9}, {4.5 + half, 6.5 - half},
                                {-3.5 - half, 2.5 + half}};
    const double steps[][2] = {{0.81, 0.33}, {-0.6, 0.9}, {0.07, -1.3}, {1.9, 1.9}};
    for (const auto& b : frames)
        for (const auto& st : starts)
            for (const auto& d : steps)
                for (int n : {1, 2, 3, 8, 31}) {
                    for (Pixel tint : kTints) {
                        std::vector<Pixel> out(static_cast<size_t>(n));
                        sample::bilinear(out.data(), n, image, b, edge(), st[0], st[1], d[0], d[1], tint);
                        const auto fixed = [](double x) { return int32_t(std::llround(x * 65536.0)); };
                        for (int i = 0; i < n; ++i) {
                            const int32_t fu = int32_t(uint32_t(fixed(st[0] - 0.5)) + uint32_t(i) * uint32_t(fixed(d[0])));
                            const int32_t fv = int32_t(uint32_t(fixed(st[1] - 0.5)) + uint32_t(i) * uint32_t(fixed(d[1])));
                            ASSERT_EQ(out[size_t(i)], referenceSample(image, b, edge(), tint, fu, fv))
                                << "frame " << b.x0 << " start " << st[0] << "," << st[1] << " step " << d[0] << ","
                                << d[1] << " n " << n << " i " << i << " tint " << tint;
                        }
                    }
                }
}

INSTANTIATE_TEST_SUITE_P(Render, RenderSampler,
                         ::testing::Combine(::testing::Values(false, true),
                                            ::testing::Values(TextureEdge::Transparent, TextureEdge::Clamp)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, TextureEdge>>& info) {
                             return std::string(std::get<0>(info.param) ? "Wide" : "Sse2") +
                                    (std::get<1>(info.param) == TextureEdge::Clamp ? "Clamp" : "Transparent");
                         });

}  // namespace
