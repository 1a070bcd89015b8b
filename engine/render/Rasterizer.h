#pragma once
// Scan conversion of convex polygons: which pixels of each row a shape covers. A pixel is covered
// when its centre is inside (left and top edges in, right and bottom edges out), so shapes that
// share an edge never draw a pixel twice and an axis-aligned rectangle on whole pixels covers
// exactly its pixels. Only rows and columns inside the shape are visited.
#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace eng::raster {

// Calls emit(y, x0, x1) for each row y of the polygon with its covered pixels x0 <= x < x1, inside
// the clip [0, clipWidth) x [0, clipHeight). `points` is a convex polygon (either winding) of at
// most 8 points in pixel coordinates. Non-finite points draw nothing. Corners are snapped to a
// 1/256-pixel grid first: two pieces whose shared edge was computed from different positions
// differ by float noise, and on a pixel centre that noise would leave a row or column uncovered
// (or covered twice).
template <typename Emit>
void fillConvex(const Vec2* input, int count, int clipWidth, int clipHeight, Emit&& emit) {
    if (count < 3 || count > 8 || clipWidth <= 0 || clipHeight <= 0) return;
    constexpr double kGrid = 256.0;
    Vec2 points[8];
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(input[i].x) || !std::isfinite(input[i].y)) return;
        points[i] = Vec2(float(std::nearbyint(double(input[i].x) * kGrid) / kGrid),
                         float(std::nearbyint(double(input[i].y) * kGrid) / kGrid));
    }
    double minY = points[0].y, maxY = points[0].y;
    for (int i = 0; i < count; ++i) {
        minY = std::min<double>(minY, points[i].y);
        maxY = std::max<double>(maxY, points[i].y);
    }
    // Rows whose centre y + 0.5 lies in [minY, maxY).
    const int y0 = int(std::max(0.0, std::ceil(minY - 0.5)));
    const int y1 = int(std::min(double(clipHeight), std::ceil(maxY - 0.5)));
    // Each non-horizontal edge as x = x0 + (y - y0) * slope over [lo, hi].
    struct Edge {
        double lo, hi, x0, y0, slope;
    } edges[8];
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = points[i], b = points[(i + 1) % count];
        if (a.y == b.y) continue;
        edges[edgeCount++] = {std::min<double>(a.y, b.y), std::max<double>(a.y, b.y), a.x, a.y,
                              double(b.x - a.x) / double(b.y - a.y)};
    }
    for (int y = y0; y < y1; ++y) {
        const double yc = y + 0.5;
        double left = 1e30, right = -1e30;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (yc < e.lo || yc > e.hi) continue;
            const double x = e.x0 + (yc - e.y0) * e.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        const double xs = std::max(0.0, std::ceil(left - 0.5));
        const double xe = std::min(double(clipWidth), std::ceil(right - 0.5));
        if (xs < xe) emit(y, int(xs), int(xe));
    }
}

}  // namespace eng::raster
