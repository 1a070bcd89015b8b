#include "src/online/KivUtils.h"

#include <zlib.h>

#include "src/online/Base64.h"
#include "src/online/ZlibText.h"

std::string KivUtils::compress(const std::string& text) {
    return base64_compress_string(zLib_compress_string(text, Z_BEST_COMPRESSION));
}

std::string KivUtils::deCompress(const std::string& text) {
    return zLib_decompress_string(base64_decompress_string(text));
}

std::string KivUtils::zLib_compress_string(const std::string& text, int level) {
    return ZlibText::deflate(text, level);
}

std::string KivUtils::zLib_decompress_string(const std::string& text) {
    return ZlibText::inflate(text);
}

std::string KivUtils::base64_compress_string(const std::string& bytes) {
    return Base64::encode(bytes);
}

std::string KivUtils::base64_decompress_string(const std::string& text) {
    return Base64::decode(text);
}
