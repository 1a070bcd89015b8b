#pragma once
// How a drawn pixel combines with the one below: result = src * srcFactor + dst * dstFactor, on
// premultiplied pixels, with the factors of the usual graphics APIs (and their numeric values, so
// blend functions read from particle files map directly).
#include <cstdint>

namespace eng {

enum class BlendFactor : uint32_t {
    ZERO = 0,
    ONE = 1,
    SRC_COLOR = 0x0300,
    ONE_MINUS_SRC_COLOR = 0x0301,
    SRC_ALPHA = 0x0302,
    ONE_MINUS_SRC_ALPHA = 0x0303,
    DST_ALPHA = 0x0304,
    ONE_MINUS_DST_ALPHA = 0x0305,
    DST_COLOR = 0x0306,
    ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Source replaces the destination.
    static const BlendFunc DISABLE;
    // The normal blend of premultiplied pixels, the default of every node.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // The normal blend written for straight-alpha sources.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Light adds up: premultiplied source plus destination, saturating.
    static const BlendFunc ADDITIVE;

    // A factor from its numeric value; unknown values read as `fallback`.
    static BlendFactor factorFromValue(uint32_t value, BlendFactor fallback);
};

inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::ONE, BlendFactor::ONE};

}  // namespace eng
