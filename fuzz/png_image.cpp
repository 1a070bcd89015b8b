// PNG decoding of arbitrary bytes: never a crash, bounded memory; a picture that decodes survives
// an encode/decode round trip unchanged and can be drawn.
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    eng::Image image;
    if (!image.initWithImageData(data, size, "fuzz")) {
        if (!image.isEmpty()) std::abort();
        return 0;
    }
    if (image.getWidth() > eng::Image::kMaxDimension || image.getHeight() > eng::Image::kMaxDimension) std::abort();
    // Keep the slow part for small pictures only.
    if (size_t(image.getWidth()) * image.getHeight() > 256 * 256) return 0;
    const std::vector<uint8_t> png = image.encodePng();
    eng::Image back;
    if (!back.initWithImageData(png.data(), png.size(), "round trip")) std::abort();
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (back.pixelAt(x, y) != image.pixelAt(x, y)) std::abort();

    auto* texture = new eng::Texture2D();
    texture->initWithImage(std::move(back));
    eng::Image target;
    target.initWithSize(16, 16);
    eng::Renderer renderer;
    renderer.beginFrame(target.surface(), eng::Viewport::worldToPixel(eng::Rect(0, 0, 16, 16), 16, 16));
    eng::QuadCommand quad;
    quad.texture = texture;
    quad.toWorld = eng::AffineTransform{0.7f, 0.3f, -0.3f, 0.7f, 8, 2};
    renderer.drawQuad(quad);
    texture->release();
    return 0;
}
