#include "engine/render/TextureSampler.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#define HM_SAMPLER_SSE2 1
#endif

namespace eng::sample {
namespace {

// 16.16 fixed point; coordinates are bounded by the rasterizer so this never overflows.
inline int32_t toFixed(double x) {
    return int32_t(std::llround(std::clamp(x, -30000.0, 30000.0) * 65536.0));
}

inline int clampi(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }

#if !HM_SAMPLER_SSE2
inline uint32_t lerpChannel(uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; }
inline Pixel lerpPixel(Pixel a, Pixel b, uint32_t w) {
    return packPixel(lerpChannel(pixelR(a), pixelR(b), w), lerpChannel(pixelG(a), pixelG(b), w),
                     lerpChannel(pixelB(a), pixelB(b), w), lerpChannel(pixelA(a), pixelA(b), w));
}
#endif

}  // namespace

void nearest(Pixel* out, int count, const Image& texture, const TexelBounds& b, double u, double v, double du,
             double dv) {
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    // Unsigned steps wrap instead of overflowing; the coordinates are read back as signed.
    uint32_t fu = uint32_t(toFixed(u)), fv = uint32_t(toFixed(v));
    const uint32_t fdu = uint32_t(toFixed(du)), fdv = uint32_t(toFixed(dv));
    for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
        const int x = clampi(int32_t(fu) >> 16, b.x0, b.x1 - 1);
        const int y = clampi(int32_t(fv) >> 16, b.y0, b.y1 - 1);
        out[i] = pixels[y * stride + x];
    }
}

void bilinear(Pixel* out, int count, const Image& texture, const TexelBounds& b, double u, double v, double du,
              double dv) {
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    // Sample positions are relative to texel centres.
    uint32_t fu = uint32_t(toFixed(u - 0.5)), fv = uint32_t(toFixed(v - 0.5));
    const uint32_t fdu = uint32_t(toFixed(du)), fdv = uint32_t(toFixed(dv));
    // Inside these the four texels of a sample need no clamping.
    const int innerX1 = b.x1 - 1, innerY1 = b.y1 - 1;
#if HM_SAMPLER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
#endif
    for (int i = 0; i < count; ++i, fu += fdu, fv += fdv) {
        const int x = int32_t(fu) >> 16, y = int32_t(fv) >> 16;
        const uint32_t wx = (fu >> 8) & 0xFF, wy = (fv >> 8) & 0xFF;
#if HM_SAMPLER_SSE2
        __m128i top, bottom;
        if (x >= b.x0 && x < innerX1 && y >= b.y0 && y < innerY1) {
            const Pixel* p = pixels + y * stride + x;
            top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
        } else {
            const int xa = clampi(x, b.x0, b.x1 - 1), xb = clampi(x + 1, b.x0, b.x1 - 1);
            const Pixel* rowA = pixels + clampi(y, b.y0, b.y1 - 1) * stride;
            const Pixel* rowB = pixels + clampi(y + 1, b.y0, b.y1 - 1) * stride;
            top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(rowA[xa])), _mm_cvtsi32_si128(int(rowA[xb])));
            bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(rowB[xa])), _mm_cvtsi32_si128(int(rowB[xb])));
        }
        const __m128i any = _mm_or_si128(top, bottom);
        if (_mm_cvtsi128_si64(any) == 0) {  // the transparent margin of most pictures
            out[i] = 0;
            continue;
        }
        top = _mm_unpacklo_epi8(top, zero);
        bottom = _mm_unpacklo_epi8(bottom, zero);
        // Vertical first: both columns at once. Weights sum to 256, so every sum fits 16 bits.
        const __m128i vert = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(short(256 - wy))),
                                        _mm_mullo_epi16(bottom, _mm_set1_epi16(short(wy)))),
                          c128),
            8);
        __m128i w = _mm_cvtsi32_si128(int((wx << 16) | (256 - wx)));
        w = _mm_unpacklo_epi16(w, w);
        w = _mm_unpacklo_epi32(w, w);  // 256 - wx in the left column's lanes, wx in the right's
        const __m128i h = _mm_mullo_epi16(vert, w);
        const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), c128), 8);
        out[i] = Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
#else
        const int xa = clampi(x, b.x0, b.x1 - 1), xb = clampi(x + 1, b.x0, b.x1 - 1);
        const Pixel* rowA = pixels + clampi(y, b.y0, b.y1 - 1) * stride;
        const Pixel* rowB = pixels + clampi(y + 1, b.y0, b.y1 - 1) * stride;
        const Pixel left = lerpPixel(rowA[xa], rowB[xa], wy);
        const Pixel right = lerpPixel(rowA[xb], rowB[xb], wy);
        out[i] = lerpPixel(left, right, wx);
#endif
    }
}

}  // namespace eng::sample
