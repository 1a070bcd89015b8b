// The row-at-a-time bilinear path (unrotated quads) gives the same bytes as the general path.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/SpanKernels.h"
#include "engine/render/TextureSampler.h"

using namespace eng;

namespace {

class RenderSampler : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { previous_ = span::setWideSimdEnabled(GetParam()); }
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
                        std::vector<Pixel> row(static_cast<size_t>(n)), general(static_cast<size_t>(n));
                        sample::bilinear(row.data(), n, image, b, u, v, du, 0.0);
                        sample::bilinear(general.data(), n, image, b, u, v, du, 1.0 / 65536);
                        ASSERT_EQ(row, general) << "frame " << b.x0 << "," << b.y0 << " u " << u << " v " << v
                                                << " du " << du << " n " << n;
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Render, RenderSampler, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Sse2"; });

}  // namespace
