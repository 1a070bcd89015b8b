#include <gtest/gtest.h>

#include <string>

#include "src/online/Base64.h"
#include "src/online/KivUtils.h"

namespace {

struct Vector {
    const char* bytes;
    const char* text;
};

// RFC 4648's test vectors: one byte ends in "==", two in "=", three in none.
const Vector kVectors[] = {
    {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    for (const Vector& v : kVectors) {
        EXPECT_EQ(Base64::encode(v.bytes), v.text) << v.bytes;
        EXPECT_EQ(Base64::decode(v.text), v.bytes) << v.text;
        EXPECT_EQ(KivUtils::base64_compress_string(v.bytes), v.text);
        EXPECT_EQ(KivUtils::base64_decompress_string(v.text), v.bytes);
    }
}

TEST(Base64, UsesTheStandardAlphabetForEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = Base64::encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(Base64::decode(text), all);
    EXPECT_EQ(Base64::encode("\xfb\xff"), "+/8=");
}

TEST(Base64, DecodingStopsAtPaddingOrAForeignCharacter) {
    const Vector cases[] = {
        {"foo", "Zm9v=Zm9v"},  // "=" ends the text even in the middle
        {"foo", "Zm9v!Zm9v"},  // so does a character outside the alphabet
        {"foo", "Zm9v\nZm9v"},
        {"f", "Zg"},           // a final group of 2 gives 1 byte
        {"fo", "Zm8"},         // of 3, 2 bytes
        {"foo", "Zm9vY"},      // a lone final character gives nothing
        {"", "=Zm9v"},
        {"", "-_"},            // the URL-safe alphabet is foreign here
    };
    for (const Vector& c : cases) EXPECT_EQ(Base64::decode(c.text), c.bytes) << c.text;
}

TEST(Base64, HandlesInputsFarAboveTheOld10240ByteCap) {
    for (const size_t size : {10239u, 10240u, 10241u, 100000u}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        const std::string text = Base64::encode(bytes);
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(Base64::decode(text), bytes) << size;
    }
}

}  // namespace
