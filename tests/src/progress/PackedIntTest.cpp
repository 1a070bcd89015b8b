#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <string>

#include "engine/formats/Base64.h"
#include "src/support/CompressedText.h"
#include "src/progress/PackedInt.h"
#include "StoreFixture.h"
#include "support/LogCapture.h"

namespace {

TEST(PackedInt, RoundTripsEveryRange) {
    for (const int v : {0, 1, -1, 5, 150, 99999, INT_MAX, INT_MIN}) {
        const std::string packed = PackedInt::pack(v);
        EXPECT_EQ(packed, CompressedText::compress(std::to_string(v)));
        EXPECT_EQ(PackedInt::unpack(packed), v);
        // A packed value is never plain decimal text, so it never collides with a read's fallback.
        EXPECT_NE(packed, std::to_string(v));
    }
}

TEST(PackedInt, ReadsTheLeadingNumberOfTheExpandedText) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {"12abc", 12},      {" 7", 7},         {"-5", -5},        {"+3", 3},         {"007", 7},
        {"abc", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt}, {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN}, {"2147483648", INT_MAX}, {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(PackedInt::unpack(CompressedText::compress(c.text)), c.value) << c.text;
}

TEST(PackedInt, StoredValuesThatDoNotExpandGiveNothing) {
    EXPECT_EQ(PackedInt::unpack("!!!!"), std::nullopt);                         // not base64
    EXPECT_EQ(PackedInt::unpack(eng::encodeBase64("plain bytes")), std::nullopt);  // not zlib
    EXPECT_EQ(PackedInt::unpack("150"), std::nullopt);                          // plain decimal text
}

class PackedIntStore : public StoreFixture {};

TEST_F(PackedIntStore, NeverWrittenReadsTheDefault) {
    EXPECT_EQ(PackedInt::read("coin", 7), 7);
    EXPECT_EQ(PackedInt::read("coin", -3), -3);
    PackedInt::write("coin", 150);
    for (const int def : {0, 7, 150, -1}) EXPECT_EQ(PackedInt::read("coin", def), 150);
}

TEST_F(PackedIntStore, BadStoredValuesReadTheDefaultWithALogLine) {
    const std::string bomb = eng::encodeBase64(CompressedText::deflate(std::string(64u << 20, '9'), 1));
    const std::string cases[] = {
        "not base64 at all!",
        eng::encodeBase64("not a zlib stream"),
        CompressedText::compress("no digits"),
        bomb,  // would read as INT_MAX if expanded whole
    };
    for (const std::string& stored : cases) {
        store().setStringForKey("MapNumber", stored);
        hmtest::LogCapture log;
        EXPECT_EQ(PackedInt::read("MapNumber", 1), 1);
        EXPECT_TRUE(log.contains("MapNumber")) << log.joined();
    }
}

TEST_F(PackedIntStore, AStoredTextEqualToTheFallbackIsTheDefault) {
    // The text of the default is returned unread, as a store written by hand would hold it.
    store().setStringForKey("coin", "7");
    hmtest::LogCapture log;
    EXPECT_EQ(PackedInt::read("coin", 7), 7);
    EXPECT_TRUE(log.lines().empty());
}

// A zlib stream of chunks x 1 MiB of zeros, about 1 kB per MiB. Each chunk is deflated after a
// full flush, so its bytes are the same every time and are simply repeated.
std::string zeroBomb(int chunks) {
    z_stream zs{};
    EXPECT_EQ(deflateInit(&zs, 9), Z_OK);
    const std::string zeros(1u << 20, '\0');
    auto deflateChunk = [&] {
        std::string out(1u << 16, '\0');
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        zs.avail_in = static_cast<uInt>(zeros.size());
        zs.next_out = reinterpret_cast<Bytef*>(out.data());
        zs.avail_out = static_cast<uInt>(out.size());
        EXPECT_EQ(deflate(&zs, Z_FULL_FLUSH), Z_OK);
        EXPECT_EQ(zs.avail_in, 0u);
        out.resize(out.size() - zs.avail_out);
        return out;
    };
    std::string stream = deflateChunk();  // with the stream header
    const std::string repeated = deflateChunk();
    deflateEnd(&zs);
    for (int i = 1; i < chunks; ++i) stream += repeated;

    uLong check = adler32(0, nullptr, 0);
    const uLong chunkCheck = adler32(1, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
    for (int i = 0; i < chunks; ++i) check = adler32_combine(check, chunkCheck, static_cast<z_off_t>(zeros.size()));
    stream += std::string("\x03\x00", 2);  // the final, empty block
    for (const int shift : {24, 16, 8, 0}) stream += static_cast<char>(check >> shift & 0xFF);
    return stream;
}

TEST(PackedIntBomb, TheBombIsARealStream) {
    // 8 MiB in a few kilobytes: a sound stream, which the bound alone refuses.
    const std::string bomb = zeroBomb(8);
    EXPECT_LT(bomb.size(), 16u << 10);
    EXPECT_EQ(CompressedText::inflate(bomb, 16u << 20), std::string(8u << 20, '\0'));
}

TEST_F(PackedIntStore, AGigabyteBombReadsTheDefault) {
    // 1 GiB of zeros in about 1 MB stored: expanded whole it would take a gigabyte of memory.
    const std::string bomb = zeroBomb(1024);
    ASSERT_LT(bomb.size(), 2u << 20);
    store().setStringForKey("coin", eng::encodeBase64(bomb));
    hmtest::LogCapture log;
    EXPECT_EQ(PackedInt::read("coin", 0), 0);
    EXPECT_TRUE(log.contains("output larger than 4194304 bytes")) << log.joined();
}

}  // namespace
