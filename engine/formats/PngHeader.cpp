/*
 * Gets a PNG's pixel size from its first 24 bytes; the file function fetches just those and hands
 * them to the memory one.
 */
#include "engine/formats/PngHeader.h"

#include <cstring>

#include "engine/platform/FileUtils.h"

namespace eng {

namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderBytes = 24;  // signature (8), IHDR length (4) and type (4), width (4), height (4)

// Reads big-endian: 00 00 01 2C gives 300.
int be32(const uint8_t* p) {
    const uint32_t v = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    return v > 0x7FFFFFFF ? 0x7FFFFFFF : int(v);
}
}  // namespace

// The null and size tests come first, so the compares stay inside the buffer. On false, width and
// height are left untouched.
bool readPngHeaderSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (!data || size < kHeaderBytes || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    width = be32(data + 16);
    height = be32(data + 20);
    return true;
}

bool readPngFileSize(const std::string& path, int& width, int& height) {
    const Bytes head = FileUtils::getInstance().getFileHead(path, kHeaderBytes);
    return readPngHeaderSize(head.data(), head.size(), width, height);
}

}  // namespace eng
