/*
 * Blends, fills and tints runs of premultiplied 32-bit pixels. Where an AVX2 helper exists and
 * kHasAvx2 is set, it handles the whole run and returns count, so the shared index i leaves
 * nothing for the loops after it. Otherwise SSE2 takes blocks of four pixels and a scalar loop
 * takes what remains, or the whole run in builds without SSE2. The forms must round and saturate
 * alike, because which one handles a pixel depends on the processor, the build and the pixel's
 * place in the run. kHasAvx2 is the only state that changes, and it affects speed, not results.
 */
#include "engine/render/SpanKernels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#define HM_SPAN_SSE2 1
#endif

namespace eng::span {
namespace {

// Reference arithmetic that the vector forms must match byte for byte. With source alpha 128,
// source channel 100 and destination channel 200, ia is 127, 200 * 127 / 255 rounds to 100, and
// the result is 200. The clamp matters when a source channel is larger than its alpha, since the
// sum can then pass 255; the vector forms get the same limit from a saturating add.
inline Pixel overScalar(Pixel d, Pixel s) {
    const uint32_t ia = 255 - pixelA(s);
    const uint32_t r = std::min<uint32_t>(255, pixelR(s) + mul255(pixelR(d), ia));
    const uint32_t g = std::min<uint32_t>(255, pixelG(s) + mul255(pixelG(d), ia));
    const uint32_t b = std::min<uint32_t>(255, pixelB(s) + mul255(pixelB(d), ia));
    const uint32_t a = std::min<uint32_t>(255, pixelA(s) + mul255(pixelA(d), ia));
    return packPixel(r, g, b, a);
}

inline Pixel addScalar(Pixel d, Pixel s) {
    return packPixel(std::min<uint32_t>(255, pixelR(d) + pixelR(s)), std::min<uint32_t>(255, pixelG(d) + pixelG(s)),
                     std::min<uint32_t>(255, pixelB(d) + pixelB(s)), std::min<uint32_t>(255, pixelA(d) + pixelA(s)));
}

// The factor for one channel: `c` is the channel index (3 = alpha).
inline uint32_t factor(BlendFactor f, Pixel s, Pixel d, int c) {
    // Channel 0 is the lowest byte and alpha the highest, so the shift is 0, 8, 16 or 24 bits.
    auto ch = [c](Pixel p) { return (p >> (8 * c)) & 0xFF; };
    switch (f) {
        case BlendFactor::ZERO: return 0;
        case BlendFactor::ONE: return 255;
        case BlendFactor::SRC_COLOR: return ch(s);
        case BlendFactor::ONE_MINUS_SRC_COLOR: return 255 - ch(s);
        // The alpha factors ignore c: one value scales all four channels, whereas the colour
        // factors differ from channel to channel.
        case BlendFactor::SRC_ALPHA: return pixelA(s);
        case BlendFactor::ONE_MINUS_SRC_ALPHA: return 255 - pixelA(s);
        case BlendFactor::DST_ALPHA: return pixelA(d);
        case BlendFactor::ONE_MINUS_DST_ALPHA: return 255 - pixelA(d);
        case BlendFactor::DST_COLOR: return ch(d);
        case BlendFactor::ONE_MINUS_DST_COLOR: return 255 - ch(d);
    }
    // Reached only by a value outside the cases above; its term then drops out of the blend.
    return 0;
}

#if HM_SPAN_SSE2
// x / 255 rounded, for 16-bit lanes holding products of two bytes (matches mul255).
// (t + (t >> 8)) >> 8 with t = x + 128 equals (t * 257) >> 16 for every product of two bytes.
inline __m128i div255(__m128i x) {
    // The largest input is 255 * 255 = 65025, and adding 128 gives 65153, so the 16-bit lane
    // cannot overflow. The high multiply has to be the unsigned one, as sums above 32767 would
    // count as negative in the signed form. For 25400, t is 25528, and 25528 * 257 >> 16 gives
    // 100.
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}
// Each pixel's alpha copied into its four 16-bit lanes.
inline __m128i alpha16(__m128i p16) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p16, 0xFF), 0xFF); }
#endif

#if HM_SPAN_SSE2 && defined(__x86_64__)
// The target attribute compiles each function below for AVX2 without enabling it for the whole
// file. They must therefore be called only after kHasAvx2 has been tested.
#define HM_SPAN_AVX2 1
#include <immintrin.h>
// Eight pixels at a time where the processor has AVX2 (checked once at start-up); the same
// arithmetic as the SSE2 and scalar forms, so every path gives the same bytes.
__attribute__((target("avx2"))) inline __m256i div255x(__m256i x) {
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}
__attribute__((target("avx2"))) inline __m256i alpha16x(__m256i p16) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p16, 0xFF), 0xFF);
}

// The lanes of a last, partial block of n < 8 pixels: loaded and stored masked, so rows of any
// width stay in the wide loop (a row of 90 pixels would leave 2 to the narrow ones).
__attribute__((target("avx2"))) inline __m256i tailMask(int n) {
    // A lane is all ones where n is greater than its index: n = 3 selects lanes 0, 1 and 2. The
    // masked load and store look at each lane's top bit.
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}
// Unselected lanes come back as zero and their memory is not accessed, so a row may end right at
// the edge of its buffer.
__attribute__((target("avx2"))) inline __m256i loadTail(const Pixel* p, __m256i mask) {
    return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), mask);
}
// Unselected lanes keep what is in memory, so pixels after the end of the run are not changed.
__attribute__((target("avx2"))) inline void storeTail(Pixel* p, __m256i mask, __m256i v) {
    _mm256_maskstore_epi32(reinterpret_cast<int*>(p), mask, v);
}

// s + d (1 - s.a), eight pixels.
__attribute__((target("avx2"))) inline __m256i overBlock(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    // 255 - alpha in each pixel's four bytes, then widened.
    const __m256i alphas = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                                            7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    // Flipping every bit of a byte is the same as 255 minus it: 128 becomes 127.
    const __m256i ia = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphas), _mm256_set1_epi8(-1));
    // The unpacks work within each 128-bit half, so the low part holds pixels 0, 1, 4 and 5 and
    // the high part 2, 3, 6 and 7. The pack at the end also works by halves and puts them back in
    // order; a pack that crossed halves would shuffle the pixels.
    const __m256i ialo = _mm256_unpacklo_epi8(ia, zero);
    const __m256i iahi = _mm256_unpackhi_epi8(ia, zero);
    const __m256i dlo = div255x(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ialo));
    const __m256i dhi = div255x(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), iahi));
    // The saturating add stands in for the min with 255 in overScalar.
    return _mm256_adds_epu8(_mm256_packus_epi16(dlo, dhi), s);
}

// s x m per channel, eight pixels; m is the colour's four channels, twice, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i modulateBlock(__m256i s, __m256i m) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = div255x(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), m));
    const __m256i hi = div255x(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), m));
    // Each lane is already at most 255 after the division, so the pack only narrows and never
    // clamps.
    return _mm256_packus_epi16(lo, hi);
}

// Both shortcuts store what overBlock would have produced: a zero source leaves the destination as
// it is, and a fully opaque one replaces it. They save the arithmetic, and the first also saves
// the write.
__attribute__((target("avx2"))) int blendOverAvx2(Pixel* dst, const Pixel* src, int count) {
    const __m256i alphaMask = _mm256_set1_epi32(int(0xFF000000u));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // True only when all 256 bits are zero. A pixel with alpha 0 but a non-zero colour must
        // not be skipped, because it still adds its colour to the destination.
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i sa = _mm256_and_si256(s, alphaMask);
        // The mask has one bit per byte, so -1 means that all eight alphas are 255. A single lower
        // alpha sends the whole block through the blend.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), overBlock(s, d));
    }
    if (i < count) {
        const __m256i mask = tailMask(count - i);
        const __m256i s = loadTail(src + i, mask);
        // No opaque test here: the unselected lanes load as zero, so it could never succeed.
        // overBlock gives the same bytes for opaque pixels anyway.
        if (!_mm256_testz_si256(s, s)) storeTail(dst + i, mask, overBlock(s, loadTail(dst + i, mask)));
    }
    return count;
}

// Has no shortcuts of its own, since fillOver deals with a zero or opaque colour before calling
// it.
__attribute__((target("avx2"))) int fillOverAvx2(Pixel* dst, int count, Pixel color) {
    const __m256i c = _mm256_set1_epi32(int(color));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), overBlock(c, d));
    }
    if (i < count) {
        const __m256i mask = tailMask(count - i);
        storeTail(dst + i, mask, overBlock(c, loadTail(dst + i, mask)));
    }
    return count;
}

__attribute__((target("avx2"))) int modulateAvx2(Pixel* out, const Pixel* src, int count, Pixel color) {
    // Widens the colour once for the whole run: each 128-bit half holds its four channels twice,
    // lining up with the two pixels that each unpack yields there.
    const __m256i m = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256());
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), modulateBlock(s, m));
    }
    if (i < count) {
        const __m256i mask = tailMask(count - i);
        storeTail(out + i, mask, modulateBlock(loadTail(src + i, mask), m));
    }
    return count;
}

// Tinting comes before the blend because the destination must be scaled by the tinted alpha. An
// opaque pixel under a colour with alpha 128 ends with alpha 128, so 127/255 of the destination
// remains.
__attribute__((target("avx2"))) int blendOverModulatedAvx2(Pixel* dst, const Pixel* src, int count, Pixel color) {
    const __m256i m = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256());
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // Testing the untinted source is enough, as zero times any colour is still zero.
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), overBlock(modulateBlock(s, m), d));
    }
    if (i < count) {
        const __m256i mask = tailMask(count - i);
        const __m256i s = loadTail(src + i, mask);
        if (!_mm256_testz_si256(s, s))
            storeTail(dst + i, mask, overBlock(modulateBlock(s, m), loadTail(dst + i, mask)));
    }
    return count;
}

__attribute__((target("avx2"))) void fillAvx2(Pixel* dst, int count, Pixel color) {
    const __m256i c = _mm256_set1_epi32(int(color));
    int i = 0;
    // Four stores a turn for long runs, then blocks of eight, then single pixels: 45 pixels are
    // written as 32, 8 and 5.
    for (; i + 32 <= count; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 16), c);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 24), c);
    }
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), c);
    for (; i < count; ++i) dst[i] = color;
}

// __builtin_cpu_init must come first, as it fills in the data that __builtin_cpu_supports reads,
// and this runs during static initialisation.
const bool kCpuHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
// Must stay below kCpuHasAvx2, because variables in one source file are initialised in order.
// Before that it is zero, so a span drawn by an earlier static initialiser takes the narrower
// loops and gets the same bytes.
bool kHasAvx2 = kCpuHasAvx2;
#endif

}  // namespace

bool setWideSimdEnabled(bool enabled) {
#if HM_SPAN_AVX2
    const bool was = kHasAvx2;
    // Asking for wide loops on a processor without AVX2 leaves them off, so no caller can cause an
    // illegal instruction this way.
    kHasAvx2 = enabled && kCpuHasAvx2;
    return was;
#else
    (void)enabled;
    // Nothing to switch in such a build, so the previous setting is reported as off.
    return false;
#endif
}

bool wideSimdEnabled() {
#if HM_SPAN_AVX2
    return kHasAvx2;
#else
    return false;
#endif
}

void blendOver(Pixel* dst, const Pixel* src, int count) {
    int i = 0;
#if HM_SPAN_AVX2
    if (kHasAvx2) i = blendOverAvx2(dst, src, count);
#endif
#if HM_SPAN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i alphaMask = _mm_set1_epi32(int(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;  // transparent: nothing to do
        const __m128i sa = _mm_and_si128(s, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaMask)) == 0xFFFF) {  // opaque: a copy
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // The low half widens pixels 0 and 1, the high half pixels 2 and 3. Each pixel's inverse
        // alpha fills its four lanes so that one multiply scales all its channels.
        const __m128i ialo = _mm_sub_epi16(c255, alpha16(_mm_unpacklo_epi8(s, zero)));
        const __m128i iahi = _mm_sub_epi16(c255, alpha16(_mm_unpackhi_epi8(s, zero)));
        const __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ialo));
        const __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iahi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), s));
    }
#endif
    for (; i < count; ++i) {
        const Pixel s = src[i];
        if (s == 0) continue;
        // The copy is a shortcut: with alpha 255 the destination's share is zero and overScalar
        // would return s as well.
        dst[i] = pixelA(s) == 255 ? s : overScalar(dst[i], s);
    }
}

void blendAdd(Pixel* dst, const Pixel* src, int count) {
    int i = 0;
#if HM_SPAN_SSE2
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Alpha is added and saturated like the colours: 200 + 100 is stored as 255 and does not
        // carry into the next byte.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, s));
    }
#endif
    for (; i < count; ++i) dst[i] = addScalar(dst[i], src[i]);
}

void blendGeneric(Pixel* dst, const Pixel* src, int count, BlendFunc blend) {
    // These three pairs have quicker routines; other pairs go through the per-channel loop below.
    if (blend == BlendFunc::ALPHA_PREMULTIPLIED) { blendOver(dst, src, count); return; }
    if (blend == BlendFunc::ADDITIVE) { blendAdd(dst, src, count); return; }
    // memcpy requires that the two runs do not overlap, and count must not be negative, since the
    // cast to size_t would turn it into a huge length.
    if (blend == BlendFunc::DISABLE) { std::memcpy(dst, src, sizeof(Pixel) * size_t(count)); return; }
    for (int i = 0; i < count; ++i) {
        // Both pixels are copied first, so every channel's factors see the old destination,
        // including its alpha, until the finished pixel is stored.
        const Pixel s = src[i], d = dst[i];
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            const uint32_t sc = (s >> (8 * c)) & 0xFF, dc = (d >> (8 * c)) & 0xFF;
            // Each product is rounded on its own before the sum is clamped. With DST_COLOR and
            // ZERO, a source of 200 over 128 gives 200 * 128 / 255, rounded to 100, plus 0.
            const uint32_t v = mul255(sc, factor(blend.src, s, d, c)) + mul255(dc, factor(blend.dst, s, d, c));
            out |= std::min<uint32_t>(255, v) << (8 * c);
        }
        dst[i] = out;
    }
}

void fill(Pixel* dst, int count, Pixel color) {
#if HM_SPAN_AVX2
    // Runs shorter than 16 pixels, or any run with the wide loops off, go to std::fill, which
    // writes the same pixels.
    if (kHasAvx2 && count >= 16) {
        fillAvx2(dst, count, color);
        return;
    }
#endif
    std::fill(dst, dst + count, color);
}

void fillOver(Pixel* dst, int count, Pixel color) {
    // Tests the whole pixel, not just its alpha: a colour with alpha 0 and non-zero channels still
    // brightens the destination.
    if (color == 0) return;
    if (pixelA(color) == 255) { fill(dst, count, color); return; }
    int i = 0;
#if HM_SPAN_AVX2
    if (kHasAvx2) i = fillOverAvx2(dst, count, color);
#endif
#if HM_SPAN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c = _mm_set1_epi32(int(color));
    // One colour means one inverse alpha for the run, so it is worked out once, outside the loop.
    const __m128i ia = _mm_set1_epi16(short(255 - pixelA(color)));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(_mm_packus_epi16(lo, hi), c));
    }
#endif
    for (; i < count; ++i) dst[i] = overScalar(dst[i], color);
}

void fillAdd(Pixel* dst, int count, Pixel color) {
    int i = 0;
#if HM_SPAN_SSE2
    const __m128i c = _mm_set1_epi32(int(color));
    for (; i + 4 <= count; i += 4) {
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Saturates per byte, matching the clamps in addScalar that finish the run.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_adds_epu8(d, c));
    }
#endif
    for (; i < count; ++i) dst[i] = addScalar(dst[i], color);
}

// Each position is read before the same position is written, so out may be the same pointer as
// src.
void modulate(Pixel* out, const Pixel* src, int count, Pixel color) {
    int i = 0;
#if HM_SPAN_AVX2
    if (kHasAvx2) i = modulateAvx2(out, src, count, color);
#endif
#if HM_SPAN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
        const __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) out[i] = modulatePixel(src[i], color);
}

void blendOverModulatedRows(Pixel* dst, int dstStride, const Pixel* src, int srcStride, int rows, int count,
                            Pixel color) {
#if HM_SPAN_AVX2
    if (kHasAvx2) {
        // A white, opaque tint changes nothing, as x * 255 / 255 is x. The plain blend then gives
        // the same bytes and can copy opaque blocks. Testing the colour and kHasAvx2 here does it
        // once per call instead of once per row.
        if (color == 0xFFFFFFFFu) {
            for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) blendOverAvx2(dst, src, count);
        } else {
            for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) blendOverModulatedAvx2(dst, src, count, color);
        }
        return;
    }
#endif
    // The strides may be larger than count; the pixels between the end of one run and the start of
    // the next are not touched.
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) blendOverModulated(dst, src, count, color);
}

void blendOverModulated(Pixel* dst, const Pixel* src, int count, Pixel color) {
    if (color == 0xFFFFFFFFu) {
        blendOver(dst, src, count);
        return;
    }
    int i = 0;
#if HM_SPAN_AVX2
    if (kHasAvx2) i = blendOverModulatedAvx2(dst, src, count, color);
#endif
#if HM_SPAN_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i c255 = _mm_set1_epi16(255);
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        const __m128i slo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), m));
        const __m128i shi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), m));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // The inverse alpha comes from slo, the tinted source, not from s; using s would remove
        // too much of the destination under a translucent tint.
        const __m128i dlo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c255, alpha16(slo))));
        const __m128i dhi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c255, alpha16(shi))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_adds_epu8(_mm_packus_epi16(dlo, dhi), _mm_packus_epi16(slo, shi)));
    }
#endif
    for (; i < count; ++i) {
        const Pixel s = modulatePixel(src[i], color);
        // Tests the tinted pixel, which can round down to zero when the source was not: a channel
        // of 1 times 100 gives 0. The vector loops test the source instead, but adding a zero
        // pixel changes nothing, so the results agree.
        if (s == 0) continue;
        dst[i] = pixelA(s) == 255 ? s : overScalar(dst[i], s);
    }
}

}  // namespace eng::span
