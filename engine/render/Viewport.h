#pragma once
// The one conversion between world coordinates (design units, y up, origin bottom-left) and the
// pixels of a surface (y down, origin top-left). Pixel (x, y) covers [x, x + 1) x [y, y + 1); its
// centre is (x + 0.5, y + 0.5).
#include "engine/base/Geometry.h"

namespace eng {

class Viewport {
public:
    // Maps the world rectangle `visibleWorld` onto a surface of pixelWidth x pixelHeight pixels.
    static AffineTransform worldToPixel(const Rect& visibleWorld, int pixelWidth, int pixelHeight);
    // The inverse: a pixel position (window or framebuffer) to the world point under it.
    static Vec2 pixelToWorld(const Vec2& pixel, const Rect& visibleWorld, int pixelWidth, int pixelHeight);
};

}  // namespace eng
