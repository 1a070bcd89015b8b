#pragma once
// Reading texels along a row of destination pixels: nearest or bilinear, clamped to a rectangle
// of the texture (a sprite frame's own texels, so atlas neighbours never bleed in).
#include "engine/render/Image.h"

namespace eng::sample {

// Texels x0 <= x < x1, y0 <= y < y1 (never empty when used).
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// (u, v) is the texel-space coordinate of the first pixel's centre (texel i spans [i, i + 1)),
// (du, dv) the step per destination pixel.
void nearest(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, double u, double v,
             double du, double dv);
void bilinear(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, double u, double v,
              double du, double dv);

// Sample positions in 16.16 texel units relative to texel centres: what bilinear() turns its
// doubles into. Steps wrap instead of overflowing.
struct FixedGrid {
    uint32_t fu = 0, fv = 0, fdu = 0, fdv = 0;
    bool operator==(const FixedGrid&) const = default;
};
FixedGrid bilinearGrid(double u, double v, double du, double dv);
// `count` bilinear samples from (g.fu, g.fv), stepping (g.fdu, g.fdv).
void bilinearFixed(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, const FixedGrid& g);

}  // namespace eng::sample
