#include "engine/formats/Inflate.h"

#include <zlib.h>

#ifdef HM_HAVE_ZSTD
#include <zstd.h>
#endif

namespace eng {

namespace {

bool inflateZlib(std::string_view in, bool gzip, size_t expectedSize, std::string& out, std::string& error) {
    z_stream zs{};
    if (inflateInit2(&zs, gzip ? 15 + 16 : 15) != Z_OK) {
        error = "cannot start inflation";
        return false;
    }
    // One byte of slack tells "exactly the size" from "longer than declared".
    out.assign(expectedSize + 1, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    int rc = inflate(&zs, Z_FINISH);
    const size_t produced = out.size() - zs.avail_out;
    inflateEnd(&zs);
    if (rc == Z_BUF_ERROR && zs.avail_out == 0) {
        error = "data inflates to more than its declared size";
        return false;
    }
    if (rc != Z_STREAM_END) {
        error = gzip ? "bad gzip data" : "bad zlib data";
        return false;
    }
    if (produced != expectedSize) {
        error = produced > expectedSize ? "data inflates to more than its declared size"
                                        : "data inflates to less than its declared size";
        return false;
    }
    out.resize(expectedSize);
    return true;
}

#ifdef HM_HAVE_ZSTD
bool inflateZstd(std::string_view in, size_t expectedSize, std::string& out, std::string& error) {
    ZSTD_DStream* ds = ZSTD_createDStream();
    if (!ds) {
        error = "cannot start zstd";
        return false;
    }
    out.assign(expectedSize + 1, '\0');
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    size_t rc = 0;
    bool ok = true;
    // Loops while the decoder makes progress; the output buffer caps what it can write.
    for (;;) {
        const size_t before = input.pos + output.pos;
        rc = ZSTD_decompressStream(ds, &output, &input);
        if (ZSTD_isError(rc)) {
            error = "bad zstd data";
            ok = false;
            break;
        }
        if (rc == 0 || output.pos == output.size || input.pos + output.pos == before) break;
    }
    ZSTD_freeDStream(ds);
    if (!ok) return false;
    if (output.pos > expectedSize) {
        error = "data inflates to more than its declared size";
        return false;
    }
    if (rc != 0 || output.pos != expectedSize) {
        error = "data inflates to less than its declared size";
        return false;
    }
    out.resize(expectedSize);
    return true;
}
#endif

}  // namespace

bool inflateExactly(std::string_view in, Compression kind, size_t expectedSize, std::string& out,
                    std::string& error) {
    out.clear();
    switch (kind) {
        case Compression::None:
            if (in.size() != expectedSize) {
                error = "data does not hold its declared size";
                return false;
            }
            out.assign(in);
            return true;
        case Compression::Zlib: return inflateZlib(in, false, expectedSize, out, error);
        case Compression::Gzip: return inflateZlib(in, true, expectedSize, out, error);
        case Compression::Zstd:
#ifdef HM_HAVE_ZSTD
            return inflateZstd(in, expectedSize, out, error);
#else
            error = "zstd data, but this build has no zstd";
            return false;
#endif
    }
    return false;
}

}  // namespace eng
