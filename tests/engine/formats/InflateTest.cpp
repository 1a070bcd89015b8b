// The one bounded inflater (and the deflater beside it): the bound, both headers, cut streams.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/formats/Deflate.h"
#include "engine/formats/Inflate.h"

namespace {

using eng::Compression;
using eng::ZlibError;

// Window bits of 31 mean 15, the largest window, plus 16, which makes zlib write a gzip wrapper
// instead of its own. A single deflate call with Z_FINISH is enough because the buffer is sized
// from deflateBound, taken after the init so that the wrapper counts too.
std::string gzipOf(const std::string& bytes) {
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string zlibOf(const std::string& bytes, int level = 9) {
    std::string out;
    ZlibError error;
    EXPECT_TRUE(eng::deflateZlib(bytes, level, out, error));
    return out;
}

TEST(Inflate, TheBoundIsInclusiveAndNothingPastItIsKept) {
    const std::string text(100000, 'x');
    const std::string stream = zlibOf(text);
    std::string out;
    ZlibError error;
    EXPECT_TRUE(eng::inflateBounded(stream, Compression::Zlib, text.size(), out, error));
    EXPECT_EQ(out, text);
    EXPECT_EQ(error.kind, ZlibError::None);

    // The output still holds the 100000 bytes of the first call here. With a bound of 99999 the
    // refusal has to clear them, not just leave them alone.
    EXPECT_FALSE(eng::inflateBounded(stream, Compression::Zlib, text.size() - 1, out, error));
    EXPECT_EQ(error.kind, ZlibError::TooLarge);
    EXPECT_TRUE(out.empty());
}

TEST(Inflate, ABombStopsAtTheBound) {
    // 64 MB of zeros in about 64 kB: refused once 1 MB has come out, not expanded whole.
    const std::string bomb = zlibOf(std::string(64u << 20, '\0'));
    ASSERT_LT(bomb.size(), 1u << 20);
    std::string out;
    ZlibError error;
    EXPECT_FALSE(eng::inflateBounded(bomb, Compression::Zlib, 1u << 20, out, error));
    EXPECT_EQ(error.kind, ZlibError::TooLarge);
    // Capacity is checked, not size, since a refused output is empty but may keep its buffer. The
    // limit of twice the bound plus 64 leaves room for a buffer that grows by doubling.
    EXPECT_LE(out.capacity(), (2u << 20) + 64);
}

TEST(Inflate, HeadersAreCheckedOrDetected) {
    const std::string text = "a picture, or a saved number";
    const std::string zlib = zlibOf(text), gzip = gzipOf(text);
    struct Case {
        const std::string* stream;
        Compression kind;
        bool ok;
    };
    // A kind the inflater has no header for, None or Zstd, is refused with the same BadData as a
    // header of the wrong sort.
    const Case cases[] = {
        {&zlib, Compression::Zlib, true},        {&gzip, Compression::Gzip, true},
        {&zlib, Compression::ZlibOrGzip, true},  {&gzip, Compression::ZlibOrGzip, true},
        {&gzip, Compression::Zlib, false},       {&zlib, Compression::Gzip, false},
        {&zlib, Compression::None, false},       {&zlib, Compression::Zstd, false},
    };
    for (const Case& c : cases) {
        std::string out;
        ZlibError error;
        EXPECT_EQ(eng::inflateBounded(*c.stream, c.kind, 1024, out, error), c.ok) << int(c.kind);
        if (c.ok) {
            EXPECT_EQ(out, text);
        } else {
            EXPECT_EQ(error.kind, ZlibError::BadData);
        }
    }
}

TEST(Inflate, BadDataCarriesZlibsCodeAndMessage) {
    const std::string stream = zlibOf("abc");
    struct Case {
        std::string in;
        int code;
        const char* message;
    };
    // The text "not zlib" starts with bytes 0x6e 0x6f, and 28271 is no multiple of 31, as a zlib
    // header must be. A zlib stream ends in a four-byte Adler-32, 0x024d0127 for "abc": cutting
    // three bytes leaves the check unfinished, and turning the last 0x27 into 0x28 makes it wrong.
    const Case cases[] = {
        {"not zlib at all", Z_DATA_ERROR, "incorrect header check"},
        {stream.substr(0, stream.size() - 3), Z_BUF_ERROR, ""},  // cut: zlib says nothing
        {stream.substr(0, stream.size() - 1) + "\x28", Z_DATA_ERROR, "incorrect data check"},
        {"", Z_BUF_ERROR, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        ZlibError error;
        EXPECT_FALSE(eng::inflateBounded(c.in, Compression::Zlib, 1024, out, error));
        EXPECT_EQ(error.kind, ZlibError::BadData);
        EXPECT_EQ(error.zlibCode, c.code);
        EXPECT_EQ(error.zlibMessage, c.message);
    }
}

TEST(Inflate, BytesAfterTheStreamAreIgnored) {
    std::string out;
    ZlibError error;
    EXPECT_TRUE(eng::inflateBounded(zlibOf("abc") + "trailing", Compression::Zlib, 1024, out, error));
    EXPECT_EQ(out, "abc");
}

TEST(Deflate, WritesTheStreamZlibWritesAndRefusesABadLevel) {
    const std::string text(70000, 'q');
    // Level -1 is zlib's default and 0 stores without compressing. Changing the level on each pass
    // also shows that nothing of the previous level lingers in the next stream.
    for (const int level : {-1, 0, 1, 9}) {
        std::string expected(compressBound(uLong(text.size())), '\0');
        // compress2 takes the room available in this variable and puts the written length back,
        // hence the resize below.
        uLongf size = uLongf(expected.size());
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size,
                            reinterpret_cast<const Bytef*>(text.data()), uLong(text.size()), level),
                  Z_OK);
        expected.resize(size);
        EXPECT_EQ(zlibOf(text, level), expected) << level;
        EXPECT_EQ(zlibOf(text, level), expected) << level << " again, from the reused state";
    }
    std::string out;
    ZlibError error;
    // zlib levels run from -1 to 9, so 42 fails before any data is compressed and is reported as
    // Start.
    EXPECT_FALSE(eng::deflateZlib("abc", 42, out, error));
    EXPECT_EQ(error.kind, ZlibError::Start);
}

}  // namespace
