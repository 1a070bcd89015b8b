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

// The weight of the right (lower) texel: the position's fraction in 1/128 texel.
inline uint32_t weight(uint32_t f) { return (f >> 9) & 0x7F; }

// The vertical blend of one texel column, four channels of 15 bits (at most 255 x 128), as the
// horizontal step reads it.
using Column = uint64_t;
inline Column columnOf(Pixel top, Pixel bottom, uint32_t wy) {
    Column c = 0;
    for (int ch = 0; ch < 4; ++ch)
        c |= Column(((top >> (8 * ch)) & 0xFF) * (128 - wy) + ((bottom >> (8 * ch)) & 0xFF) * wy) << (16 * ch);
    return c;
}
inline Pixel horizontal(Column left, Column right, uint32_t wx) {
    Pixel p = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const uint32_t l = uint32_t(left >> (16 * ch)) & 0xFFFF, r = uint32_t(right >> (16 * ch)) & 0xFFFF;
        p |= ((l * (128 - wx) + r * wx) >> 14) << (8 * ch);
    }
    return p;
}

// A texel of the frame, or what lies past it.
inline Pixel texelAt(const Pixel* pixels, int stride, const TexelBounds& b, TextureEdge edge, int x, int y) {
    if (edge == TextureEdge::Clamp) return pixels[clampi(y, b.y0, b.y1 - 1) * stride + clampi(x, b.x0, b.x1 - 1)];
    if (x < b.x0 || x >= b.x1 || y < b.y0 || y >= b.y1) return 0;
    return pixels[y * stride + x];
}

constexpr Pixel kNoTint = 0xFFFFFFFFu;
inline Pixel tinted(Pixel p, Pixel tint) { return tint == kNoTint ? p : modulatePixel(p, tint); }

inline Pixel sampleAt(const Pixel* pixels, int stride, const TexelBounds& b, TextureEdge edge, Pixel tint, uint32_t fu,
                      uint32_t fv) {
    const int x = int32_t(fu) >> 16, y = int32_t(fv) >> 16;
    const uint32_t wy = weight(fv);
    auto at = [&](int tx, int ty) { return tinted(texelAt(pixels, stride, b, edge, tx, ty), tint); };
    return horizontal(columnOf(at(x, y), at(x, y + 1), wy), columnOf(at(x + 1, y), at(x + 1, y + 1), wy), weight(fu));
}

// The samples i in [0, count) with lo <= f + i * d < hi: one interval, since f + i * d is linear.
inline void insideInterval(int64_t f, int64_t d, int64_t lo, int64_t hi, int count, int* first, int* end) {
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    int64_t a = 0, e = count;
    if (d == 0) {
        if (f < lo || f >= hi) e = 0;
    } else if (d > 0) {
        a = std::max<int64_t>(a, -floorDiv(-(lo - f), d));  // ceil((lo - f) / d)
        e = std::min<int64_t>(e, floorDiv(hi - 1 - f, d) + 1);
    } else {
        a = std::max<int64_t>(a, -floorDiv(-(hi - 1 - f), d));  // ceil((hi - 1 - f) / d)
        e = std::min<int64_t>(e, floorDiv(lo - f, d) + 1);
    }
    *first = int(std::max<int64_t>(a, *first));
    *end = int(std::min<int64_t>(e, *end));
}

#if HM_SAMPLER_SSE2
// Sixteen bytes [l0 l1 l2 l3 r0 r1 r2 r3] (two columns) as [l0 r0 l1 r1 l2 r2 l3 r3], multiplied by
// (128 - wx, wx) pairs and summed: four 32-bit channels, shifted down to bytes' range.
inline __m128i horizontalSse2(__m128i columns, __m128i weights) {
    const __m128i pairs = _mm_unpacklo_epi16(columns, _mm_srli_si128(columns, 8));
    return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
}
inline __m128i weightPairs(uint32_t wx) { return _mm_set1_epi32(int((wx << 16) | (128 - wx))); }
// A tint's four channels twice, as 16-bit lanes.
inline __m128i tintWords(Pixel tint) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(int(tint)), _mm_setzero_si128());
}
// Texel channels (16-bit lanes) times the tint, rounded as mul255 rounds.
inline __m128i tintedSse2(__m128i words, __m128i tint) {
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(words, tint), _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
#endif

#if HM_SAMPLER_AVX2
// Within each 128-bit lane, [l0 l1 l2 l3 r0 r1 r2 r3] to [l0 r0 l1 r1 l2 r2 l3 r3].
#define HM_INTERLEAVE_COLUMNS                                                                                       \
    _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15, 0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, \
                     7, 14, 15)

// The columns and weights of a row of samples along a blended line: every row of a scaled quad
// starts at the same position with the same step, so one table serves them all.
struct ColumnTable {
    uint32_t fu = 0, fdu = 0;
    int count = -1, xMin = 0;
    std::vector<int32_t> offsets;
    std::vector<int16_t> weights;  // per sample: (128 - wx, wx) four times

    void build(uint32_t u, uint32_t du, int n, int x) {
        fu = u, fdu = du, count = n, xMin = x;
        const int whole = n / 4 * 4;
        offsets.resize(size_t(whole));
        weights.resize(size_t(whole) * 8);
        for (int i = 0; i < whole; ++i) {
            const uint32_t f = u + du * uint32_t(i);
            offsets[size_t(i)] = (int32_t(f) >> 16) - x;
            const int16_t wx = int16_t(weight(f));
            for (int lane = 0; lane < 4; ++lane) {
                weights[size_t(i) * 8 + size_t(lane) * 2] = int16_t(128 - wx);
                weights[size_t(i) * 8 + size_t(lane) * 2 + 1] = wx;
            }
        }
    }
};

// Four samples along a blended line at a time, with the table's columns and weights. Returns how
// many samples it wrote.
__attribute__((target("avx2"))) int bilinearLineAvx2(Pixel* out, const Column* line, const ColumnTable& table) {
    const __m256i shuffle = HM_INTERLEAVE_COLUMNS;
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0);
    const int32_t* k = table.offsets.data();
    const int16_t* weights = table.weights.data();
    const int n = int(table.offsets.size());
    int i = 0;
    for (; i < n; i += 4, k += 4, weights += 32) {
        // Separate loads rather than a gather: gathers are slow on many processors.
        const __m256i s01 = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(line + k[1]),
                                                reinterpret_cast<const __m128i*>(line + k[0]));
        const __m256i s23 = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(line + k[3]),
                                                reinterpret_cast<const __m128i*>(line + k[2]));
        const __m256i any = _mm256_or_si256(s01, s23);
        if (_mm256_testz_si256(any, any)) {  // the transparent margin of most pictures
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
            continue;
        }
        const __m256i w01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights));
        const __m256i w23 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 16));
        const __m256i c01 = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(s01, shuffle), w01), 14);
        const __m256i c23 = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_shuffle_epi8(s23, shuffle), w23), 14);
        const __m256i words = _mm256_packs_epi32(c01, c23);      // lanes: [s0 s2] [s1 s3]
        const __m256i bytes = _mm256_packus_epi16(words, words);  // 32-bit: s0 s2 s0 s2 | s1 s3 s1 s3
        const __m256i packed = _mm256_permutevar8x32_epi32(bytes, order);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
    }
    return i;
}

inline __attribute__((target("avx2"))) __m128i pairOfTexels(const Pixel* p, const Pixel* q) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)));
}

// Two samples, one per 128-bit lane: their top and bottom texel pairs, the vertical weights of all
// four samples (32-bit) and their (128 - wx, wx) pairs; `pick` chooses the two. 32-bit channels.
inline __attribute__((target("avx2"))) __m256i tintedAvx2(__m256i words, __m256i tint) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(words, tint), _mm256_set1_epi16(128)),
                              _mm256_set1_epi16(257));
}

inline __attribute__((target("avx2"))) __m256i twoSamplesAvx2(__m128i top, __m128i bottom, __m256i wy32,
                                                              __m256i wxPairs, __m256i pick, __m256i c128,
                                                              __m256i shuffle, bool tint, __m256i tintWords) {
    __m256i wb = _mm256_permutevar8x32_epi32(wy32, pick);
    wb = _mm256_or_si256(wb, _mm256_slli_epi32(wb, 16));
    __m256i t = _mm256_cvtepu8_epi16(top), d = _mm256_cvtepu8_epi16(bottom);
    if (tint) {
        t = tintedAvx2(t, tintWords);
        d = tintedAvx2(d, tintWords);
    }
    const __m256i columns = _mm256_add_epi16(_mm256_mullo_epi16(t, _mm256_sub_epi16(c128, wb)), _mm256_mullo_epi16(d, wb));
    return _mm256_srli_epi32(
        _mm256_madd_epi16(_mm256_shuffle_epi8(columns, shuffle), _mm256_permutevar8x32_epi32(wxPairs, pick)), 14);
}

// The general (rotated) path four samples at a time over the run whose four texels all lie inside
// the frame: positions and weights stepped in vector registers, each pair of samples' texels
// blended vertically in one register, then horizontally.
__attribute__((target("avx2"))) int bilinearInsideAvx2(Pixel* out, int first, int end, const Pixel* pixels,
                                                       int stride, uint32_t u, uint32_t v, uint32_t fdu,
                                                       uint32_t fdv, Pixel tint) {
    const bool tinting = tint != kNoTint;
    const __m256i tintWords = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(tint)));
    const __m256i shuffle = HM_INTERLEAVE_COLUMNS;
    const __m256i c128 = _mm256_set1_epi16(128);
    const __m256i pick01 = _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1), pick23 = _mm256_setr_epi32(2, 2, 2, 2, 3, 3, 3, 3);
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0);
    const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i w127 = _mm_set1_epi32(127), w128 = _mm_set1_epi32(128), rowStep = _mm_set1_epi32(stride);
    __m128i vu = _mm_add_epi32(_mm_set1_epi32(int(u)), _mm_mullo_epi32(lanes, _mm_set1_epi32(int(fdu))));
    __m128i vv = _mm_add_epi32(_mm_set1_epi32(int(v)), _mm_mullo_epi32(lanes, _mm_set1_epi32(int(fdv))));
    const __m128i stepU = _mm_set1_epi32(int(fdu * 4)), stepV = _mm_set1_epi32(int(fdv * 4));
    alignas(16) int32_t at[4];
    int i = first;
    for (; i + 4 <= end; i += 4) {
        _mm_store_si128(reinterpret_cast<__m128i*>(at),
                        _mm_add_epi32(_mm_mullo_epi32(_mm_srai_epi32(vv, 16), rowStep), _mm_srai_epi32(vu, 16)));
        const __m128i wx = _mm_and_si128(_mm_srli_epi32(vu, 9), w127);
        const __m128i wy = _mm_and_si128(_mm_srli_epi32(vv, 9), w127);
        vu = _mm_add_epi32(vu, stepU);
        vv = _mm_add_epi32(vv, stepV);
        const Pixel *p0 = pixels + at[0], *p1 = pixels + at[1], *p2 = pixels + at[2], *p3 = pixels + at[3];
        const __m128i top01 = pairOfTexels(p0, p1), bottom01 = pairOfTexels(p0 + stride, p1 + stride);
        const __m128i top23 = pairOfTexels(p2, p3), bottom23 = pairOfTexels(p2 + stride, p3 + stride);
        const __m128i any = _mm_or_si128(_mm_or_si128(top01, bottom01), _mm_or_si128(top23, bottom23));
        if (_mm_testz_si128(any, any)) {  // the transparent margin of most pictures
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
            continue;
        }
        // wy in every 16-bit lane of its sample's half; (128 - wx, wx) in every 32-bit one.
        const __m256i wy32 = _mm256_castsi128_si256(wy);
        const __m256i wxPairs = _mm256_castsi128_si256(_mm_or_si128(_mm_slli_epi32(wx, 16), _mm_sub_epi32(w128, wx)));
        const __m256i words =
            _mm256_packs_epi32(twoSamplesAvx2(top01, bottom01, wy32, wxPairs, pick01, c128, shuffle, tinting, tintWords),
                               twoSamplesAvx2(top23, bottom23, wy32, wxPairs, pick23, c128, shuffle, tinting, tintWords));
        const __m256i bytes = _mm256_packus_epi16(words, words);  // 32-bit: s0 s2 s0 s2 | s1 s3 s1 s3
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, order)));
    }
    return i;
}

// The vertical blend of two texture rows, four texels at a time. Returns how many it wrote.
__attribute__((target("avx2"))) int blendRowsAvx2(Column* dst, const Pixel* a, const Pixel* c, int m, uint32_t wa,
                                                  uint32_t wc, Pixel tint) {
    const __m256i wTop = _mm256_set1_epi16(short(wa)), wBottom = _mm256_set1_epi16(short(wc));
    const bool tinting = tint != kNoTint;
    const __m256i tintWords = _mm256_cvtepu8_epi16(_mm_set1_epi32(int(tint)));
    int k = 0;
    for (; k + 4 <= m; k += 4) {
        __m256i pa = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)));
        __m256i pc = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k)));
        if (tinting) {
            pa = tintedAvx2(pa, tintWords);
            pc = tintedAvx2(pc, tintWords);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + k),
                            _mm256_add_epi16(_mm256_mullo_epi16(pa, wTop), _mm256_mullo_epi16(pc, wBottom)));
    }
    return k;
}
#endif

// The inside run of the general path one sample at a time (SSE2), or plainly.
void bilinearInside(Pixel* out, int first, int end, const Pixel* pixels, int stride, uint32_t u, uint32_t v,
                    uint32_t fdu, uint32_t fdv, Pixel tint) {
#if HM_SAMPLER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i tw = tintWords(tint);
#endif
    for (int i = first; i < end; ++i, u += fdu, v += fdv) {
        const Pixel* p = pixels + (int32_t(v) >> 16) * stride + (int32_t(u) >> 16);
#if HM_SAMPLER_SSE2
        const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stride));
        const __m128i any = _mm_or_si128(top, bottom);
        if (_mm_cvtsi128_si64(any) == 0) {
            out[i] = 0;
            continue;
        }
        const uint32_t wy = weight(v);
        __m128i t = _mm_unpacklo_epi8(top, zero), d = _mm_unpacklo_epi8(bottom, zero);
        if (tint != kNoTint) {
            t = tintedSse2(t, tw);
            d = tintedSse2(d, tw);
        }
        const __m128i columns = _mm_add_epi16(_mm_mullo_epi16(t, _mm_set1_epi16(short(128 - wy))),
                                              _mm_mullo_epi16(d, _mm_set1_epi16(short(wy))));
        const __m128i sums = horizontalSse2(columns, weightPairs(weight(u)));
        const __m128i words = _mm_packs_epi32(sums, zero);
        out[i] = Pixel(_mm_cvtsi128_si32(_mm_packus_epi16(words, zero)));
#else
        const uint32_t wy = weight(v);
        out[i] = horizontal(columnOf(tinted(p[0], tint), tinted(p[stride], tint), wy),
                            columnOf(tinted(p[1], tint), tinted(p[stride + 1], tint), wy), weight(u));
#endif
    }
}

// One row of an unrotated (possibly scaled or flipped) quad: every sample of the row reads the same
// two texture rows, so they are blended vertically once per texel column into a line (with what
// lies past the frame, so the samples need no bounds tests) and the samples then blend horizontally
// along it. The same arithmetic as every other form: same bytes.
void bilinearRow(Pixel* out, int count, const Image& texture, const TexelBounds& b, TextureEdge edge, Pixel tint,
                 uint32_t fu, uint32_t fv, uint32_t fdu) {
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    const int y = int32_t(fv) >> 16;
    const uint32_t wy = weight(fv);
    // The two rows and their weights; a missing row (past a transparent edge) weighs nothing.
    const Pixel* rowA = nullptr;
    const Pixel* rowB = nullptr;
    if (edge == TextureEdge::Clamp) {
        rowA = pixels + clampi(y, b.y0, b.y1 - 1) * stride;
        rowB = pixels + clampi(y + 1, b.y0, b.y1 - 1) * stride;
    } else {
        if (y >= b.y0 && y < b.y1) rowA = pixels + y * stride;
        if (y + 1 >= b.y0 && y + 1 < b.y1) rowB = pixels + (y + 1) * stride;
    }
    uint32_t wa = 128 - wy, wc = wy;
    if (!rowA) rowA = rowB, wa = 0;
    if (!rowB) rowB = rowA, wc = 0;
    if (!rowA || (wa == 0 && wc == 0)) {
        std::fill(out, out + count, Pixel(0));
        return;
    }
    // The texel columns the samples touch: [xMin, xMax + 1].
    const int32_t firstU = int32_t(fu), lastU = int32_t(fu + fdu * uint32_t(count - 1));
    const int xMin = std::min(firstU, lastU) >> 16, xMax = std::max(firstU, lastU) >> 16;
    const int n = xMax - xMin + 2;
    thread_local std::vector<Column> line;
    if (line.size() < size_t(n) + 1) line.resize(size_t(n) + 1);  // one more: pairs are loaded whole
    Column* v = line.data();
    const int in0 = std::max(xMin, b.x0), in1 = std::min(xMax + 1, b.x1 - 1);
    auto blended = [&](int x) {
        Column c = 0;
        const Pixel ta = tinted(rowA[x], tint), tc = tinted(rowB[x], tint);
        for (int ch = 0; ch < 4; ++ch)
            c |= Column(((ta >> (8 * ch)) & 0xFF) * wa + ((tc >> (8 * ch)) & 0xFF) * wc) << (16 * ch);
        return c;
    };
    if (in0 > in1) {
        const Column outside = edge == TextureEdge::Clamp ? blended(xMin + 1 <= b.x0 ? b.x0 : b.x1 - 1) : 0;
        std::fill(v, v + n, outside);
    } else {
        const Column left = edge == TextureEdge::Clamp ? blended(in0) : 0;
        const Column right = edge == TextureEdge::Clamp ? blended(in1) : 0;
        for (int x = xMin; x < in0; ++x) v[x - xMin] = left;
        for (int x = in1 + 1; x <= xMax + 1; ++x) v[x - xMin] = right;
        Column* dst = v + (in0 - xMin);
        const Pixel* a = rowA + in0;
        const Pixel* c = rowB + in0;
        const int m = in1 - in0 + 1;
        int k = 0;
#if HM_SAMPLER_AVX2
        if (span::wideSimdEnabled()) k = blendRowsAvx2(dst, a, c, m, wa, wc, tint);
#endif
#if HM_SAMPLER_SSE2
        const __m128i zero = _mm_setzero_si128();
        const __m128i wTop = _mm_set1_epi16(short(wa)), wBottom = _mm_set1_epi16(short(wc));
        const __m128i tw = tintWords(tint);
        const bool tinting = tint != kNoTint;
        for (; k + 4 <= m; k += 4) {
            const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
            const __m128i pc = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + k));
            __m128i alo = _mm_unpacklo_epi8(pa, zero), ahi = _mm_unpackhi_epi8(pa, zero);
            __m128i clo = _mm_unpacklo_epi8(pc, zero), chi = _mm_unpackhi_epi8(pc, zero);
            if (tinting) {
                alo = tintedSse2(alo, tw), ahi = tintedSse2(ahi, tw);
                clo = tintedSse2(clo, tw), chi = tintedSse2(chi, tw);
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k),
                             _mm_add_epi16(_mm_mullo_epi16(alo, wTop), _mm_mullo_epi16(clo, wBottom)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + k + 2),
                             _mm_add_epi16(_mm_mullo_epi16(ahi, wTop), _mm_mullo_epi16(chi, wBottom)));
        }
#endif
        for (; k < m; ++k) dst[k] = blended(in0 + k);
    }
    v[n] = 0;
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
    // Two samples at a time: each needs two neighbouring columns of the line.
    for (; i + 2 <= count; i += 2, fu += 2 * fdu) {
        const uint32_t fu1 = fu + fdu;
        const __m128i s0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + ((int32_t(fu) >> 16) - xMin)));
        const __m128i s1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + ((int32_t(fu1) >> 16) - xMin)));
        const __m128i any = _mm_or_si128(s0, s1);
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) {
            out[i] = out[i + 1] = 0;
            continue;
        }
        const __m128i words = _mm_packs_epi32(horizontalSse2(s0, weightPairs(weight(fu))),
                                              horizontalSse2(s1, weightPairs(weight(fu1))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(words, zero));
    }
#endif
    for (; i < count; ++i, fu += fdu) {
        const int k = (int32_t(fu) >> 16) - xMin;
        out[i] = horizontal(v[k], v[k + 1], weight(fu));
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

void bilinear(Pixel* out, int count, const Image& texture, const TexelBounds& b, TextureEdge edge, double u, double v,
              double du, double dv, Pixel tint) {
    bilinearFixed(out, count, texture, b, edge, bilinearGrid(u, v, du, dv), tint);
}

void bilinearFixed(Pixel* out, int count, const Image& texture, const TexelBounds& b, TextureEdge edge,
                   const FixedGrid& g, Pixel tint) {
    if (count <= 0) return;
    if (g.fdv == 0) {
        bilinearRow(out, count, texture, b, edge, tint, g.fu, g.fv, g.fdu);
        return;
    }
    const Pixel* pixels = texture.getPixels();
    const int stride = texture.getWidth();
    // The samples whose four texels all lie inside the frame form one run; those before and after
    // it look past the edge one by one.
    int first = 0, end = count;
    const uint32_t lastU = g.fu + g.fdu * uint32_t(count - 1), lastV = g.fv + g.fdv * uint32_t(count - 1);
    auto inside = [&b](uint32_t fu, uint32_t fv) {
        const int x = int32_t(fu) >> 16, y = int32_t(fv) >> 16;
        return x >= b.x0 && x < b.x1 - 1 && y >= b.y0 && y < b.y1 - 1;
    };
    // Both ends inside: so is every sample between them (a prepared frame's usual case).
    if (!inside(g.fu, g.fv) || !inside(lastU, lastV)) {
        insideInterval(int32_t(g.fu), int32_t(g.fdu), int64_t(b.x0) << 16, int64_t(b.x1 - 1) << 16, count, &first, &end);
        insideInterval(int32_t(g.fv), int32_t(g.fdv), int64_t(b.y0) << 16, int64_t(b.y1 - 1) << 16, count, &first, &end);
        if (first >= end) first = end = count;
    }
    uint32_t u = g.fu, v = g.fv;
    int i = 0;
    for (; i < first; ++i, u += g.fdu, v += g.fdv) out[i] = sampleAt(pixels, stride, b, edge, tint, u, v);
#if HM_SAMPLER_AVX2
    if (span::wideSimdEnabled()) {
        const int done = bilinearInsideAvx2(out, i, end, pixels, stride, u, v, g.fdu, g.fdv, tint);
        u += g.fdu * uint32_t(done - i);
        v += g.fdv * uint32_t(done - i);
        i = done;
    }
#endif
    bilinearInside(out, i, end, pixels, stride, u, v, g.fdu, g.fdv, tint);
    u += g.fdu * uint32_t(end - i);
    v += g.fdv * uint32_t(end - i);
    for (i = end; i < count; ++i, u += g.fdu, v += g.fdv) out[i] = sampleAt(pixels, stride, b, edge, tint, u, v);
}

}  // namespace eng::sample
