#include "engine/formats/Inflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#ifdef HM_HAVE_ZSTD
#include <zstd.h>
#endif

namespace eng {

namespace {

int windowBitsFor(Compression kind) {
    switch (kind) {
        case Compression::Zlib: return 15;
        case Compression::Gzip: return 15 + 16;
        case Compression::ZlibOrGzip: return 15 + 32;
        default: return 0;
    }
}

// The bounded loop. `capacity` is the first buffer size (the caller's best guess); the buffer
// doubles while the stream goes on, never past maxBytes + 1, the one byte of slack that tells
// "exactly the bound" from "longer".
bool inflateZlib(std::string_view in, int windowBits, size_t maxBytes, size_t capacity, std::string& out,
                 ZlibError& error) {
    error = ZlibError();
    out.clear();
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        error.kind = ZlibError::Start;
        return false;
    }
    const size_t limit = maxBytes == SIZE_MAX ? SIZE_MAX : maxBytes + 1;
    out.resize(std::clamp<size_t>(capacity, 1, limit));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));  // zlib never writes through it
    size_t inLeft = in.size();
    size_t produced = 0;
    bool ok = false;
    for (;;) {
        if (produced == out.size()) out.resize(std::min(limit, out.size() > limit / 2 ? limit : out.size() * 2));
        // zlib counts in uInt: feed and drain in slices of at most UINT_MAX bytes.
        const uInt feed = static_cast<uInt>(std::min<size_t>(inLeft, UINT_MAX));
        const uInt room = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT_MAX));
        zs.avail_in = feed;
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        zs.avail_out = room;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        inLeft -= feed - zs.avail_in;
        produced += room - zs.avail_out;
        if (produced > maxBytes) {
            error.kind = ZlibError::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
        if (rc != Z_OK) {
            error.kind = ZlibError::BadData;
            error.zlibCode = rc;
            error.zlibMessage = zs.msg ? zs.msg : "";
            break;
        }
    }
    inflateEnd(&zs);
    out.resize(ok ? produced : 0);
    return ok;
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

bool inflateBounded(std::string_view in, Compression kind, size_t maxBytes, std::string& out, ZlibError& error) {
    const int windowBits = windowBitsFor(kind);
    if (windowBits == 0) {
        out.clear();
        error = ZlibError();
        error.kind = ZlibError::BadData;
        return false;
    }
    // Most streams here expand a few times; start there and double as needed (a saved number is a
    // dozen bytes: a large first buffer would cost more to clear than the inflation itself).
    const size_t guess = std::max<size_t>(256, in.size() * 4);
    return inflateZlib(in, windowBits, maxBytes, guess, out, error);
}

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
        case Compression::Zlib:
        case Compression::Gzip:
        case Compression::ZlibOrGzip: {
            ZlibError failure;
            // The size is known: one buffer of exactly that (and the byte of slack) up front.
            if (inflateZlib(in, windowBitsFor(kind), expectedSize, expectedSize + 1, out, failure)) {
                if (out.size() == expectedSize) return true;
                out.clear();
                error = "data inflates to less than its declared size";
                return false;
            }
            switch (failure.kind) {
                case ZlibError::Start: error = "cannot start inflation"; break;
                case ZlibError::TooLarge: error = "data inflates to more than its declared size"; break;
                default: error = kind == Compression::Gzip ? "bad gzip data" : "bad zlib data"; break;
            }
            return false;
        }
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
