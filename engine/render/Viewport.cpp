/*
 * Builds the scale, y flip and offset that take world points to pixels, and inverts that same
 * matrix for the way back.
 */
#include "engine/render/Viewport.h"

namespace eng {

AffineTransform Viewport::worldToPixel(const Rect& visible, int pixelWidth, int pixelHeight) {
    // An empty or negative width gets scale 1, avoiding a division by zero.
    const float sx = visible.size.width > 0 ? float(pixelWidth) / visible.size.width : 1.0f;
    const float sy = visible.size.height > 0 ? float(pixelHeight) / visible.size.height : 1.0f;
    // x' = (x - left) * sx; y' = (top - y) * sy
    return {sx, 0, 0, -sy, -visible.origin.x * sx, visible.getMaxY() * sy};
}

Vec2 Viewport::pixelToWorld(const Vec2& pixel, const Rect& visible, int pixelWidth, int pixelHeight) {
    return worldToPixel(visible, pixelWidth, pixelHeight).inverse().apply(pixel);
}

}  // namespace eng
