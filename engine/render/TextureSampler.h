#pragma once
// Reading texels along a row of destination pixels: nearest or bilinear, limited to a rectangle of
// the texture (a sprite frame's own texels, so atlas neighbours never bleed in).
//
// Bilinear samples weigh the four texels around the sample with 7-bit weights (the position's
// fraction in 1/128 texel) and truncate once at the end:
//   ((tl (128 - wy) + bl wy) (128 - wx) + (tr (128 - wy) + br wy) wx) >> 14
// per channel. Past the rectangle a sample finds nothing or the edge texels (TextureEdge).
#include "engine/render/Image.h"
#include "engine/render/TextureEdge.h"

namespace eng::sample {

// Texels x0 <= x < x1, y0 <= y < y1 (never empty when used).
struct TexelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// (u, v) is the texel-space coordinate of the first pixel's centre (texel i spans [i, i + 1)),
// (du, dv) the step per destination pixel. Nearest sampling always clamps to the rectangle.
void nearest(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, double u, double v,
             double du, double dv);
// `tint` (premultiplied, opaque; white for none) multiplies every texel before it is weighed.
void bilinear(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, TextureEdge edge, double u,
              double v, double du, double dv, Pixel tint = 0xFFFFFFFFu);

// Sample positions in 16.16 texel units relative to texel centres: what bilinear() turns its
// doubles into. Steps wrap instead of overflowing.
struct FixedGrid {
    uint32_t fu = 0, fv = 0, fdu = 0, fdv = 0;
    bool operator==(const FixedGrid&) const = default;
};
FixedGrid bilinearGrid(double u, double v, double du, double dv);
// `count` bilinear samples from (g.fu, g.fv), stepping (g.fdu, g.fdv).
void bilinearFixed(Pixel* out, int count, const Image& texture, const TexelBounds& bounds, TextureEdge edge,
                   const FixedGrid& g, Pixel tint = 0xFFFFFFFFu);

}  // namespace eng::sample
