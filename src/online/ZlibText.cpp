#include "src/online/ZlibText.h"

#include <zlib.h>

#include <stdexcept>

namespace {

constexpr size_t kStep = 32768;

std::string zlibError(const char* prefix, int code, const z_stream& zs) {
    // zlib leaves msg null for some codes (a truncated stream gives Z_BUF_ERROR without one).
    return std::string(prefix) + std::to_string(code) + ") " + (zs.msg ? zs.msg : "");
}

}  // namespace

std::string ZlibText::deflate(std::string_view text, int level) {
    // One deflate state per thread and level, reset between texts: a fresh state costs about
    // 256 kB of allocation and page faults, more than compressing a saved number. A reset stream
    // writes the same bytes as a new one.
    struct Deflater {
        z_stream zs{};
        int level = 0;
        bool ready = false;
        ~Deflater() {
            if (ready) deflateEnd(&zs);
        }
    };
    thread_local Deflater cached;
    if (cached.ready && cached.level == level) {
        deflateReset(&cached.zs);
    } else {
        if (cached.ready) deflateEnd(&cached.zs);
        cached.zs = z_stream{};
        cached.ready = deflateInit(&cached.zs, level) == Z_OK;
        if (!cached.ready) throw std::runtime_error("deflateInit failed while compressing.");
        cached.level = level;
    }
    z_stream& zs = cached.zs;

    // zlib's interface is not const-correct; it never writes through next_in.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    zs.avail_in = static_cast<uInt>(text.size());

    std::string out;
    char buffer[kStep];
    int ret;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof(buffer);
        ret = ::deflate(&zs, Z_FINISH);
        out.append(buffer, sizeof(buffer) - zs.avail_out);
    } while (ret == Z_OK);

    if (ret != Z_STREAM_END) {
        const std::string error = zlibError("Exception during zlib compression: (", ret, zs);
        deflateEnd(&zs);
        cached.ready = false;
        throw std::runtime_error(error);
    }
    return out;
}

std::string ZlibText::inflate(std::string_view stream, size_t maxBytes) {
    if (stream.empty()) return {};

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw std::runtime_error("inflateInit failed while decompressing.");

    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());

    std::string out;
    char buffer[kStep];
    int ret;
    do {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof(buffer);
        ret = ::inflate(&zs, Z_NO_FLUSH);
        const size_t produced = sizeof(buffer) - zs.avail_out;
        if (out.size() + produced > maxBytes) {
            inflateEnd(&zs);
            throw std::runtime_error("Exception during zlib decompression: output larger than " +
                                     std::to_string(maxBytes) + " bytes");
        }
        out.append(buffer, produced);
    } while (ret == Z_OK);

    const std::string error = ret == Z_STREAM_END ? "" : zlibError("Exception during zlib decompression: (", ret, zs);
    inflateEnd(&zs);
    if (!error.empty()) throw std::runtime_error(error);
    return out;
}
