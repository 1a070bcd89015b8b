/*
 * Checks the bitmap font loader in three ways: against JSON files holding the values expected for
 * sample fonts, against small texts written here with known faults, and against the fonts in the
 * game's resources. Loading and page validation are separate steps: loading checks the description
 * by itself, and validateAgainstPage then drops glyphs that do not fit a given page size. Most
 * tests also read the captured log, because skipped parts are reported only there.
 */
#include "engine/formats/BMFontLoader.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Fixtures.h"
#include "support/LogCapture.h"

using eng::BMFontData;
using eng::BMFontLoader;

namespace {

// A file that cannot be opened gives an empty string, which the JSON parser then reports as an
// error, so a missing expectation fails the test.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The oracle writes an absent or empty number as null or "".
int number(const rapidjson::Value& v) { return v.IsInt() ? v.GetInt() : 0; }

const char* kMinimal =
    "info face=\"Tiny Face\" size=12 unicode=1 padding=1,2,3,4 spacing=5,6\n"
    "common lineHeight=14 base=11 scaleW=64 scaleH=32 pages=1 packed=0\n"
    "page id=0 file=\"tiny.png\"\n"
    "chars count=2\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=66 x=60 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

}  // namespace

class BMFontOracle : public ::testing::TestWithParam<const char*> {};

// The parameter is a font path below formats/fnt. Every field is compared, and the log has to stay
// empty.
TEST_P(BMFontOracle, ReadsWhatThirdPartyParsersRead) {
    const std::string relative = GetParam();
    std::string expectedName = relative;
    // Flattens the path into one file name: "a/b/c.fnt" becomes "a__b__c.fnt", to which ".json" is
    // added. The loop ends because the replacement holds no slash.
    for (size_t at; (at = expectedName.find('/')) != std::string::npos;) expectedName.replace(at, 1, "__");
    rapidjson::Document want;
    want.Parse(slurp(hmtest::fixturePath("formats/fnt/expected/" + expectedName + ".json")).c_str());
    ASSERT_FALSE(want.HasParseError());

    hmtest::LogCapture log;
    const BMFontData font = BMFontLoader::loadFile(hmtest::fixturePath("formats/fnt/" + relative));
    ASSERT_FALSE(font.empty()) << log.joined();
    EXPECT_TRUE(log.lines().empty()) << log.joined();

    const auto& info = want["info"];
    EXPECT_EQ(font.face, info["face"].GetString());
    EXPECT_EQ(font.size, number(info["size"]));
    EXPECT_EQ(font.bold, number(info["bold"]) != 0);
    EXPECT_EQ(font.italic, number(info["italic"]) != 0);
    EXPECT_EQ(font.unicode, number(info["unicode"]) != 0);
    EXPECT_EQ(font.stretchH, number(info["stretchH"]));
    EXPECT_EQ(font.aa, number(info["aa"]));
    // Read with GetInt directly, unlike the fields above: the expected file must hold real
    // integers here, as rapidjson asserts on any other type.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(font.padding[i], info["padding"][i].GetInt());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(font.spacing[i], info["spacing"][i].GetInt());
    const auto& common = want["common"];
    EXPECT_EQ(font.lineHeight, common["lineHeight"].GetInt());
    EXPECT_EQ(font.base, common["base"].GetInt());
    EXPECT_EQ(font.scaleW, common["scaleW"].GetInt());
    EXPECT_EQ(font.scaleH, common["scaleH"].GetInt());
    ASSERT_EQ(font.pageFiles.size(), want["pages"].Size());
    for (rapidjson::SizeType i = 0; i < want["pages"].Size(); ++i) {
        EXPECT_EQ(font.pageFiles[i], want["pages"][i].GetString());
        // Page images are looked for beside the font file: the prefix is the font's path up to and
        // including its last slash.
        EXPECT_EQ(font.pagePaths[i], hmtest::fixturePath("formats/fnt/" + relative.substr(0, relative.rfind('/') + 1) +
                                                         want["pages"][i].GetString()));
    }
    const auto& chars = want["chars"];
    // Has to hold before the loop, which uses the same index in both lists.
    ASSERT_EQ(font.chars.size(), chars.Size());
    for (rapidjson::SizeType i = 0; i < chars.Size(); ++i) {
        const auto& w = chars[i];
        const eng::BMFontChar* c = font.findChar(w["id"].GetUint());
        ASSERT_NE(c, nullptr) << w["id"].GetUint();
        EXPECT_EQ(c, &font.chars[i]);  // file order kept
        EXPECT_EQ(c->x, w["x"].GetInt());
        EXPECT_EQ(c->y, w["y"].GetInt());
        EXPECT_EQ(c->width, w["width"].GetInt());
        EXPECT_EQ(c->height, w["height"].GetInt());
        EXPECT_EQ(c->xoffset, w["xoffset"].GetInt());
        EXPECT_EQ(c->yoffset, w["yoffset"].GetInt());
        EXPECT_EQ(c->xadvance, w["xadvance"].GetInt());
        EXPECT_EQ(c->page, w["page"].GetInt());
        EXPECT_EQ(c->chnl, w["chnl"].GetInt());
    }
    const auto& kernings = want["kernings"];
    // The lookup gives 0 for an unknown pair, so the equal sizes are needed to show that no pair
    // is missing or left over.
    ASSERT_EQ(font.kernings.size(), kernings.Size());
    for (const auto& k : kernings.GetArray())
        EXPECT_EQ(font.kerning(k["first"].GetUint(), k["second"].GetUint()), k["amount"].GetInt());
    // Every glyph of these files lies on its declared page.
    BMFontData copy = font;
    // Validation removes glyphs from the object it is called on, hence the copy. The result is the
    // number dropped.
    EXPECT_EQ(copy.validateAgainstPage(font.scaleW, font.scaleH), 0);
}

// Each path needs its expected JSON file under formats/fnt/expected, named as the test builds it.
INSTANTIATE_TEST_SUITE_P(PeerFiles, BMFontOracle,
                         ::testing::Values("jimp-open-sans/open-sans-8-black/open-sans-8-black.fnt",
                                           "jimp-open-sans/open-sans-16-black/open-sans-16-black.fnt",
                                           "jimp-open-sans/open-sans-32-white/open-sans-32-white.fnt",
                                           "msdf-bmfont-xml-2.7.0/txt-sdf-32/DejaVuSans.fnt",
                                           "msdf-bmfont-xml-2.7.0/xml-msdf-24/DejaVuSans.fnt"));

TEST(BMFontLoader, TextFormWithQuotedSpacesListsAndKerning) {
    const BMFontData font = BMFontLoader::loadString(kMinimal, "fonts/", "tiny.fnt");
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.face, "Tiny Face");
    EXPECT_EQ(font.padding, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(font.spacing, (std::array<int, 2>{5, 6}));
    // The directory argument is put in front of the file name, so it has to bring its own slash.
    EXPECT_EQ(font.pagePaths[0], "fonts/tiny.png");
    EXPECT_EQ(font.kerning(65, 66), -2);
    // Kerning belongs to an ordered pair: the -2 for 65 then 66 does not apply to 66 then 65.
    EXPECT_EQ(font.kerning(66, 65), 0);
    EXPECT_EQ(font.findChar(67), nullptr);
}

TEST(BMFontLoader, GlyphsOutsideTheRealPageAreDroppedOnValidation) {
    BMFontData font = BMFontLoader::loadString(kMinimal, "", "tiny.fnt");
    ASSERT_EQ(font.chars.size(), 2u);
    EXPECT_EQ(font.validateAgainstPage(64, 32), 1);  // 'B' spans x 60..68 on a 64-wide page
    ASSERT_NE(font.findChar(65), nullptr);
    EXPECT_EQ(font.findChar(66), nullptr);
    // A second pass drops nothing, as the glyph that did not fit is already gone; the lookup above
    // no longer finds it either.
    EXPECT_EQ(font.validateAgainstPage(64, 32), 0);
}

// None of the added lines may change the font: the two glyphs, one page and one kerning pair of
// the minimal text are all that remain.
TEST(BMFontLoader, BadGlyphsAndPagesAreSkippedWithALogLine) {
    const std::string text = std::string(kMinimal) +
                             "char id=67 x=-1 y=0 width=4 height=4 page=0\n"   // negative rectangle
                             "char id=68 x=0 y=0 width=4 height=4 page=3\n"    // undeclared page
                             "char id=69 x=zz y=0 width=4 height=4 page=0\n"   // not a number
                             "char id=65 x=0 y=0 width=4 height=4 page=0\n"    // repeated
                             "char x=0 y=0 width=4 height=4 page=0\n"          // no id
                             "page id=999999 file=\"huge.png\"\n"
                             "kerning first=a second=66 amount=1\n"
                             "chars count=4000000000\n";  // counts are never trusted for allocation
    hmtest::LogCapture log;
    const BMFontData font = BMFontLoader::loadString(text, "", "odd.fnt");
    ASSERT_FALSE(font.empty());
    EXPECT_EQ(font.chars.size(), 2u);
    EXPECT_EQ(font.pageFiles.size(), 1u);
    EXPECT_EQ(font.kernings.size(), 1u);
    EXPECT_TRUE(log.contains("odd.fnt line 9: bad glyph"));
    EXPECT_TRUE(log.contains("odd.fnt line 11: bad x=\"zz\""));
    EXPECT_TRUE(log.contains("line 12: glyph 65 repeated"));
    // Glyphs on undeclared pages are reported as one total instead of by line.
    EXPECT_TRUE(log.contains("1 glyphs on a page the file does not declare"));
    EXPECT_TRUE(log.contains("line 14: bad page"));
}

TEST(BMFontLoader, UnusableFilesGiveEmptyWithALogLine) {
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Each text lacks something a font must have, or is in a form the loader does not read, and is
    // paired with a piece of the message expected. The binary case passes its length, 6, because a
    // string built without one would stop at the zero byte. In the page gap case only page 1 is
    // declared, so page 0 is missing.
    const Case cases[] = {
        {"no page", "common lineHeight=1\nchar id=65 x=0 y=0 width=1 height=1\n", "no page image"},
        {"no glyph", "page id=0 file=\"a.png\"\n", "no glyph"},
        {"page gap", "page id=1 file=\"b.png\"\nchar id=65 page=1\n", "page id missing"},
        {"broken XML", "<font><info face='x'></font>", "line 1"},
        {"other XML", "<map/>", "not <font>"},
        {"binary", std::string("BMF\x03\x01\x00", 6), "binary form"},
        {"empty", "", "no page image"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case, so a message from one cannot satisfy the check of the
        // next.
        hmtest::LogCapture log;
        EXPECT_TRUE(BMFontLoader::loadString(c.text, "", "bad.fnt").empty()) << c.name;
        EXPECT_TRUE(log.contains("bad.fnt")) << c.name << ": " << log.joined();
        EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.joined();
    }
}

TEST(BMFontLoader, ReadsEveryFontTheGamePackages) {
    int fonts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(hmtest::resourcePath("fonts"))) {
        // Files with other extensions are passed over and not counted.
        if (entry.path().extension() != ".fnt") continue;
        ++fonts;
        const std::string name = entry.path().filename().string();
        hmtest::LogCapture log;
        BMFontData font = BMFontLoader::loadFile(entry.path().string());
        ASSERT_FALSE(font.empty()) << name << ": " << log.joined();
        EXPECT_NE(font.findChar('0'), nullptr) << name;
        // Here the size is the one the font file itself declares; the page image is not opened by
        // this test.
        EXPECT_EQ(font.validateAgainstPage(font.scaleW, font.scaleH), 0) << name;
        EXPECT_TRUE(log.lines().empty()) << name << ": " << log.joined();
    }
    // Without this the test would pass on a directory that holds no fonts.
    EXPECT_GT(fonts, 0);
}
