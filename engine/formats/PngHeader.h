#pragma once
// The size a PNG file declares in its header, read without decoding it (the TMX reader needs a
// tileset picture's size when the map leaves it out).
#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

// Width and height from the signature and the IHDR chunk (the first 24 bytes); false when the
// bytes are no PNG header. Sizes beyond INT_MAX read as INT_MAX.
bool readPngHeaderSize(const uint8_t* data, size_t size, int& width, int& height);

// The same for a file, found through the engine's file lookup; false when it is missing,
// unreadable or no PNG.
bool readPngFileSize(const std::string& path, int& width, int& height);

}  // namespace eng
