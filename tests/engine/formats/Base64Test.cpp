#include <gtest/gtest.h>

#include <string>

#include "engine/formats/Base64.h"

namespace {

using eng::Base64Mode;

std::string encode(std::string_view bytes) { return eng::encodeBase64(bytes); }

// The compressed text form's reading: never refused.
std::string decode(std::string_view text) {
    std::string out;
    EXPECT_TRUE(eng::decodeBase64(text, out, Base64Mode::Lenient));
    return out;
}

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
        EXPECT_EQ(encode(v.bytes), v.text) << v.bytes;
        EXPECT_EQ(decode(v.text), v.bytes) << v.text;
        std::string strict;
        EXPECT_TRUE(eng::decodeBase64(v.text, strict)) << v.text;
        EXPECT_EQ(strict, v.bytes) << v.text;
    }
}

TEST(Base64, UsesTheStandardAlphabetForEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string text = encode(all);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    EXPECT_EQ(decode(text), all);
    EXPECT_EQ(encode("\xfb\xff"), "+/8=");
}

TEST(Base64, LenientDecodingStopsAtPaddingOrAForeignCharacter) {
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
    for (const Vector& c : cases) EXPECT_EQ(decode(c.text), c.bytes) << c.text;
}

TEST(Base64, HandlesInputsFarAboveTheOld10240ByteCap) {
    for (const size_t size : {10239u, 10240u, 10241u, 100000u}) {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        const std::string text = encode(bytes);
        EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
        EXPECT_EQ(decode(text), bytes) << size;
    }
}

TEST(Base64, StrictDecodingSkipsWhitespaceAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        bool accepted;
        const char* bytes;
    };
    const Case cases[] = {
        {"Zm9v", true, "foo"},
        {" Zm\n9v\r\t", true, "foo"},  // plist and TMX data wrap their lines
        {"Zg==", true, "f"},
        {"Zg", true, "f"},                // padding may be left out
        {"Zm8=", true, "fo"},
        {"", true, ""},
        {"Zm9v!Zm9v", false, ""},         // a stray character refuses the whole text
        {"Zm9v=Zm9v", false, ""},         // data after the padding
        {"Zm9vY", false, ""},             // a lone final character
        {"Zg=", false, ""},               // padding that does not complete its group
        {"Zm8==", false, ""},
        {"Zg===", false, ""},
        {"-_", false, ""},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(eng::decodeBase64(c.text, out), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(out, c.bytes) << c.text;
        }
    }
}

}  // namespace
