#pragma once
// A view of pixels to draw into: the screen's framebuffer, an image or a render texture's pixels.
// Rows run top to bottom (y down); `stride` is in pixels.
#include "engine/render/Pixel.h"

namespace eng {

struct Surface {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
    Pixel* row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

}  // namespace eng
