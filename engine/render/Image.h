#pragma once
// Decoded pictures in memory (RGBA8, premultiplied at load) with PNG reading and writing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Pixel.h"
#include "engine/render/Surface.h"

namespace eng {

// An RGBA8 premultiplied picture, rows top to bottom. Loading never throws and never crashes on a
// bad file: it logs one line and leaves the image empty.
class Image {
public:
    // Pictures wider or taller than this are refused before any pixel is decoded.
    static constexpr int kMaxDimension = 4096;
    // Bound on the decoded pixels (4096 x 4096 x 4 bytes).
    static constexpr size_t kMaxPixelBytes = size_t(kMaxDimension) * kMaxDimension * 4;
    // Bound on the encoded file read from disk.
    static constexpr size_t kMaxFileBytes = 32u * 1024 * 1024;

    Image() = default;

    // A packaged name (through the search paths) or a full path.
    bool initWithImageFile(const std::string& path);
    // PNG bytes; `sourceName` only names the data in log lines.
    bool initWithImageData(const uint8_t* data, size_t size, const std::string& sourceName = "<memory>");
    // A blank picture filled with one premultiplied pixel; false (and empty) beyond the limits.
    bool initWithSize(int width, int height, Pixel fill = 0);
    // Copies premultiplied pixels (rows of `width`, top first).
    bool initWithPixels(const Pixel* pixels, int width, int height);

    // Writes a PNG (straight alpha, as the format wants) through a temporary file renamed over the
    // target. False, with a log line, when the image is empty or the file cannot be written.
    bool saveToFile(const std::string& fullPath) const;
    // The PNG bytes of the picture; empty when the image is empty.
    std::vector<uint8_t> encodePng() const;

    // Reads only the PNG signature and header; false when it is no PNG.
    static bool readPngSize(const uint8_t* data, size_t size, int* width, int* height);

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const Pixel* getPixels() const { return pixels_.data(); }
    Pixel* getPixels() { return pixels_.data(); }
    Pixel pixelAt(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    // A surface over the pixels (for drawing into the image).
    Surface surface() { return {pixels_.data(), width_, height_, width_}; }
    void clear();

private:
    std::vector<Pixel> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace eng
