#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/Rasterizer.h"

namespace {

using eng::Vec2;

// How often each row of a 4-pixel-wide, 20-row surface is covered by the given quads.
std::vector<int> rowCoverage(const std::vector<std::vector<Vec2>>& quads) {
    std::vector<int> rows(20, 0);
    for (const auto& q : quads)
        eng::raster::fillConvex(q.data(), int(q.size()), 4, 20, [&](int y, int x0, int x1) { rows[y] += x1 - x0; });
    return rows;
}

// Two board pieces whose shared edge lands on a pixel centre, each edge computed from its own
// position, so the two values differ by float noise on either side of the centre.
TEST(Rasterizer, PiecesSharingAnEdgeOnAPixelCentreCoverItOnceDespiteFloatNoise) {
    const float edge = 10.5f;
    for (float noise : {0.0f, 2e-5f, -2e-5f}) {
        const float aBottom = edge - noise, bTop = edge + noise;
        const auto rows = rowCoverage({{{0, 2}, {4, 2}, {4, aBottom}, {0, aBottom}},
                                       {{0, bTop}, {4, bTop}, {4, 18}, {0, 18}}});
        for (int y = 2; y < 18; ++y) EXPECT_EQ(rows[y], 4) << "row " << y << " noise " << noise;
        EXPECT_EQ(rows[1], 0);
        EXPECT_EQ(rows[18], 0);
    }
}

// Every covered run of a polygon on a 40 x 30 clip, as (y, x0, x1).
std::vector<std::array<int, 3>> runs(const std::vector<Vec2>& points) {
    std::vector<std::array<int, 3>> out;
    eng::raster::fillConvex(points.data(), int(points.size()), 40, 30,
                            [&](int y, int x0, int x1) { out.push_back({y, x0, x1}); });
    return out;
}

// Axis-aligned rectangles take a shortcut; a fifth corner on the bottom edge sends the same
// rectangle through the general scan conversion, which must cover exactly the same pixels.
TEST(Rasterizer, AxisAlignedRectanglesCoverWhatTheGeneralScanCovers) {
    struct Box {
        float x0, y0, x1, y1;
    };
    const Box boxes[] = {{2, 3, 10, 9},          {2.5f, 3.5f, 10.5f, 9.5f}, {2.49f, 3.51f, 10.51f, 9.49f},
                         {-5, -4, 12, 6},        {30, 20, 55, 41},          {3.2f, 4.2f, 3.7f, 4.7f},
                         {0.1f, 0.1f, 39.9f, 29.9f}, {-50, -50, -10, -10}, {7.999f, 1.0001f, 20.0001f, 2.4999f}};
    for (const Box& b : boxes) {
        const std::vector<Vec2> general{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {(b.x0 + b.x1) / 2, b.y1}, {b.x0, b.y1}};
        const auto expected = runs(general);
        // Both windings, and starting on a vertical side.
        const std::vector<std::vector<Vec2>> rects{{{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}},
                                                   {{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}},
                                                   {{b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}, {b.x0, b.y0}}};
        for (const auto& r : rects) EXPECT_EQ(runs(r), expected) << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1;
    }
    // A whole-pixel rectangle covers exactly its pixels.
    const auto whole = runs({{2, 3}, {10, 3}, {10, 9}, {2, 9}});
    ASSERT_EQ(whole.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(whole[size_t(i)], (std::array<int, 3>{3 + i, 2, 10}));
}

// Rows and columns whose centres sit exactly on an edge: left and top in, right and bottom out,
// also for slanted edges and huge or tiny coordinates.
TEST(Rasterizer, EdgesThroughPixelCentresFollowTheTopLeftRule) {
    // A diamond whose corners are pixel centres.
    const auto diamond = runs({{10.5f, 2.5f}, {14.5f, 6.5f}, {10.5f, 10.5f}, {6.5f, 6.5f}});
    // Row 2 touches only the top corner (an empty run); rows 3 to 9 follow.
    ASSERT_EQ(diamond.size(), 7u);
    EXPECT_EQ(diamond.front()[0], 3);
    for (const auto& r : diamond) {
        const int half = r[0] <= 6 ? r[0] - 2 : 10 - r[0];  // distance from the top or bottom corner
        EXPECT_EQ(r[1], 10 - half) << "row " << r[0];
        EXPECT_EQ(r[2], 10 + half) << "row " << r[0];
    }
    // Far outside the clip: nothing, and no overflow.
    EXPECT_TRUE(runs({{1e20f, 1e20f}, {2e20f, 1e20f}, {2e20f, 2e20f}}).empty());
    // A huge triangle covering the clip: every row, whole.
    const auto huge = runs({{-1e7f, -1e7f}, {1e7f, -1e7f}, {0, 1e7f}});
    ASSERT_EQ(huge.size(), 30u);
    for (const auto& r : huge) EXPECT_EQ(r[2] - r[1], 40);
}

}  // namespace
