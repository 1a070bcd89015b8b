/*
 * Packs text as base64 over a zlib stream and unpacks it by the same two steps in reverse. The
 * engine's zlib functions report failure through a return value and an error record; deflate and
 * inflate turn these into exceptions, which pass unchanged through compress and deCompress.
 */
#include "src/support/CompressedText.h"

#include <stdexcept>

#include "engine/formats/Base64.h"
#include "engine/formats/Deflate.h"
#include "engine/formats/Inflate.h"

namespace {

constexpr int kBestCompression = 9;  // zlib's Z_BEST_COMPRESSION

// For the step "decompression", code -3 and message "incorrect data check" this gives "Exception
// during zlib decompression: (-3) incorrect data check".
std::string zlibFailure(const char* step, const eng::ZlibError& error) {
    return std::string("Exception during zlib ") + step + ": (" + std::to_string(error.zlibCode) + ") " +
           error.zlibMessage;
}

}  // namespace

std::string CompressedText::compress(std::string_view text) {
    return eng::encodeBase64(deflate(text, kBestCompression));
}

std::string CompressedText::deCompress(std::string_view text) {
    std::string bytes;
    // Text that decodes to no bytes ends as "", because inflate returns early on empty input.
    eng::decodeBase64(text, bytes, eng::Base64Mode::Lenient);
    return inflate(bytes);
}

std::string CompressedText::deflate(std::string_view text, int level) {
    std::string out;
    eng::ZlibError error;
    if (eng::deflateZlib(text, level, out, error)) return out;
    if (error.kind == eng::ZlibError::Start) throw std::runtime_error("deflateInit failed while compressing.");
    throw std::runtime_error(zlibFailure("compression", error));
}

std::string CompressedText::inflate(std::string_view stream, size_t maxBytes) {
    // Zero bytes are not a valid zlib stream, so without this an empty stored value would throw.
    if (stream.empty()) return {};
    std::string out;
    eng::ZlibError error;
    if (eng::inflateBounded(stream, eng::Compression::Zlib, maxBytes, out, error)) return out;
    switch (error.kind) {
        case eng::ZlibError::Start: throw std::runtime_error("inflateInit failed while decompressing.");
        // Has its own text because the limit comes from the caller, not from zlib; by default it
        // names 4194304 bytes.
        case eng::ZlibError::TooLarge:
            throw std::runtime_error("Exception during zlib decompression: output larger than " +
                                     std::to_string(maxBytes) + " bytes");
        default: throw std::runtime_error(zlibFailure("decompression", error));
    }
}
