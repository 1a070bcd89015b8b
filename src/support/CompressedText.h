#pragma once
// The compressed text form in which saved numbers, the stored account id and the friend lists are
// kept: the padded base64 of the text's zlib stream at level 9. Errors are thrown as
// std::runtime_error with the texts the callers log; every caller catches and falls back.
#include <cstddef>
#include <string>
#include <string_view>

class CompressedText {
public:
    // The largest text inflate() produces. Saved numbers and friend lists are far smaller; the
    // cap keeps a hostile stored value (a small stream that expands to gigabytes) from exhausting
    // memory.
    static constexpr size_t kMaxInflatedBytes = 4u << 20;

    // Base64 of the level-9 zlib stream of the text ("abc" gives "eNpLTEoGAAJNASc=").
    static std::string compress(std::string_view text);
    // The text back; "" gives "". Base64 is read leniently (up to the first "=" or foreign
    // character); throws when the bytes do not inflate.
    static std::string deCompress(std::string_view text);

    // The zlib step: a stream of the bytes at `level` (0 to 9, or -1 for zlib's default).
    static std::string deflate(std::string_view text, int level);
    // The zlib step back; "" gives "". Throws on a bad or truncated stream, and when the result
    // would exceed maxBytes. Bytes after the end of the stream are ignored.
    static std::string inflate(std::string_view stream, size_t maxBytes = kMaxInflatedBytes);
};
