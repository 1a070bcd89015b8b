#pragma once
// Pixels of every surface and texture: RGBA8 premultiplied, one uint32_t each, bytes R, G, B, A in
// memory order (red in the low byte on little-endian machines).
#include <cstdint>

#include "engine/base/Color.h"

namespace eng {

using Pixel = uint32_t;

constexpr Pixel packPixel(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
constexpr uint32_t pixelR(Pixel p) { return p & 0xFF; }
constexpr uint32_t pixelG(Pixel p) { return (p >> 8) & 0xFF; }
constexpr uint32_t pixelB(Pixel p) { return (p >> 16) & 0xFF; }
constexpr uint32_t pixelA(Pixel p) { return p >> 24; }

// x * y / 255 rounded, exact for x, y in 0..255.
constexpr uint32_t mul255(uint32_t x, uint32_t y) {
    const uint32_t t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// A straight (not premultiplied) colour to a premultiplied pixel.
constexpr Pixel premultiply(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return packPixel(mul255(r, a), mul255(g, a), mul255(b, a), a);
}
constexpr Pixel premultiply(Color4B c) { return premultiply(c.r, c.g, c.b, c.a); }

// The straight colour of a premultiplied pixel (rounded; transparent pixels give zero).
constexpr Color4B unpremultiply(Pixel p) {
    const uint32_t a = pixelA(p);
    if (a == 0) return {0, 0, 0, 0};
    if (a == 255) return {uint8_t(pixelR(p)), uint8_t(pixelG(p)), uint8_t(pixelB(p)), 255};
    auto un = [a](uint32_t c) { const uint32_t v = (c * 255 + a / 2) / a; return uint8_t(v > 255 ? 255 : v); };
    return {un(pixelR(p)), un(pixelG(p)), un(pixelB(p)), uint8_t(a)};
}

// Every channel of a premultiplied pixel times the matching channel of `m` (also premultiplied).
constexpr Pixel modulatePixel(Pixel p, Pixel m) {
    return packPixel(mul255(pixelR(p), pixelR(m)), mul255(pixelG(p), pixelG(m)), mul255(pixelB(p), pixelB(m)),
                     mul255(pixelA(p), pixelA(m)));
}

}  // namespace eng
