#include "engine/render/TextureSampler.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/SpanKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#define HM_SAMPLER_SSE2 1
#endif
#if HM_SAMPLER_SSE2 && defined(__x86_64__)
#include <immintrin.h>
#define HM_SAMPLER_AVX2 1
#endif

namespace eng::sample {
namespace {

// 16.16 fixed point; coordinates are bounded by the rasterizer so this never overflows. Rounded
// half away from zero, as std::llround does, without its library call.
inline int32_t toFixed(double x) {
    const double s = std::clamp(x, -30000.0, 30000.0) * 65536.0;
    if (!(s == s)) return 0;  // not a number: no position at all
    const long long t = static_cast<long long>(s);
    const double rest = s - double(t);
    return int32_t(t + (rest >= 0.5 ? 1 : (rest <= -0.5 ? -1 : 0)));
}

inline int clampi(int x, int lo, int hi) { return x < lo ? lo : (x > hi ? hi : x); }

inline uint32_t lerpChannel(uint32_t a, uint32_t b, uint32_t w) { return (a * (256 - w) + b * w + 128) >> 8; }
inline Pixel lerpPixel(Pixel a, Pixel b, uint32_t w) {
    return packPixel(lerpChannel(pixelR(a), pixelR(b), w), lerpChannel(pixelG(a), pixelG(b), w),
                     lerpChannel(pixelB(a), pixelB(b), w), lerpChannel(pixelA(a), pixelA(b), w));
}

#if HM_SAMPLER_AVX2
// The columns and weights of a row of samples along a blended line, four samples per group: the
// line offsets of their left texels and, as 16-bit lanes, 256 - wx and wx four times each (samples
// 0 and 2 in w0, 1 and 3 in w1, as the unpacked texels lie). Every row of a scaled quad starts at
// the same position with the same step, so one table serves them all.
struct ColumnTable {
    uint32_t fu = 0, fdu = 0;
    int count = -1, xMin = 0;
    std::vector<int32_t> offsets;
    std::vector<int16_t> weights;  // per group: w0 (16 lanes) then w1 (16 lanes)

    void build(uint32_t u, uint32_t du, int n, int x) {
        fu = u, fdu = du, count = n, xMin = x;
        const int groups = n / 4;
        offsets.resize(size_t(groups) * 4);
        weights.resize(size_t(groups) * 32);
        for (int i = 0; i < groups * 4; ++i) {
            const uint32_t f = u + du * uint32_t(i);
            offsets[size_t(i)] = (int32_t(f) >> 16) - x;
            const int16_t wx = int16_t((f >> 8) & 0xFF);
            // Sample i of its group: 0 and 2 in w0, 1 and 3 in w1; 2 and 3 in the upper halves.
            int16_t* w = weights.data() + size_t(i / 4) * 32 + ((i & 1) ? 16 : 0) + ((i & 2) ? 8 : 0);
            for (int lane = 0; lane < 4; ++lane) {
                w[lane] = int16_t(256 - wx);
                w[lane + 4] = wx;
            }
        }
    }
};

// Four samples along a blended line at a time (AVX2), with the table's columns and weights: the
// same arithmetic as the two-at-a-time loop. Returns how many samples it wrote.
__attribute__((target("avx2"))) int bilinearLineAvx2(Pixel* out, const Pixel* line, const ColumnTable& table) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    const int32_t* k = table.offsets.data();
    const int16_t* weights = table.weights.data();
    const int n = int(table.offsets.size());
    int i = 0;
    for (; i < n; i += 4, k += 4, weights += 32) {
        // Four loads rather than a gather: gathers are slow on many processors (microcoded on AMD's).
        const __m128i p01 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + k[0])),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + k[1])));
        const __m128i p23 = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + k[2])),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + k[3])));
        const __m256i texels = _mm256_set_m128i(p23, p01);
        if (_mm256_testz_si256(texels, texels)) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
            continue;
        }
        const __m256i w0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
        const __m256i w1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 16));
        const __m256i h0 = _mm256_mullo_epi16(_mm256_unpacklo_epi8(texels, zero), w0);  // samples 0 and 2
        const __m256i h1 = _mm256_mullo_epi16(_mm256_unpackhi_epi8(texels, zero), w1);  // samples 1 and 3
        const __m256i sum = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_unpacklo_epi64(h0, h1), _mm256_unpackhi_epi64(h0, h1)), c128), 8);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(sum, zero), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
    }
    return i;
}

// One sample of the general path, clamped to the frame: the arithmetic of every other form.
inline Pixel sampleClamped(const Pixel* pixels, int stride, const TexelBounds& b, uint32_t fu, uint32_t fv) {
    const int x = int32_t(fu) >> 16, y = int32_t(fv) >> 16;
    const uint32_t wx = (fu >> 8) & 0xFF, wy = (fv >> 8) & 0xFF;
    const int xa = clampi(x, b.x0, b.x1 - 1), xb = clampi(x + 1, b.x0, b.x1 - 1);
    const Pixel* rowA = pixels + clampi(y, b.y0, b.y1 - 1) * stride;
    const Pixel* rowB = pixels + clampi(y + 1, b.y0, b.y1 - 1) * stride;
    return lerpPixel(lerpPixel(rowA[xa], rowB[xa], wy), lerpPixel(rowA[xb], rowB[xb], wy), wx);
}

// The samples i in [0, count) with lo <= f + i * d < hi: one interval, since f + i * d is linear.
inline void insideInterval(int64_t f, int64_t d, int64_t lo, int64_t hi, int count, int* first, int* end) {
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    int64_t a = 0, e = count;
    if (d == 0) {
        if (f < lo || f >= hi) e = 0;
    } else if (d > 0) {
        a = std::max<int64_t>(a, -floorDiv(-(lo - f), d));   // ceil((lo - f) / d)
        e = std::min<int64_t>(e, floorDiv(hi - 1 - f, d) + 1);
    } else {
        a = std::max<int64_t>(a, -floorDiv(-(hi - 1 - f), d));  // ceil((hi - 1 - f) / d)
        e = std::min<int64_t>(e, floorDiv(lo - f, d) + 1);
    }
    *first = int(std::max<int64_t>(a, *first));
    *end = int(std::min<int64_t>(e, *end));
}

// The general (rotated) path two samples at a time. The samples whose four texels all lie inside
// the frame form one run, found up front; there both samples' texels are blended vertically in
// one register, then horizontally. The samples before and after it are clamped one by one.
__attribute__((target("avx2"))) void bilinearAffineAvx2(Pixel* out, int count, const Pixel* pixels, int stride,
                                                        const TexelBounds& b, uint32_t fu, uint32_t fv, uint32_t fdu,
                                                        uint32_t fdv) {
    const __m256i c128 = _mm256_set1_epi16(128), c256 = _mm256_set1_epi16(256);
    const __m256i zero = _mm256_setzero_si256();
    int first = 0, end = count;
    insideInterval(int32_t(fu), int32_t(fdu), int64_t(b.x0) << 16, int64_t(b.x1 - 1) << 16, count, &first, &end);
    insideInterval(int32_t(fv), int32_t(fdv), int64_t(b.y0) << 16, int64_t(b.y1 - 1) << 16, count, &first, &end);
    if (first >= end) first = end = count;
    int i = 0;
    for (; i < first; ++i) out[i] = sampleClamped(pixels, stride, b, fu + fdu * uint32_t(i), fv + fdv * uint32_t(i));
    uint32_t u = fu + fdu * uint32_t(i), v = fv + fdv * uint32_t(i);
    for (; i + 2 <= end; i += 2, u += 2 * fdu, v += 2 * fdv) {
        const uint32_t u1 = u + fdu, v1 = v + fdv;
        const Pixel* p0 = pixels + (int32_t(v) >> 16) * stride + (int32_t(u) >> 16);
        const Pixel* p1 = pixels + (int32_t(v1) >> 16) * stride + (int32_t(u1) >> 16);
        const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0)),
                                               _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1)));
        const __m128i bottom = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p0 + stride)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p1 + stride)));
        const __m128i any = _mm_or_si128(top, bottom);
        if (_mm_testz_si128(any, any)) {  // the transparent margin of most pictures
            out[i] = out[i + 1] = 0;
            continue;
        }
        const short wy0 = short((v >> 8) & 0xFF), wy1 = short((v1 >> 8) & 0xFF);
        const long long wx0 = (u >> 8) & 0xFF, wx1 = (u1 >> 8) & 0xFF;
        const __m256i wBottom = _mm256_set_m128i(_mm_set1_epi16(wy1), _mm_set1_epi16(wy0));
        const __m256i vert = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_cvtepu8_epi16(top), _mm256_sub_epi16(c256, wBottom)),
                                              _mm256_mullo_epi16(_mm256_cvtepu8_epi16(bottom), wBottom)),
                             c128),
            8);
        // 256 - wx in the left column's lanes, wx in the right's, per sample.
        constexpr long long kLanes = 0x0001000100010001LL;
        const __m256i w = _mm256_set_epi64x(kLanes * wx1, kLanes * (256 - wx1), kLanes * wx0, kLanes * (256 - wx0));
        const __m256i h = _mm256_mullo_epi16(vert, w);
        const __m256i sum = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(h, _mm256_srli_si256(h, 8)), c128), 8);
        const __m256i packed = _mm256_packus_epi16(sum, zero);
        out[i] = Pixel(_mm256_cvtsi256_si32(packed));
        out[i + 1] = Pixel(_mm256_extract_epi32(packed, 4));
    }
    for (; i < count; ++i, u += fdu, v += fdv) out[i] = sampleClamped(pixels, stride, b, u, v);
}

// The vertical blend of two texture rows, eight texels at a time. Returns how many it wrote.
__attribute__((target("avx2"))) int blendRowsAvx2(Pixel* dst, const Pixel* a, const Pixel* c, int m, uint32_t wy) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i c128 = _mm256_set1_epi16(128);
    const __m256i wTop = _mm256_set1_epi16(short(256 - wy)), wBottom = _mm256_set1_epi16(short(wy));
    int k = 0;
    for (; k + 8 <= m; k += 8) {
        const __m256i pa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k));
        const __m256i pc = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + k));
        const __m256i lo = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pa, zero), wTop),
                                              _mm256_mullo_epi16(_mm256_unpacklo_epi8(pc, zero), wBottom)),
                             c128),
            8);
        const __m256i hi = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pa, zero), wTop),
                                              _mm256_mullo_epi16(_mm256_unpackhi_epi8(pc, zero), wBottom)),
                             c128),
            8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k), _mm256_packus_epi16(lo, hi));
    }
    return k;
}
#endif

// One row of an unrotated (possibly scaled or flipped) quad: every sample of the row reads the same
// two texture rows, so they are blended vertically once per texel column into a line (edge
// columns repeated past the frame, so the samples need no clamping) and the samples then blend
// horizontally along it. The same arithmetic in the same order as the general path: same bytes.
void bilinearRow(Pixel* out, int count, const Image& texture, const TexelBounds& b, uint32_t fu, uint32_t fv,
                 uint32_t fdu) {
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    const int y = int32_t(fv) >> 16;
    const uint32_t wy = (fv >> 8) & 0xFF;
    const Pixel* rowA = pixels + clampi(y, b.y0, b.y1 - 1) * stride;
    const Pixel* rowB = pixels + clampi(y + 1, b.y0, b.y1 - 1) * stride;
    const bool blend = wy != 0 && rowA != rowB;
    // The texel columns the samples touch: [xMin, xMax + 1].
    const int32_t firstU = int32_t(fu), lastU = int32_t(fu + fdu * uint32_t(count - 1));
    const int xMin = std::min(firstU, lastU) >> 16, xMax = std::max(firstU, lastU) >> 16;
    const int n = xMax - xMin + 2;
    thread_local std::vector<Pixel> line;
    if (line.size() < size_t(n)) line.resize(size_t(n));
    Pixel* v = line.data();
    // Inside the frame: blended columns; outside: copies of the edge columns.
    const int in0 = std::max(xMin, b.x0), in1 = std::min(xMax + 1, b.x1 - 1);
    auto column = [&](int x) { return blend ? lerpPixel(rowA[x], rowB[x], wy) : rowA[x]; };
    if (in0 > in1) {
        const Pixel edge = column(xMin + 1 <= b.x0 ? b.x0 : b.x1 - 1);
        for (int k = 0; k < n; ++k) v[k] = edge;
    } else {
        const Pixel left = column(in0), right = column(in1);
        for (int x = xMin; x < in0; ++x) v[x - xMin] = left;
        for (int x = in1 + 1; x <= xMax + 1; ++x) v[x - xMin] = right;
        Pixel* dst = v + (in0 - xMin);
        const Pixel* a = rowA + in0;
        const Pixel* c = rowB + in0;
        const int m = in1 - in0 + 1;
        int k = 0;
        if (!blend) {
            std::copy(a, a + m, dst);
            k = m;
        }
#if HM_SAMPLER_AVX2
        if (k < m && span::wideSimdEnabled()) k = blendRowsAvx2(dst, a, c, m, wy);
#endif
#if HM_SAMPLER_SSE2
        const __m128i zero = _mm_setzero_si128();
        const __m128i c128 = _mm_set1_epi16(128);
        const __m128i wTop = _mm_set1_epi16(short(256 - wy)), wBottom = _mm_set1_epi16(short(wy));
        for (; k + 4 <= m; k += 4) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
            const __m128i pc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
            const __m128i lo = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), wTop),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(pc, zero), wBottom)),
                              c128),
                8);
            const __m128i hi = _mm_srli_epi16(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pa, zero), wTop),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(pc, zero), wBottom)),
                              c128),
                8);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; k < m; ++k) dst[k] = lerpPixel(a[k], c[k], wy);
    }
    int i = 0;
#if HM_SAMPLER_AVX2
    if (span::wideSimdEnabled()) {
        thread_local ColumnTable table;
        if (table.fu != fu || table.fdu != fdu || table.count != count || table.xMin != xMin) table.build(fu, fdu, count, xMin);
        i = bilinearLineAvx2(out, v, table);
        fu += fdu * uint32_t(i);
    }
#endif
#if HM_SAMPLER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    // Two samples at a time: each needs two neighbouring texels of the line.
    for (; i + 2 <= count; i += 2, fu += 2 * fdu) {
        const uint32_t fu1 = fu + fdu;
        const int k0 = (int32_t(fu) >> 16) - xMin, k1 = (int32_t(fu1) >> 16) - xMin;
        const __m128i texels = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + k0)),
                                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(v + k1)));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(texels, zero)) == 0xFFFF) {
            out[i] = out[i + 1] = 0;
            continue;
        }
        const uint32_t wx0 = (fu >> 8) & 0xFF, wx1 = (fu1 >> 8) & 0xFF;
        __m128i w = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int((wx0 << 16) | (256 - wx0))),
                                       _mm_cvtsi32_si128(int((wx1 << 16) | (256 - wx1))));
        w = _mm_unpacklo_epi16(w, w);  // a0 a0 b0 b0 a1 a1 b1 b1
        const __m128i h0 = _mm_mullo_epi16(_mm_unpacklo_epi8(texels, zero), _mm_unpacklo_epi32(w, w));
        const __m128i h1 = _mm_mullo_epi16(_mm_unpackhi_epi8(texels, zero), _mm_unpackhi_epi32(w, w));
        const __m128i sum = _mm_srli_epi16(
            _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi64(h0, h1), _mm_unpackhi_epi64(h0, h1)), c128), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(sum, zero));
    }
#endif
    for (; i < count; ++i, fu += fdu) {
        const int k = (int32_t(fu) >> 16) - xMin;
        const uint32_t wx = (fu >> 8) & 0xFF;
        out[i] = (v[k] | v[k + 1]) == 0 ? 0 : lerpPixel(v[k], v[k + 1], wx);
    }
}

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

FixedGrid bilinearGrid(double u, double v, double du, double dv) {
    // Sample positions are relative to texel centres.
    return {uint32_t(toFixed(u - 0.5)), uint32_t(toFixed(v - 0.5)), uint32_t(toFixed(du)), uint32_t(toFixed(dv))};
}

void bilinear(Pixel* out, int count, const Image& texture, const TexelBounds& b, double u, double v, double du,
              double dv) {
    bilinearFixed(out, count, texture, b, bilinearGrid(u, v, du, dv));
}

void bilinearFixed(Pixel* out, int count, const Image& texture, const TexelBounds& b, const FixedGrid& g) {
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    uint32_t fu = g.fu, fv = g.fv;
    const uint32_t fdu = g.fdu, fdv = g.fdv;
    if (fdv == 0 && count > 0) {
        bilinearRow(out, count, texture, b, fu, fv, fdu);
        return;
    }
#if HM_SAMPLER_AVX2
    if (span::wideSimdEnabled()) {
        bilinearAffineAvx2(out, count, pixels, stride, b, fu, fv, fdu, fdv);
        return;
    }
#endif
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
