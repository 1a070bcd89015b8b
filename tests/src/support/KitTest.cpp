/*
 * Checks the random helpers by exact value: Rand48 against the C library's lrand48 and drand48,
 * then Kit against a Rand48 given the same seed. Kit's generator is static state shared by the
 * tests, so each random test reseeds it before drawing. The ratio and inset tests use no random
 * state and compare literal inputs with literal results.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "src/support/Kit.h"
#include "src/support/Rand48.h"

namespace {

TEST(Rand48, MatchesTheCLibraryGeneratorForTheSameSeed) {
    for (long seed : {0L, 1L, 42L, 1766476800L, -7L}) {
        Rand48 ours;
        ours.seed(seed);
        srand48(seed);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(ours.nextLong(), lrand48()) << "seed " << seed << " draw " << i;
        // Both generators start over, so the doubles are compared from the first draw of the seed
        // and not from draw 51.
        ours.seed(seed);
        srand48(seed);
        for (int i = 0; i < 20; ++i) ASSERT_DOUBLE_EQ(ours.nextDouble(), drand48()) << "seed " << seed;
    }
}

TEST(Kit, RandomIntIsAPlusTheDrawModuloTheSpan) {
    Kit::seedRandom(2024);
    Rand48 reference;
    reference.seed(2024);
    for (int i = 0; i < 100; ++i) {
        const long r = reference.nextLong();
        // The span is 9 - (-3) + 1 = 13, so r % 13 gives 0 to 12 and the result runs from -3 to 9.
        ASSERT_EQ(Kit::randomInt(-3, 9), static_cast<int>(-3 + r % 13));
    }
}

TEST(Kit, RandomIntStaysInItsInclusiveRangeAndReachesBothEnds) {
    Kit::seedRandom(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = Kit::randomInt(1, 5);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 5);
        sawLow |= v == 1;
        sawHigh |= v == 5;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    // With equal bounds the span is 1 and the remainder is 0, which leaves the lower bound.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Kit::randomInt(3, 3), 3);
}

TEST(Kit, RandomFloatUsesTheLowFifteenBits) {
    Kit::seedRandom(99);
    Rand48 reference;
    reference.seed(99);
    for (int i = 0; i < 50; ++i) {
        // The mask leaves 0 to 32767, and dividing by 32767 makes the upper bound itself
        // reachable, hence ASSERT_LE below.
        const float expected = 0.0f + 0.2f * (static_cast<float>(reference.nextLong() & 0x7FFF) / 32767.0f);
        const float v = Kit::randomFloat(0.0f, 0.2f);
        ASSERT_FLOAT_EQ(v, expected);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 0.2f);
    }
}

TEST(Kit, RatioSnapsToStandardRatiosFirstRuleFirst) {
    struct Case {
        float w, h, expected;
    };
    const Case cases[] = {
        {1280, 720, 1.777f},  {720, 1280, 1.777f}, {1024, 768, 1.333f}, {960, 720, 1.333f},
        {720, 960, 1.333f},   {1200, 720, 1.666f}, {960, 640, 1.5f},    {1280, 800, 1.6f},
        {143, 100, 1.5f},     // 1.43 belongs to both 1.5 and 1.333: the earlier rule wins
        {2560, 1080, 2560.0f / 1080.0f}, {100, 100, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Kit::ratioForSize({c.w, c.h}), c.expected) << c.w << " x " << c.h;
}

TEST(Kit, RectInsetMovesAndShrinks) {
    const eng::Rect r = Kit::rectInset({10, 20, 100, 50}, 5, 3);
    EXPECT_EQ(r, eng::Rect(15, 23, 90, 44));
}

}  // namespace
