#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>

#include "engine/platform/SettingsFileFormat.h"

using eng::SettingsEntry;
using eng::SettingsFileFormat;
using eng::SettingsMap;

namespace {

SettingsMap sample() {
    std::string everyByte;
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    return {
        {"coin", {SettingsEntry::Kind::String, "eJwzNDAEAAGTAMU="}},
        {"", {SettingsEntry::Kind::String, ""}},
        {"key with spaces\nand a newline", {SettingsEntry::Kind::String, "value \\x41 with a literal escape"}},
        {"bytes", {SettingsEntry::Kind::String, everyByte}},
        {"utf8 \xc3\xa9t\xc3\xa9", {SettingsEntry::Kind::String, "\xe2\x82\xac"}},
        {"mlksgghdfds", {SettingsEntry::Kind::Bool, "1"}},
        {"off", {SettingsEntry::Kind::Bool, "0"}},
        {"min", {SettingsEntry::Kind::Int, "-2147483648"}},
        {"max", {SettingsEntry::Kind::Int, "2147483647"}},
    };
}

// A file with a correct checksum around the given body lines, to reach the checks behind it.
std::string withTrailer(const std::string& headerAndLines, size_t count) {
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(headerAndLines.data()),
                            static_cast<uInt>(headerAndLines.size()));
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    return headerAndLines + "END " + std::to_string(count) + " " + hex + "\n";
}

TEST(SettingsFileFormat, EveryKeyAndValueRoundTrips) {
    const SettingsMap in = sample();
    const std::string file = SettingsFileFormat::encode(in);
    SettingsMap out;
    std::string reason;
    ASSERT_TRUE(SettingsFileFormat::decode(file, out, reason)) << reason;
    EXPECT_EQ(out, in);
    // One entry per line: nothing in a key or value can start a new line.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(in.size() + 2));
}

TEST(SettingsFileFormat, EmptyStoreRoundTrips) {
    SettingsMap out{{"stale", {}}};
    std::string reason;
    ASSERT_TRUE(SettingsFileFormat::decode(SettingsFileFormat::encode({}), out, reason)) << reason;
    EXPECT_TRUE(out.empty());
}

TEST(SettingsFileFormat, EveryTruncationIsDetected) {
    const std::string file = SettingsFileFormat::encode(sample());
    for (size_t len = 0; len < file.size(); ++len) {
        SettingsMap out;
        std::string reason;
        EXPECT_FALSE(SettingsFileFormat::decode(file.substr(0, len), out, reason)) << "length " << len;
        EXPECT_TRUE(out.empty());
    }
}

TEST(SettingsFileFormat, EverySingleBitFlipIsDetected) {
    const std::string file = SettingsFileFormat::encode(sample());
    for (size_t i = 0; i < file.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = file;
            damaged[i] = static_cast<char>(damaged[i] ^ (1 << bit));
            SettingsMap out;
            std::string reason;
            EXPECT_FALSE(SettingsFileFormat::decode(damaged, out, reason)) << "byte " << i << " bit " << bit;
        }
    }
}

TEST(SettingsFileFormat, WellSummedButInvalidContentIsRefused) {
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"future version", withTrailer("HMSETTINGS 2\n", 0)},
        {"int with letters", withTrailer("HMSETTINGS 1\ni k 12a\n", 1)},
        {"int beyond 32 bits", withTrailer("HMSETTINGS 1\ni k 2147483648\n", 1)},
        {"bool other than 0 or 1", withTrailer("HMSETTINGS 1\nb k 2\n", 1)},
        {"unknown kind", withTrailer("HMSETTINGS 1\nf k 1.5\n", 1)},
        {"duplicate key", withTrailer("HMSETTINGS 1\ns k a\ns k b\n", 2)},
        {"missing value field", withTrailer("HMSETTINGS 1\ns k\n", 1)},
        {"extra field", withTrailer("HMSETTINGS 1\ns k a b\n", 1)},
        {"bad escape", withTrailer("HMSETTINGS 1\ns k \\q0\n", 1)},
        {"cut escape", withTrailer("HMSETTINGS 1\ns k \\x4\n", 1)},
        {"count too high", withTrailer("HMSETTINGS 1\ns k a\n", 2)},
        {"garbage after trailer", withTrailer("HMSETTINGS 1\n", 0) + "x\n"},
        {"not a store", "<?xml version=\"1.0\"?><userDefaultRoot/>"},
    };
    for (const Case& c : cases) {
        SettingsMap out;
        std::string reason;
        EXPECT_FALSE(SettingsFileFormat::decode(c.file, out, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    SettingsMap out;
    std::string reason;
    EXPECT_TRUE(SettingsFileFormat::decode(withTrailer("HMSETTINGS 1\ni k -7\ns \\x20 \n", 2), out, reason)) << reason;
    EXPECT_EQ(out.at("k").text, "-7");
    EXPECT_EQ(out.at(" ").text, "");
}

}  // namespace
