#pragma once
// Platform utilities of the game. So far: the compressed text form in which saved numbers, the
// stored account id and the friend lists are kept (base64 of a zlib stream at level 9).
#include <string>

class KivUtils {
public:
    // Base64 of the level-9 zlib stream of the text ("abc" gives "eNpLTEoGAAJNASc=").
    static std::string compress(const std::string& text);
    // The text back from its compressed form; "" gives "". Throws std::runtime_error when the
    // bytes do not inflate (callers catch and fall back to their default).
    static std::string deCompress(const std::string& text);

    // The zlib step: deflate at `level`, in 32768-byte steps. Throws std::runtime_error.
    static std::string zLib_compress_string(const std::string& text, int level);
    // The zlib step back, in 32768-byte steps and bounded (ZlibText::kMaxInflatedBytes); "" gives
    // "". Throws std::runtime_error.
    static std::string zLib_decompress_string(const std::string& text);
    // Base64 text of the bytes, any length.
    static std::string base64_compress_string(const std::string& bytes);
    // Bytes of a base64 text, decoded up to the first "=" or foreign character; "" gives "".
    static std::string base64_decompress_string(const std::string& text);
};
