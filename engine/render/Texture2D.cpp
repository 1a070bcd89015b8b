#include "engine/render/Texture2D.h"

namespace eng {

Texture2D* Texture2D::create() { return createAutoreleased<Texture2D>(); }

bool Texture2D::initWithImage(Image&& image) {
    if (image.isEmpty()) return false;
    image_ = std::move(image);
    image = Image();
    pixelsChanged();
    return true;
}

bool Texture2D::initWithImage(const Image& image) {
    Image copy = image;
    return initWithImage(std::move(copy));
}

bool Texture2D::initWithSize(int width, int height) {
    if (!image_.initWithSize(width, height, 0)) return false;
    pixelsChanged();
    return true;
}

void Texture2D::pixelsChanged() {
    const Pixel* p = image_.getPixels();
    const size_t n = size_t(image_.getWidth()) * image_.getHeight();
    uint32_t all = 0xFF000000u;
    for (size_t i = 0; i < n; ++i) all &= p[i];
    opaque_ = n > 0 && (all & 0xFF000000u) == 0xFF000000u;
    uniform_ = n > 0;
    for (size_t i = 1; i < n && uniform_; ++i) uniform_ = p[i] == p[0];
}

}  // namespace eng
