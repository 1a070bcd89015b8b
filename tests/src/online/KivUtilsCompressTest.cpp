/*
 * Checks text packing in which a string is deflated by zlib at level 9 and then written as Base64,
 * and unpacking runs the two steps backwards. Some tests go through the whole chain; others peel
 * off the Base64 layer with the local helpers and look at the raw stream, or damage it and wrap it
 * again. Failures are compared by exception text, so the wording of the messages is part of what
 * is fixed here.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <stdexcept>
#include <string>

#include "engine/formats/Base64.h"
#include "src/online/KivUtils.h"
#include "src/support/CompressedText.h"

namespace {

std::string base64(std::string_view bytes) { return eng::encodeBase64(bytes); }

std::string unbase64(std::string_view text) {
    std::string bytes;
    eng::decodeBase64(text, bytes, eng::Base64Mode::Lenient);
    return bytes;
}

// Turns the outcome into a string, so a call that wrongly succeeds shows up as "no error" in a
// comparison. Exceptions of other types pass through and fail the test.
std::string errorOf(const std::string& text) {
    try {
        KivUtils::deCompress(text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Fixes the exact characters: a changed level or header would still survive a round trip, but not
// this comparison.
TEST(KivUtilsCompress, MatchesTheKnownFormOfAbc) {
    EXPECT_EQ(KivUtils::compress("abc"), "eNpLTEoGAAJNASc=");
    EXPECT_EQ(KivUtils::deCompress("eNpLTEoGAAJNASc="), "abc");
}

TEST(KivUtilsCompress, EmptyTextsBothWays) {
    // The empty text compresses to a real (non-empty) stream; the empty form expands to "".
    EXPECT_EQ(KivUtils::compress(""), "eNoDAAAAAAE=");
    EXPECT_EQ(KivUtils::deCompress(KivUtils::compress("")), "");
    EXPECT_EQ(KivUtils::deCompress(""), "");
    EXPECT_EQ(KivUtils::zLib_decompress_string(""), "");
}

TEST(KivUtilsCompress, RoundTripsTextsFromEmptyTo100kB) {
    std::mt19937 random(7);
    // The sizes around 32768 step across deflate's 32 kB window, where back references reach their
    // limit.
    for (const size_t size : {0u, 1u, 2u, 3u, 11u, 1000u, 32767u, 32768u, 32769u, 70000u, 100000u}) {
        std::string noise(size, '\0');
        // The cast keeps the low 8 bits, so the noise can hold zero bytes and the code must go by
        // length, not by a terminator. The fixed seed repeats the same noise on each run.
        for (char& c : noise) c = static_cast<char>(random());
        std::string digits(size, '0');
        for (size_t i = 0; i < size; ++i) digits[i] = static_cast<char>('0' + i % 10);
        for (const std::string& text : {noise, digits}) {
            const std::string packed = KivUtils::compress(text);
            EXPECT_EQ(KivUtils::deCompress(packed), text) << size;
        }
    }
}

TEST(KivUtilsCompress, IsBase64OfALevel9ZlibStream) {
    const std::string text = "[\"100001\",\"100002\"]";
    const std::string stream = unbase64(KivUtils::compress(text));
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);  // deflate, 32 kB window
    EXPECT_EQ(static_cast<unsigned char>(stream[1]), 0xDA);  // best compression
    // In and out value: it enters as the room in the buffer and leaves as the length written. The
    // buffer has no spare byte, so longer output would not return Z_OK.
    uLongf size = static_cast<uLongf>(text.size());
    std::string out(text.size(), '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
              Z_OK);
    EXPECT_EQ(out, text);
}

TEST(KivUtilsCompress, ReportsZlibErrorsWithTheirTexts) {
    struct Case {
        std::string stored;
        std::string error;
    };
    const std::string abc = unbase64("eNpLTEoGAAJNASc=");
    // The abc stream has 11 bytes, the last four being zlib's checksum. Cutting three leaves the
    // data whole but the checksum incomplete (-5), while replacing the last byte completes it with
    // a wrong value (-3). In the last case the 7 characters before "!" give only 5 bytes.
    const Case cases[] = {
        {base64("not zlib at all"), "Exception during zlib decompression: (-3) incorrect header check"},
        {base64(abc.substr(0, abc.size() - 3)), "Exception during zlib decompression: (-5) "},  // truncated
        {base64(abc.substr(0, abc.size() - 1) + "\x28"),
         "Exception during zlib decompression: (-3) incorrect data check"},
        {"eNpLTEo!GAAJNASc=", "Exception during zlib decompression: (-5) "},  // cut at the foreign "!"
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.stored), c.error) << c.stored;

    try {
        KivUtils::zLib_compress_string("abc", 42);
        // Without this line a call that does not throw would let the test pass.
        ADD_FAILURE() << "level 42 accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "deflateInit failed while compressing.");
    }
}

TEST(KivUtilsCompress, InflationIsBounded) {
    // 64 MB of zeros deflate to about 64 kB: a small stored value that must not be expanded whole.
    const std::string bomb = CompressedText::deflate(std::string(64u << 20, '0'), 1);
    // Proves that the input itself is small, under 1048576 bytes, so the error below comes from
    // the size of the output.
    ASSERT_LT(bomb.size(), 1u << 20);
    const std::string error = errorOf(base64(bomb));
    EXPECT_EQ(error, "Exception during zlib decompression: output larger than 4194304 bytes");

    // Exactly at the cap still expands.
    const std::string atCap(CompressedText::kMaxInflatedBytes, 'x');
    EXPECT_EQ(CompressedText::inflate(CompressedText::deflate(atCap, 9)), atCap);
    // One byte over the cap has to throw; returning the text cut to the cap would lose data
    // silently.
    EXPECT_THROW(CompressedText::inflate(CompressedText::deflate(atCap + "x", 9)), std::runtime_error);
}

TEST(KivUtilsCompress, IgnoresBytesAfterTheEndOfTheStream) {
    const std::string stream = unbase64("eNpLTEoGAAJNASc=");
    EXPECT_EQ(KivUtils::zLib_decompress_string(stream + "trailing"), "abc");
}

TEST(KivUtilsCompress, Base64StepsAreTheStandardCodec) {
    // RFC 4648's test vectors.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"},
    };
    // The lengths cover each padding case: one byte left over gives "==", two give "=", and three
    // give none.
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(KivUtils::base64_compress_string(bytes), text);
        EXPECT_EQ(KivUtils::base64_decompress_string(text), bytes);
    }
    EXPECT_EQ(KivUtils::base64_decompress_string("Zm9v=Zm9v"), "foo");  // stops at "="
}

}  // namespace
