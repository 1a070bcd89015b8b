#pragma once
// The zlib step of the compressed text form: RFC 1950 streams made and read in 32768-byte steps.
#include <cstddef>
#include <string>
#include <string_view>

// Deflates and inflates texts held in std::string. Errors are thrown as std::runtime_error.
class ZlibText {
public:
    // The largest text inflate() produces. Saved numbers and friend lists are far smaller; the
    // cap keeps a hostile stored value (a small stream that expands to gigabytes) from exhausting
    // memory.
    static constexpr size_t kMaxInflatedBytes = 4u << 20;

    // A zlib stream of the bytes at the given level (0 to 9, or -1 for zlib's default).
    static std::string deflate(std::string_view text, int level);
    // The bytes of a zlib stream; "" gives "". Throws on a bad or truncated stream, and when the
    // result would exceed maxBytes. Bytes after the end of the stream are ignored.
    static std::string inflate(std::string_view stream, size_t maxBytes = kMaxInflatedBytes);
};
