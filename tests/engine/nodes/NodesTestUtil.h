#pragma once
// Shared by the label, draw-node, nine-slice, streak, particle and tiled-map tests: named colours
// for readable pixel maps.
#include "engine/render/Pixel.h"

namespace nodestest {

constexpr eng::Pixel R = eng::packPixel(255, 0, 0, 255);
constexpr eng::Pixel G = eng::packPixel(0, 255, 0, 255);
constexpr eng::Pixel B = eng::packPixel(0, 0, 255, 255);
constexpr eng::Pixel W = eng::packPixel(255, 255, 255, 255);

inline char colorName(eng::Pixel p) {
    return p == 0 ? '.' : p == R ? 'R' : p == G ? 'G' : p == B ? 'B' : p == W ? 'W' : '?';
}

// '#' for any covered pixel, '.' for none.
inline char coverage(eng::Pixel p) { return eng::pixelA(p) ? '#' : '.'; }

}  // namespace nodestest
