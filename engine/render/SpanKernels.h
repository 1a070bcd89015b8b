#pragma once
// The inner loops of the rasterizer: one row span of pixels at a time. SSE2 on x86-64 (always
// present there), a scalar form elsewhere; both give identical results.
#include "engine/render/BlendFunc.h"
#include "engine/render/Pixel.h"

namespace eng::span {

// dst = src + dst * (1 - src.a): the normal blend of premultiplied pixels.
void blendOver(Pixel* dst, const Pixel* src, int count);
// dst = min(dst + src, 255) per channel: additive light.
void blendAdd(Pixel* dst, const Pixel* src, int count);
// Any pair of factors (the slow, general path).
void blendGeneric(Pixel* dst, const Pixel* src, int count, BlendFunc blend);
// dst = color + dst * (1 - color.a), one premultiplied colour over a run.
void fillOver(Pixel* dst, int count, Pixel color);
void fillAdd(Pixel* dst, int count, Pixel color);
void fill(Pixel* dst, int count, Pixel color);
// out = src * color per channel (tint and opacity of premultiplied pixels).
void modulate(Pixel* out, const Pixel* src, int count, Pixel color);
// blendOver of the modulated pixels in one pass: the same bytes as modulate then blendOver.
void blendOverModulated(Pixel* dst, const Pixel* src, int count, Pixel color);
// blendOverModulated over `rows` rows of `count` pixels, each pointer advancing by its stride (in
// pixels): one call for a sprite's rows.
void blendOverModulatedRows(Pixel* dst, int dstStride, const Pixel* src, int srcStride, int rows, int count,
                            Pixel color);

// The 8-pixel AVX2 loops are used when the processor has them; tests switch them off to check the
// SSE2 loops give the same bytes. Returns the previous setting.
bool setWideSimdEnabled(bool enabled);
bool wideSimdEnabled();

}  // namespace eng::span
