#include "engine/formats/Deflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace eng {

bool deflateZlib(std::string_view bytes, int level, std::string& out, ZlibError& error) {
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
    error = ZlibError();
    out.clear();
    if (cached.ready && cached.level == level) {
        deflateReset(&cached.zs);
    } else {
        if (cached.ready) deflateEnd(&cached.zs);
        cached.zs = z_stream{};
        cached.ready = deflateInit(&cached.zs, level) == Z_OK;
        if (!cached.ready) {
            error.kind = ZlibError::Start;
            return false;
        }
        cached.level = level;
    }
    z_stream& zs = cached.zs;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));  // zlib never writes through it
    size_t inLeft = bytes.size();

    // deflateBound is exact enough that one pass usually fills it; the loop covers the rest.
    out.resize(std::max<size_t>(64, deflateBound(&zs, static_cast<uLong>(std::min<size_t>(bytes.size(), ULONG_MAX)))));
    size_t produced = 0;
    int rc = Z_OK;
    do {
        if (produced == out.size()) out.resize(out.size() * 2);
        const uInt feed = static_cast<uInt>(std::min<size_t>(inLeft, UINT_MAX));
        const uInt room = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT_MAX));
        zs.avail_in = feed;
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = room;
        rc = deflate(&zs, inLeft == feed ? Z_FINISH : Z_NO_FLUSH);
        inLeft -= feed - zs.avail_in;
        produced += room - zs.avail_out;
    } while (rc == Z_OK);

    if (rc != Z_STREAM_END) {
        error.kind = ZlibError::BadData;
        error.zlibCode = rc;
        error.zlibMessage = zs.msg ? zs.msg : "";
        deflateEnd(&zs);
        cached.ready = false;
        out.clear();
        return false;
    }
    out.resize(produced);
    return true;
}

}  // namespace eng
