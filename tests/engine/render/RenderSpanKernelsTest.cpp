// The blend loops against a plain per-channel reference, for every span length up to a few SIMD
// blocks (so every tail is hit), with and without the 8-pixel loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/render/SpanKernels.h"

using namespace eng;

namespace {

// Channel c, from 0 to 3, is counted from the lowest byte.
uint32_t channel(Pixel p, int c) { return (p >> (8 * c)) & 0xFF; }

// Source plus the destination weighed by what the source's alpha leaves open, with alpha treated
// like a colour. Blue 200 under a source of alpha 128 adds mul255(200, 127). The rounding comes
// from the engine's own mul255, so the tests check the loops against that helper and not the
// helper itself.
Pixel referenceOver(Pixel d, Pixel s) {
    Pixel out = 0;
    for (int c = 0; c < 4; ++c) out |= std::min<uint32_t>(255, channel(s, c) + mul255(channel(d, c), 255 - pixelA(s))) << (8 * c);
    return out;
}
// The cap keeps a sum such as 200 + 100 from carrying into the next channel.
Pixel referenceAdd(Pixel d, Pixel s) {
    Pixel out = 0;
    for (int c = 0; c < 4; ++c) out |= std::min<uint32_t>(255, channel(s, c) + channel(d, c)) << (8 * c);
    return out;
}

// Valid premultiplied pixels, with runs of transparent and opaque ones as real pictures have.
std::vector<Pixel> randomPixels(std::mt19937& rng, size_t n) {
    std::vector<Pixel> v(n);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t kind = rng() % 4;
        const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : rng() % 256;
        // Taking the remainder by a + 1 keeps each colour at or below alpha, as premultiplied
        // pixels require; with alpha 0 the whole pixel is 0.
        v[i] = packPixel(rng() % (a + 1), rng() % (a + 1), rng() % (a + 1), a);
    }
    return v;
}

// The switch for the wide loops outlives a test, so the setting found in SetUp is put back in
// TearDown.
class SpanKernels : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { previous_ = span::setWideSimdEnabled(GetParam()); }
    void TearDown() override { span::setWideSimdEnabled(previous_); }
    bool previous_ = false;
};

TEST_P(SpanKernels, MatchTheReferenceForEveryLength) {
    std::mt19937 rng(7);
    // Length 0 runs the loops on empty spans, where they must simply return.
    for (int n = 0; n <= 70; ++n) {
        const std::vector<Pixel> src = randomPixels(rng, size_t(n)), dst = randomPixels(rng, size_t(n));
        const Pixel color = packPixel(90, 40, 120, 130);
        // The blends work in place, so each starts from its own copy of dst, and dst stays intact
        // for the reference.
        std::vector<Pixel> over = dst, add = dst, fillOver = dst, fused = dst, filled(static_cast<size_t>(n));
        std::vector<Pixel> modulated(static_cast<size_t>(n));
        span::blendOver(over.data(), src.data(), n);
        span::blendAdd(add.data(), src.data(), n);
        span::fillOver(fillOver.data(), n, color);
        span::modulate(modulated.data(), src.data(), n, color);
        span::blendOverModulated(fused.data(), src.data(), n, color);
        span::fill(filled.data(), n, color);
        for (int i = 0; i < n; ++i) {
            // Tinting and blending in one pass must equal doing the two one after the other.
            ASSERT_EQ(fused[i], referenceOver(dst[i], modulatePixel(src[i], color))) << n << " " << i;
            ASSERT_EQ(filled[i], color) << n << " " << i;
            ASSERT_EQ(over[i], referenceOver(dst[i], src[i])) << n << " " << i;
            ASSERT_EQ(add[i], referenceAdd(dst[i], src[i])) << n << " " << i;
            ASSERT_EQ(fillOver[i], referenceOver(dst[i], color)) << n << " " << i;
            ASSERT_EQ(modulated[i], modulatePixel(src[i], color)) << n << " " << i;
        }
    }
}

TEST_P(SpanKernels, GeneralBlendMatchesTheFastPathsItStandsFor) {
    std::mt19937 rng(11);
    // 29 pixels make three blocks of 8 and a tail of 5.
    const std::vector<Pixel> src = randomPixels(rng, 29), dst = randomPixels(rng, 29);
    std::vector<Pixel> fast = dst, general = dst;
    span::blendOver(fast.data(), src.data(), 29);
    // ONE, ONE_MINUS_SRC_ALPHA spelt through the general path by a factor pair it has to evaluate.
    for (int i = 0; i < 29; ++i) {
        // blendOver took the span in one call; here each pixel is blended alone in a one-element
        // copy, and general keeps the original destination.
        std::vector<Pixel> one = {general[size_t(i)]};
        span::blendGeneric(one.data(), &src[size_t(i)], 1, BlendFunc{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA});
        EXPECT_EQ(one[0], fast[size_t(i)]) << i;
    }
}

// The flag becomes the suffix of the test name, so a failure tells which loops were on.
INSTANTIATE_TEST_SUITE_P(Render, SpanKernels, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Sse2"; });

}  // namespace
