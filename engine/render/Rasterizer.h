#pragma once
// Scan conversion of convex polygons: which pixels of each row a shape covers. A pixel is covered
// when its centre is inside (left and top edges in, right and bottom edges out), so shapes that
// share an edge never draw a pixel twice and an axis-aligned rectangle on whole pixels covers
// exactly its pixels. Only rows and columns inside the shape are visited.
#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"

namespace eng::raster {

namespace detail {

// std::nearbyint and std::ceil without the library calls they compile to on baseline x86-64:
// the same results (round half to even under the default rounding mode; exact ceilings).
inline double roundToInteger(double v) {
    constexpr double kMagic = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to an integer
    if (!(std::fabs(v) < 2251799813685248.0)) return v;  // 2^51 and beyond: already whole
    return (v + kMagic) - kMagic;  // IEEE arithmetic: the compiler may not fold the pair
}
// For |v| < 2^62 (the callers clamp first).
inline double ceilSmall(double v) {
    const double t = double(static_cast<long long>(v));
    return t < v ? t + 1 : t;
}

}  // namespace detail

// Calls emit(y, x0, x1) for each row y of the polygon with its covered pixels x0 <= x < x1, inside
// the clip [0, clipWidth) x [0, clipHeight). `points` is a convex polygon (either winding) of at
// most 8 points in pixel coordinates. Non-finite points draw nothing. Corners are snapped to a
// 1/256-pixel grid first: two pieces whose shared edge was computed from different positions
// differ by float noise, and on a pixel centre that noise would leave a row or column uncovered
// (or covered twice).
namespace detail {

// Corners snapped to the 1/256 grid; false when one is not a finite number.
inline bool snapCorners(const Vec2* input, int count, double* px, double* py) {
    constexpr double kGrid = 256.0;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(input[i].x) || !std::isfinite(input[i].y)) return false;
        // Through float, as the corners were given: equal sides of a rectangle stay equal.
        px[i] = double(float(roundToInteger(double(input[i].x) * kGrid) / kGrid));
        py[i] = double(float(roundToInteger(double(input[i].y) * kGrid) / kGrid));
    }
    return true;
}

inline bool isAxisRectangle(const double* px, const double* py) {
    return (py[0] == py[1] && px[1] == px[2] && py[2] == py[3] && px[3] == px[0]) ||
           (px[0] == px[1] && py[1] == py[2] && px[2] == px[3] && py[3] == py[0]);
}

// The pixels whose centres lie in [lo, hi), clipped to [0, limit).
inline void centresIn(double lo, double hi, int limit, int* first, int* end) {
    *first = int(ceilSmall(std::clamp(lo - 0.5, 0.0, double(limit))));
    *end = int(ceilSmall(std::clamp(hi - 0.5, 0.0, double(limit))));
}

}  // namespace detail

// When the four corners form an axis-aligned rectangle, the pixels fillConvex covers are exactly
// [*x0, *x1) x [*y0, *y1) (possibly empty): true. False for any other shape.
inline bool axisRectangle(const Vec2* corners, int clipWidth, int clipHeight, int* x0, int* x1, int* y0, int* y1) {
    double px[4], py[4];
    if (clipWidth <= 0 || clipHeight <= 0 || !detail::snapCorners(corners, 4, px, py) || !detail::isAxisRectangle(px, py))
        return false;
    detail::centresIn(std::min(px[0], px[2]), std::max(px[0], px[2]), clipWidth, x0, x1);
    detail::centresIn(std::min(py[0], py[2]), std::max(py[0], py[2]), clipHeight, y0, y1);
    return true;
}

template <typename Emit>
void fillConvex(const Vec2* input, int count, int clipWidth, int clipHeight, Emit&& emit) {
    if (count < 3 || count > 8 || clipWidth <= 0 || clipHeight <= 0) return;
    double px[8], py[8];
    if (!detail::snapCorners(input, count, px, py)) return;
    double minY = py[0], maxY = py[0];
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, py[i]);
        maxY = std::max(maxY, py[i]);
    }
    // Rows whose centre y + 0.5 lies in [minY, maxY).
    const int y0 = int(detail::ceilSmall(std::clamp(minY - 0.5, 0.0, double(clipHeight))));
    const int y1 = int(detail::ceilSmall(std::clamp(maxY - 0.5, 0.0, double(clipHeight))));
    if (y0 >= y1) return;
    // Columns whose centre lies in [left, right), clipped.
    auto columns = [clipWidth](double left, double right, int* xs, int* xe) {
        detail::centresIn(left, right, clipWidth, xs, xe);
        return *xs < *xe;
    };
    // An axis-aligned rectangle (sprites, tiles, glyphs, bars, scaled boards): every row covers
    // the same columns, found once.
    if (count == 4) {
        if (detail::isAxisRectangle(px, py)) {
            int xs = 0, xe = 0;
            if (!columns(std::min(px[0], px[2]), std::max(px[0], px[2]), &xs, &xe)) return;
            for (int y = y0; y < y1; ++y) emit(y, xs, xe);
            return;
        }
    }
    // Each non-horizontal edge as x = x0 + (y - y0) * slope over [lo, hi].
    struct Edge {
        double lo, hi, x0, y0, slope;
    } edges[8];
    int edgeCount = 0;
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        if (py[i] == py[j]) continue;
        edges[edgeCount++] = {std::min(py[i], py[j]), std::max(py[i], py[j]), px[i], py[i],
                              (px[j] - px[i]) / (py[j] - py[i])};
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
        int xs = 0, xe = 0;
        if (columns(left, right, &xs, &xe)) emit(y, xs, xe);
    }
}

}  // namespace eng::raster
