#pragma once
// Small render targets and textures for pixel tests.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

namespace hmtest {

// A texture from premultiplied pixels, rows top first. The caller holds the returned reference.
inline eng::RefPtr<eng::Texture2D> makeTexture(int width, int height, std::initializer_list<eng::Pixel> pixels) {
    eng::Image image;
    std::vector<eng::Pixel> data(pixels);
    data.resize(size_t(width) * height, data.empty() ? 0 : data.back());
    image.initWithPixels(data.data(), width, height);
    auto* texture = new eng::Texture2D();
    texture->initWithImage(std::move(image));
    eng::RefPtr<eng::Texture2D> held(texture);
    texture->release();
    return held;
}

// A target whose world units are its pixels: world (x, y) with y up lands on pixel (x, h - y).
struct Canvas {
    eng::Image image;
    eng::Renderer renderer;

    Canvas(int width, int height, eng::Pixel background = 0) {
        image.initWithSize(width, height, background);
        renderer.beginFrame(image.surface(), eng::Viewport::worldToPixel(eng::Rect(0, 0, float(width), float(height)),
                                                                          width, height));
    }
    // Pixel (x, y) counted from the top-left, as stored.
    eng::Pixel at(int x, int y) const { return image.pixelAt(x, y); }
    // Every pixel as a string of characters, one row per line, through `name` (for readable failures).
    template <typename F>
    std::string map(F name) const {
        std::string out;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) out += name(at(x, y));
            out += '\n';
        }
        return out;
    }
};

inline eng::AffineTransform translate(float x, float y) { return {1, 0, 0, 1, x, y}; }

}  // namespace hmtest
