/*
 * Gives the text coding steps their names in KivUtils and forwards them: the zlib and combined
 * forms to CompressedText, the base64 forms to the engine. These functions keep no state, and
 * errors thrown below pass through to the caller.
 */
#include "src/online/KivUtils.h"

#include "engine/formats/Base64.h"
#include "src/support/CompressedText.h"

// The compressed text form itself lives in support, below saved data; these are its names here.
std::string KivUtils::compress(const std::string& text) { return CompressedText::compress(text); }

std::string KivUtils::deCompress(const std::string& text) { return CompressedText::deCompress(text); }

std::string KivUtils::zLib_compress_string(const std::string& text, int level) {
    return CompressedText::deflate(text, level);
}

std::string KivUtils::zLib_decompress_string(const std::string& text) { return CompressedText::inflate(text); }

std::string KivUtils::base64_compress_string(const std::string& bytes) { return eng::encodeBase64(bytes); }

std::string KivUtils::base64_decompress_string(const std::string& text) {
    std::string bytes;
    // Lenient mode keeps what was decoded before the first foreign character: "YWJj*ZGVm" gives
    // "abc".
    eng::decodeBase64(text, bytes, eng::Base64Mode::Lenient);
    return bytes;
}
