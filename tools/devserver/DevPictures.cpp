/*
 * Draws three kinds of picture pixel by pixel into an engine image and returns the encoded PNG
 * bytes as a string. Each drawing function hashes its id or seed to 32 bits, takes one base colour
 * from them and derives its other shades by lightening that colour. No state is kept between
 * calls, so within one run the same arguments give the same picture.
 */
#include "DevPictures.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Image.h"

namespace {

struct Rgb {
    uint32_t r, g, b;
};

// Each channel takes seven bits from its own byte of the seed, so it lies between 60 and 187. That
// leaves room to lighten: adding 60 gives at most 247, still below the clamp at 255.
Rgb hue(uint32_t seed) { return {60 + (seed & 0x7F), 60 + ((seed >> 8) & 0x7F), 60 + ((seed >> 16) & 0x7F)}; }
Rgb lighter(Rgb c, uint32_t by) { return {c.r + by > 255 ? 255 : c.r + by, c.g + by > 255 ? 255 : c.g + by, c.b + by > 255 ? 255 : c.b + by}; }
eng::Pixel opaque(Rgb c) { return eng::packPixel(c.r, c.g, c.b, 255); }

std::string encode(const eng::Image& image) {
    const std::vector<uint8_t> png = image.encodePng();
    return std::string(png.begin(), png.end());
}

// Multiplying moves small neighbouring seeds such as 1, 2 and 3 far apart; used directly they
// would differ only in the low bits that hue() reads for red. The cast keeps the low 32 bits.
uint32_t spread(int seed) { return static_cast<uint32_t>(std::hash<int>{}(seed) * 2654435761u); }

}  // namespace

namespace DevPictures {

std::string avatar(const std::string& id) {
    const Rgb colour = hue(static_cast<uint32_t>(std::hash<std::string>{}(id)));
    const int size = 100;
    eng::Image image;
    image.initWithSize(size, size, opaque(lighter(colour, 60)));
    eng::Pixel* pixels = image.getPixels();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int dx = x - size / 2, dy = y - size / 2;
            if (dx * dx + dy * dy < 40 * 40) pixels[y * size + x] = opaque(colour);
        }
    }
    return encode(image);
}

std::string icon(int seed, int size) {
    const Rgb colour = hue(spread(seed));
    eng::Image image;
    image.initWithSize(size, size, 0);
    eng::Pixel* pixels = image.getPixels();
    const int corner = size / 6, half = size / 2, disc = size / 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rounded corners: outside the corner circles stays transparent.
            const int cx = x < corner ? corner - x : (x >= size - corner ? x - (size - corner - 1) : 0);
            // With size 120 the corner is 20: y = 0 gives 20, y = 19 gives 1, rows 20 to 99 give
            // 0, y = 100 gives 1 and y = 119 gives 20. A pixel is therefore skipped only where
            // both cx and cy are non-zero.
            const int cy = y < corner ? corner - y : (y >= size - corner ? y - (size - corner - 1) : 0);
            if (cx * cx + cy * cy > corner * corner) continue;
            const int dx = x - half, dy = y - half;
            pixels[y * size + x] = dx * dx + dy * dy < disc * disc ? opaque({255, 255, 255}) : opaque(lighter(colour, uint32_t(y * 40 / size)));
        }
    }
    return encode(image);
}

std::string interstitial(int seed, int width, int height) {
    const Rgb colour = hue(spread(seed));
    eng::Image image;
    image.initWithSize(width, height, 0);
    eng::Pixel* pixels = image.getPixels();
    for (int y = 0; y < height; ++y) {
        // Falls from 80 in the top row to 1 in the last of 360 rows, so it never wraps below zero
        // when made unsigned.
        const uint32_t light = uint32_t(80 - y * 80 / height);
        const bool band = (y / 30) % 2 == 0;
        for (int x = 0; x < width; ++x) pixels[y * width + x] = opaque(lighter(colour, band ? light : light / 2));
    }
    return encode(image);
}

}  // namespace DevPictures
