/*
 * Gives a texture its pixels from an image, a blank size or a file decoded later. Every route that
 * delivers pixels ends in pixelsChanged, which refreshes the flags and the content id. The
 * deferred route stores only a path and size; decodePending completes it when an accessor first
 * needs the pixels.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"

namespace eng {

Texture2D* Texture2D::create() { return createAutoreleased<Texture2D>(); }

bool Texture2D::initWithImage(Image&& image) {
    if (image.isEmpty()) return false;
    pendingFile_.clear();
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
    pendingFile_.clear();
    if (!image_.initWithSize(width, height, 0)) return false;
    pixelsChanged();
    return true;
}

bool Texture2D::initWithDeferredFile(const std::string& fullPath, int width, int height) {
    if (fullPath.empty() || width <= 0 || height <= 0) return false;
    image_ = Image();
    pendingFile_ = fullPath;
    pendingWidth_ = width;
    pendingHeight_ = height;
    return true;
}

void Texture2D::decodePending() {
    // The path is cleared before decoding, so a failed file is not tried again at each access.
    const std::string file = std::move(pendingFile_);
    pendingFile_.clear();
    Image image;
    if (!image.initWithImageFile(file)) {
        logError("Texture2D: \"%s\" could not be decoded at its first use; it draws nothing", file.c_str());
    } else if (image.getWidth() != pendingWidth_ || image.getHeight() != pendingHeight_) {
        logError("Texture2D: \"%s\" changed size since it was listed; it draws nothing", file.c_str());
        image = Image();
    }
    image_ = std::move(image);
    pixelsChanged();
}

void Texture2D::pixelsChanged() {
    static uint64_t lastContentId = 0;
    contentId_ = ++lastContentId;
    const Pixel* p = image_.getPixels();
    const size_t n = size_t(image_.getWidth()) * image_.getHeight();
    // ANDing all pixels keeps the top byte at 0xFF only if every alpha is 255; one alpha of 254
    // clears a bit.
    uint32_t all = 0xFF000000u;
    for (size_t i = 0; i < n; ++i) all &= p[i];
    opaque_ = n > 0 && (all & 0xFF000000u) == 0xFF000000u;
    uniform_ = n > 0;
    for (size_t i = 1; i < n && uniform_; ++i) uniform_ = p[i] == p[0];
}

}  // namespace eng
