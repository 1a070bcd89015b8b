#include <gtest/gtest.h>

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

}  // namespace
