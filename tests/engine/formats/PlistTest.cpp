/*
 * Reads property lists and checks the Value trees they turn into. Well-formed files are compared
 * with JSON files that record the expected values, by a recursive walk over both trees; malformed
 * text has to give a null value and a log line that names its source. The last tests cover numbers
 * at the edge of their range and the helper that accepts nothing but a dictionary at the root.
 */
#include "engine/formats/Plist.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/formats/Base64.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using eng::Plist;
using eng::Value;

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the caller notices as a JSON parse error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares a value read from a plist with the JSON oracle written by the plist's own tool.
::testing::AssertionResult matches(const rapidjson::Value& want, const Value& got, const std::string& at) {
    using T = Value::Type;
    auto mismatch = [&](const char* what) { return ::testing::AssertionFailure() << at << ": " << what; };
    // JSON has no type for data or dates, so the expected file wraps them in an object with a
    // marker key. Both markers have to be tested before the general object case, which would
    // otherwise ask for a dictionary.
    if (want.IsObject() && want.HasMember("$data_base64")) {
        std::string bytes;
        if (!eng::decodeBase64(want["$data_base64"].GetString(), bytes)) return mismatch("bad oracle");
        // Data arrives as a string of the decoded bytes, so it has the same type as text and only
        // the content tells them apart.
        return got.getType() == T::STRING && got.asString() == bytes ? ::testing::AssertionSuccess() : mismatch("data");
    }
    if (want.IsObject() && want.HasMember("$date"))
        return got.getType() == T::STRING && got.asString() == want["$date"].GetString() ? ::testing::AssertionSuccess()
                                                                                        : mismatch("date");
    if (want.IsObject()) {
        if (got.getType() != T::MAP) return mismatch("not a dict");
        const auto& map = got.asValueMap();
        // With equal sizes and each expected key found below, the dictionary read cannot hold an
        // extra key.
        if (map.size() != want.MemberCount()) return mismatch("dict size");
        for (const auto& m : want.GetObject()) {
            const auto it = map.find(m.name.GetString());
            if (it == map.end()) return mismatch(("missing key " + std::string(m.name.GetString())).c_str());
            // The path grows with each level, by ".key" here and by "[0]" in arrays, so a failure
            // names the exact spot in the tree.
            auto r = matches(m.value, it->second, at + "." + m.name.GetString());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (want.IsArray()) {
        if (got.getType() != T::VECTOR || got.asValueVector().size() != want.Size()) return mismatch("array");
        for (rapidjson::SizeType i = 0; i < want.Size(); ++i) {
            auto r = matches(want[i], got.asValueVector()[i], at + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (want.IsString())
        return got.getType() == T::STRING && got.asString() == want.GetString() ? ::testing::AssertionSuccess()
                                                                               : mismatch("string");
    if (want.IsBool())
        return got.getType() == T::BOOLEAN && got.asBool() == want.GetBool() ? ::testing::AssertionSuccess()
                                                                            : mismatch("bool");
    // Has to come before the 64-bit test, which small integers would pass as well. 2147483648 is
    // one too large for this branch and falls through to the digits.
    if (want.IsInt())
        return got.getType() == T::INTEGER && got.asInt() == want.GetInt() ? ::testing::AssertionSuccess()
                                                                          : mismatch("integer");
    if (want.IsInt64() || want.IsUint64()) {
        // Integers beyond 32 bits are kept as their exact digits.
        const std::string digits = want.IsInt64() ? std::to_string(want.GetInt64()) : std::to_string(want.GetUint64());
        return got.getType() == T::STRING && got.asString() == digits ? ::testing::AssertionSuccess()
                                                                     : mismatch("big integer");
    }
    // The comparison is exact, so the plist's reader and the JSON parser have to arrive at the
    // very same double.
    if (want.IsDouble())
        return got.getType() == T::DOUBLE && got.asDouble() == want.GetDouble() ? ::testing::AssertionSuccess()
                                                                               : mismatch("real");
    return mismatch("unexpected oracle value");
}

}  // namespace

class PlistOracle : public ::testing::TestWithParam<const char*> {};

TEST_P(PlistOracle, ReadsTheValuesItsWriterRecorded) {
    const std::string name = GetParam();
    std::string expectedName = name;
    // Expected files lie in one flat folder, with slashes turned into dashes and a leading
    // "extras-", seven characters, cut off. So "extras/nested-with-data-date.plist" is checked
    // against "nested-with-data-date.plist.json", while "free-tex-packer/sticker-plain.plist"
    // keeps its folder as a prefix.
    for (auto& c : expectedName) if (c == '/') c = '-';
    if (expectedName.rfind("extras-", 0) == 0) expectedName = expectedName.substr(7);

    rapidjson::Document want;
    want.Parse(slurp(hmtest::fixturePath("formats/plist/expected/" + expectedName + ".json")).c_str());
    ASSERT_FALSE(want.HasParseError()) << expectedName;

    hmtest::LogCapture log;
    const Value got = Plist::readFile(hmtest::fixturePath("formats/plist/" + name));
    EXPECT_TRUE(matches(want, got, name));
    // A well-formed file has to be read without a single complaint, even if its values all match.
    EXPECT_TRUE(log.lines().empty()) << log.joined();
}

// A file added here also needs its JSON in the "expected" folder, under the name the test derives.
INSTANTIATE_TEST_SUITE_P(PeerFiles, PlistOracle,
                         ::testing::Values("nested.plist", "extras/nested-with-data-date.plist",
                                           "spritesheet-format2.plist", "spritesheet-format3.plist",
                                           "particle-gravity.plist", "particle-radial.plist",
                                           "free-tex-packer/sticker-plain.plist",
                                           "free-tex-packer/sticker-trim-rot.plist"));

TEST(Plist, UnsortedKeysGiveTheSameDictionary) {
    const Value sorted = Plist::readFile(hmtest::fixturePath("formats/plist/nested.plist"));
    const Value unsorted = Plist::readFile(hmtest::fixturePath("formats/plist/extras/nested.unsorted.plist"));
    // Without this, two failed reads would give two null values, which could pass as equal.
    ASSERT_EQ(sorted.getType(), Value::Type::MAP);
    EXPECT_EQ(sorted, unsorted);
}

TEST(Plist, BinaryPlistIsRefusedWithALogLine) {
    hmtest::LogCapture log;
    const std::string path = hmtest::fixturePath("formats/plist/extras/nested.binary.plist");
    EXPECT_TRUE(Plist::readFile(path).isNull());
    EXPECT_TRUE(log.contains("binary property list"));
    EXPECT_TRUE(log.contains("nested.binary.plist"));
}

TEST(Plist, MalformedPlistsGiveEmptyAndALogLine) {
    // One fault anywhere discards the whole value, so a caller sees null and not a half-filled
    // dictionary.
    const char* cases[] = {
        "<plist><dict><key>a</key></dict></plist>",                        // key without value
        "<plist><dict><string>a</string><string>b</string></dict></plist>", // value without key
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>one</real></plist>",
        "<plist><data>***</data></plist>",
        "<plist><unknown/></plist>",
        "<plist><true/><false/></plist>",                                  // two roots
        "<plist><dict>",                                                    // not XML
    };
    for (const char* text : cases) {
        hmtest::LogCapture log;
        EXPECT_TRUE(Plist::readString(text, "bad.plist").isNull()) << text;
        EXPECT_TRUE(log.contains("bad.plist")) << text;
    }
}

TEST(Plist, ScalarsAtTheRootAndEdgeNumbers) {
    // Spaces around a number are ignored. An integer that fits 32 bits becomes a number;
    // 2147483648, one past the largest, stays a string of its digits, and so does one too long
    // even for 64 bits.
    EXPECT_EQ(Plist::readString("<plist><integer> -2147483648 </integer></plist>"), Value(INT32_MIN));
    EXPECT_EQ(Plist::readString("<plist><integer>2147483648</integer></plist>"), Value("2147483648"));
    EXPECT_EQ(Plist::readString("<plist><integer>99999999999999999999999</integer></plist>"),
              Value("99999999999999999999999"));
    EXPECT_EQ(Plist::readString("<plist><real>+1e3</real></plist>"), Value(1000.0));
    // A root without the surrounding plist element is accepted as well.
    EXPECT_EQ(Plist::readString("<dict><key>k</key><true/></dict>").asValueMap().at("k"), Value(true));
    EXPECT_EQ(Plist::readString("<plist><data>YQ</data></plist>"), Value("a"));  // unpadded base64
}

TEST(Plist, DictionaryFileHelperRefusesOtherRoots) {
    hmtest::TempDir dir;
    const std::string path = dir.file("array.plist");
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before the file is read back.
    std::ofstream(path) << "<plist><array><integer>1</integer></array></plist>";
    hmtest::LogCapture log;
    // The array is a valid property list, so it is the helper that refuses it: the caller gets an
    // empty dictionary and the log tells why.
    EXPECT_TRUE(Plist::readDictionaryFile(path).empty());
    EXPECT_TRUE(log.contains("does not hold a dictionary"));
    EXPECT_EQ(Plist::readDictionaryFile(hmtest::fixturePath("formats/plist/nested.plist")).at("negativeInt"), Value(-42));
}
