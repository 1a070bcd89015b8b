/*
 * Turns a raw blend number into a BlendFactor, casting only the listed values so that no result
 * lies outside the enum.
 */
#include "engine/render/BlendFunc.h"

namespace eng {

BlendFactor BlendFunc::factorFromValue(uint32_t value, BlendFactor fallback) {
    switch (value) {
        case 0: return BlendFactor::ZERO;
        case 1: return BlendFactor::ONE;
        case 0x0300: case 0x0301: case 0x0302: case 0x0303: case 0x0304:
        case 0x0305: case 0x0306: case 0x0307:
            return static_cast<BlendFactor>(value);
        default: return fallback;
    }
}

}  // namespace eng
