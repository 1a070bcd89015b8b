// Every sprite frame and picture the game asks for by name exists in the packaged sprite sheets or as a
// file, the sheets themselves are sound, and the names table of docs/content-art.md is true.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "engine/formats/BMFontLoader.h"
#include "engine/formats/Plist.h"
#include "engine/formats/TmxLoader.h"
#include "support/Fixtures.h"

namespace {

// Paths under the resource folder. They are also the keys of frames_ and must match, letter for
// letter, the sheet names in the docs table.
const std::array<const char*, 3> kSheets = {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"};

// A frame's place in its texture in pixels. It stays all zero when the sheet's text does not hold
// exactly four numbers.
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// "{{x,y},{w,h}}" or "{w,h}" into its numbers.
std::vector<int> numbersIn(const std::string& text) {
    std::vector<int> out;
    static const std::regex number("-?[0-9]+");
    // Whatever lies between numbers is skipped, so "{{2,4},{90,88}}" gives 2, 4, 90, 88 and an
    // empty text gives an empty list. Callers check the count before they index. A decimal would
    // come out as two numbers: "1.5" gives 1 and 5.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        out.push_back(std::stoi(it->str()));
    }
    return out;
}

// Binary mode keeps the bytes as they are, which the PNG check needs. A file that cannot be opened
// reads as an empty string, so callers see missing content and not an error.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height from a PNG's header chunk; (0, 0) when the file is not a PNG.
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    const std::string bytes = readText(path);
    // 24 bytes cover the 8-byte signature, the chunk's length and type (4 each), and the width and
    // height (4 each). Testing the size first keeps the reads at 16 and 20 inside the string.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {0, 0};
    }
    auto be32 = [&](size_t at) {
        // PNG stores numbers with the highest byte first. The cast to uint8_t comes before the
        // widening because char may be signed, and a byte from 0x80 up would otherwise spread ones
        // over the higher bits. Bytes 00 00 02 D0 give 2 * 256 + 208 = 720.
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    return {be32(16), be32(20)};
}

// Reads the three sheets once for the whole suite and answers name lookups from memory. The map is
// shared by every test of the suite, so tests must only read it.
class Sheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        frames_ = new std::map<std::string, std::map<std::string, FrameRect>>();
        for (const char* sheet : kSheets) {
            const eng::ValueMap root = eng::Plist::readDictionaryFile(hmtest::resourcePath(sheet));
            // The sheet gets its entry even when it has no "frames" section, so lookups in it fail
            // by name and do not stop the set-up.
            auto& out = (*frames_)[sheet];
            auto it = root.find("frames");
            if (it == root.end()) continue;
            for (const auto& [name, value] : it->second.asValueMap()) {
                const auto n = numbersIn(value.asValueMap().count("frame") ? value.asValueMap().at("frame").asString() : "");
                FrameRect r;
                // A malformed rectangle still records the name: lookups ask only whether a frame
                // exists, and the sheet test further down reads the numbers again and checks them.
                if (n.size() == 4) r = {n[0], n[1], n[2], n[3]};
                out[name] = r;
            }
        }
    }
    static void TearDownTestSuite() {
        // The map is owned by a plain static pointer, so it is freed here and reset to null to
        // keep a second set-up from meeting a dangling one.
        delete frames_;
        frames_ = nullptr;
    }
    // Accepts the name from whichever sheet has it; use hasFrameIn where the sheet matters.
    static bool hasFrame(const std::string& name) {
        for (const auto& [sheet, names] : *frames_) {
            if (names.count(name)) return true;
        }
        return false;
    }
    static bool hasFrameIn(const std::string& sheet, const std::string& name) {
        // find is used because operator[] would add an empty entry for an unknown sheet. An
        // unknown sheet therefore answers false.
        auto it = frames_->find(sheet);
        return it != frames_->end() && it->second.count(name) != 0;
    }
    static std::map<std::string, std::map<std::string, FrameRect>>* frames_;
};
std::map<std::string, std::map<std::string, FrameRect>>* Sheets::frames_ = nullptr;

// Both ends are included: "pet", 1, 5, "_selected.png" gives pet1_selected.png to
// pet5_selected.png. When first is above last the list is empty.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back(prefix + std::to_string(i) + suffix);
    return out;
}

// Frame names the game code asks the frame cache for, directly or by a format string.
std::vector<std::string> framesTheGameNames() {
    std::vector<std::string> names = {
        // board floor ("tile%d.png" with (col + row) mod 2) and outline corners
        "tile0.png", "tile1.png", "tile2_1.png", "tile2_1_1.png", "tile2_2.png", "tile2_2_1.png", "tile2_3.png",
        "tile2_3_1.png", "tile2_4.png", "tile2_4_1.png", "tile2_5.png", "tile2_6.png", "tile2_7.png", "tile2_8.png",
        // chain line, bomb indicator, item preview
        "lineIn.png", "lineOut.png", "bomb_w.png", "findBox.png",
        // target icons
        "eatMud.png", "eatStumps.png", "eatBombRow.png", "eatBombColumn.png", "eatBombSurrounding.png", "eatFlower.png",
        // booster texts, tutorials, avatars, spinner
        "text_5move.png", "text_30second.png", "MaskTile.png", "handTutItem.png", "arrowTutBooster.png",
        "heroAvatar.png", "heroAvatar_in.png", "friendAvatar.png", "imageLoading.png",
        // frames the resource profile's keys resolve to
        "flower.png", "plant.png", "bomb_r.png", "bomb_c.png", "bomb_a.png", "block.png", "chaingold.png",
        "chainsilver.png", "mud.png", "stumps.png", "barrierlevel1.png", "barrierlevel2.png", "barrierBlock.png"};
    // The numbered families follow the fixed names. Their ranges are written out here, so a new
    // picture in a family is checked only once its last number is raised.
    for (auto& n : numbered("eatPet", 1, 5, ".png")) names.push_back(n);
    for (auto& n : numbered("pet", 1, 5, ".png")) names.push_back(n);
    for (auto& n : numbered("pet", 1, 5, "_selected.png")) names.push_back(n);
    for (auto& n : numbered("sm_item", 1, 12, ".png")) names.push_back(n);
    for (auto& n : numbered("btnDailyItem", 1, 4, ".png")) names.push_back(n);
    return names;
}

// Pictures the game opens by path.
const std::vector<std::string> kFilesTheGameNames = {
    "res2/bg_1.png", "res2/bg_title.png", "res2/black.png", "res2/point_white.png", "torvena/9patch.png",
    "torvena/img_more_border.png", "torvena/img_more_new.png", "torvena/installNow.png", "torvena/intersBoard.png",
    "torvena/cambria.ttf", "FB_ShareImage.png", "fonts/score22.fnt", "fonts/score22_bg.fnt"};

TEST_F(Sheets, EveryFrameTheGameNamesIsInASheet) {
    for (const auto& name : framesTheGameNames()) {
        // EXPECT and not ASSERT, so one run reports all missing names.
        EXPECT_TRUE(hasFrame(name)) << name;
    }
}

// The general test is content with a symbol in any sheet; this one insists on the slot machine's
// own.
TEST_F(Sheets, SlotSymbolsAreInTheSlotMachineSheet) {
    for (const auto& name : numbered("sm_item", 1, 12, ".png")) {
        EXPECT_TRUE(hasFrameIn("res/slotmachine.plist", name)) << name;
    }
}

TEST(ArtFiles, EveryFileTheGameNamesExists) {
    for (const auto& path : kFilesTheGameNames) {
        EXPECT_TRUE(std::filesystem::is_regular_file(hmtest::resourcePath(path))) << path;
    }
}

TEST(ArtFiles, BlackIsOneOpaquePixelBecauseTheGameScalesItToSize) {
    // Overlays, stencils and the tutorial's 90 x 90 holes scale this sprite by the size they need.
    EXPECT_EQ(pngSize(hmtest::resourcePath("res2/black.png")), std::make_pair(1u, 1u));
}

TEST(ArtFiles, BackgroundsFillTheDesignResolution) {
    for (const char* bg : {"res2/bg_1.png", "res2/bg_title.png"}) {
        EXPECT_EQ(pngSize(hmtest::resourcePath(bg)), std::make_pair(720u, 1280u)) << bg;
    }
}

TEST_F(Sheets, SheetsAreFormatTwoWithTheirTextureAndFramesInsideIt) {
    for (const char* sheet : kSheets) {
        SCOPED_TRACE(sheet);
        const eng::ValueMap root = eng::Plist::readDictionaryFile(hmtest::resourcePath(sheet));
        // These are ASSERTs because the at calls below need the keys to be there.
        ASSERT_TRUE(root.count("metadata"));
        const eng::ValueMap& meta = root.at("metadata").asValueMap();
        ASSERT_TRUE(meta.count("format") && meta.count("textureFileName") && meta.count("size"));
        EXPECT_EQ(meta.at("format").asInt(), 2);
        // The texture's name is taken relative to the folder of its sheet, so a texture for
        // res2/pet.plist is looked up in res2.
        const auto texture = (std::filesystem::path(hmtest::resourcePath(sheet)).parent_path() /
                              meta.at("textureFileName").asString()).string();
        const auto [tw, th] = pngSize(texture);
        const auto declared = numbersIn(meta.at("size").asString());
        ASSERT_EQ(declared.size(), 2u);
        // The size written in the sheet must equal the real one in the PNG header. A missing
        // texture reads as 0 by 0, which also makes the frame bounds below fail.
        EXPECT_EQ(declared[0], int(tw));
        EXPECT_EQ(declared[1], int(th));
        EXPECT_LE(tw, 2048u);
        EXPECT_LE(th, 2048u);

        const auto& frames = root.at("frames").asValueMap();
        EXPECT_FALSE(frames.empty());
        std::vector<FrameRect> rects;
        for (const auto& [name, value] : frames) {
            const eng::ValueMap& f = value.asValueMap();
            const auto r = numbersIn(f.count("frame") ? f.at("frame").asString() : "");
            // Stops before r[0] to r[3] are read from a shorter list.
            ASSERT_EQ(r.size(), 4u) << name;
            EXPECT_GT(r[2], 0) << name;
            EXPECT_GT(r[3], 0) << name;
            EXPECT_GE(r[0], 0) << name;
            EXPECT_GE(r[1], 0) << name;
            // The far edge may touch the texture's border but not pass it: in a texture 256 wide,
            // x 200 allows a width up to 56.
            EXPECT_LE(r[0] + r[2], int(tw)) << name;
            EXPECT_LE(r[1] + r[3], int(th)) << name;
            // Frames must be stored upright, so width and height can be used as they stand;
            // leaving the key out counts as upright.
            EXPECT_FALSE(f.count("rotated") && f.at("rotated").asBool()) << name;
            // The source size must equal the packed size, meaning no transparent margin was
            // trimmed: a frame of {90,90} needs a sourceSize of {90,90}.
            EXPECT_EQ(numbersIn(f.count("sourceSize") ? f.at("sourceSize").asString() : ""), std::vector<int>({r[2], r[3]}))
                << name;
            rects.push_back({r[0], r[1], r[2], r[3]});
        }
        // Frames never overlap (with their extruded borders they are at least 4 px apart).
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a frame with itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const auto& a = rects[i];
                const auto& b = rects[j];
                // A gap of 4 px along one axis is enough. With a at x 0 and 90 wide, b clears it
                // on the right from x 94 on, whatever their rows.
                const bool apart = a.x + a.w + 4 <= b.x || b.x + b.w + 4 <= a.x || a.y + a.h + 4 <= b.y || b.y + b.h + 4 <= a.y;
                EXPECT_TRUE(apart) << "frames " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST(ArtFiles, ScoreFontAndItsBackgroundShareOneGlyphLayout) {
    // The score pop-up lays a score22 label over a score22_bg label of the same text: their glyph
    // boxes must match exactly or the colour drifts off its outline.
    auto charLines = [](const std::string& path) {
        std::vector<std::string> lines;
        std::istringstream in(readText(path));
        std::string line;
        while (std::getline(in, line)) {
            // rfind with position 0 is a prefix test. The space after "char" leaves out the
            // "chars" count line, and the info and page lines are left out too, since font name
            // and picture file may differ between the two.
            if (line.rfind("char ", 0) == 0 || line.rfind("common ", 0) == 0) lines.push_back(line);
        }
        return lines;
    };
    const auto fill = charLines(hmtest::resourcePath("fonts/score22.fnt"));
    const auto back = charLines(hmtest::resourcePath("fonts/score22_bg.fnt"));
    EXPECT_GT(fill.size(), 10u + 1u);  // digits at least, plus the common line
    // Whole lines are compared in file order, so offsets and advances must agree as well as the
    // boxes, and so must the order of the glyphs.
    EXPECT_EQ(fill, back);
}

TEST(ArtFiles, EveryBitmapFontLoadsWithPrintableAsciiInsideItsPage) {
    const std::filesystem::path fonts = hmtest::resourcePath("fonts");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fonts)) {
        if (entry.path().extension() != ".fnt") continue;
        // Counts the fonts found, so that a folder without any cannot pass by never entering the
        // checks.
        ++count;
        SCOPED_TRACE(entry.path().string());
        eng::BMFontData font = eng::BMFontLoader::loadFile(entry.path().string());
        ASSERT_FALSE(font.empty());
        // One page exactly: the size checks below look only at pagePaths[0].
        ASSERT_EQ(font.pagePaths.size(), 1u);
        const auto [w, h] = pngSize(font.pagePaths[0]);
        // The scale values in the font must be the real size of the page picture, as glyph
        // positions are turned into texture coordinates with them.
        EXPECT_EQ(int(w), font.scaleW);
        EXPECT_EQ(int(h), font.scaleH);
        EXPECT_EQ(font.validateAgainstPage(int(w), int(h)), 0);
        // Codes 32 (space) to 126 (tilde), 95 in all; 127 is the control code DEL and needs no
        // glyph.
        for (uint32_t c = 32; c < 127; ++c) EXPECT_NE(font.findChar(c), nullptr) << "code " << c;
        EXPECT_GT(font.lineHeight, 0);
        EXPECT_GT(font.base, 0);
        // The base is measured from the top of the line down to the baseline, so it cannot lie
        // below the line's end.
        EXPECT_LE(font.base, font.lineHeight);
    }
    EXPECT_GE(count, 2);
}

// Rows of the names table: | "name" | where | shows |
std::vector<std::pair<std::string, std::string>> docsTable() {
    const std::string text = readText(hmtest::resourcePath("../docs/content-art.md"));
    const auto begin = text.find("<!-- names:begin -->");
    const auto end = text.find("<!-- names:end -->");
    std::vector<std::pair<std::string, std::string>> rows;
    // Without both markers there are no rows, and the caller's minimum row count turns that into a
    // failure.
    if (begin == std::string::npos || end == std::string::npos) return rows;
    std::istringstream in(text.substr(begin, end - begin));
    std::string line;
    // Takes the quoted name and the second column. The lazy match stops before the space ahead of
    // the next bar, so the column comes out without it. Heading and divider rows have no quoted
    // name and are skipped.
    static const std::regex row("^\\| \"([^\"]+)\" \\| ([^|]+?) \\|");
    while (std::getline(in, line)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) rows.emplace_back(m[1].str(), m[2].str());
    }
    return rows;
}

TEST_F(Sheets, EveryNameOfTheDocsTableIsWhereItSays) {
    const auto rows = docsTable();
    // The lower limit catches a table that was cut short or no longer fits the row pattern, which
    // would otherwise leave little or nothing to check.
    ASSERT_GT(rows.size(), 100u);
    std::set<std::string> listed;
    for (const auto& [name, where] : rows) {
        listed.insert(name);
        if (where == "file") {
            EXPECT_TRUE(std::filesystem::is_regular_file(hmtest::resourcePath(name))) << name;
        } else if (where.find(" px") != std::string::npos) {
            EXPECT_TRUE(std::filesystem::is_regular_file(hmtest::resourcePath(name))) << name;  // a font row
        } else {
            // Here the second column must be a sheet path exactly as in kSheets; other text finds
            // no sheet and fails.
            EXPECT_TRUE(hasFrameIn(where, name)) << name << " in " << where;
        }
    }
    // And the table leaves nothing out.
    for (const auto& [sheet, names] : *frames_) {
        // The opposite direction: each frame in the sheets must have a row, so adding art means
        // adding it to the table.
        for (const auto& [name, rect] : names) EXPECT_TRUE(listed.count(name)) << name << " of " << sheet << " is not in the table";
    }
}

// Frames 1 to "frameCount" of one animation definition, named by its "format" (one %d).
void collectDefinitionFrames(const eng::ValueMap& entry, std::vector<std::string>& out) {
    const std::string format = entry.count("format") ? entry.at("format").asString() : "";
    const auto at = format.find("%d");
    if (at == std::string::npos) {
        // A format without %d yields a name that is meant not to be found, so the calling test
        // fails and its message shows the faulty format. A padded form such as %02d ends up here
        // too.
        out.push_back(format + " (no %d)");
        return;
    }
    const int count = entry.count("frameCount") ? entry.at("frameCount").asInt() : 0;
    // The number replaces the two characters of %d: "walk%d.png" with a count of 3 gives
    // walk1.png, walk2.png and walk3.png. A missing count is 0 and gives no names.
    for (int i = 1; i <= count; ++i) out.push_back(format.substr(0, at) + std::to_string(i) + format.substr(at + 2));
}

// Every animation of the "Animations" section, groups included.
void collectAnimationFrames(const eng::ValueMap& section, std::vector<std::string>& out) {
    for (const auto& [key, value] : section) {
        const eng::ValueMap& entry = value.asValueMap();
        // An entry with both keys is an animation; one lacking either is taken for a group and
        // searched in turn, to whatever depth the groups nest.
        if (entry.count("format") && entry.count("frameCount")) {
            collectDefinitionFrames(entry, out);
        } else {
            collectAnimationFrames(entry, out);
        }
    }
}

// Sprite-frame names that the resource profile maps its keys to (strings of its "SpriteFrame" section,
// nested groups included) and the frames of its animations.
void collectProfileFrames(const eng::Value& v, std::vector<std::string>& out) {
    if (v.getType() == eng::Value::Type::STRING) {
        out.push_back(v.asString());
    } else if (v.getType() == eng::Value::Type::MAP) {
        for (const auto& [key, child] : v.asValueMap()) {
            // Under this key sits an animation definition, whose strings are a format and not
            // frame names, so it must not go through the plain string branch. Values that are
            // neither string nor map add nothing.
            if (key == "animation") {
                collectDefinitionFrames(child.asValueMap(), out);
            } else {
                collectProfileFrames(child, out);
            }
        }
    }
}

TEST_F(Sheets, EveryFrameTheResourceProfileNamesIsInASheet) {
    const std::string path = hmtest::resourcePath("profile.plist");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "the committed " << path << " is missing";
    const eng::ValueMap profile = eng::Plist::readDictionaryFile(path);
    ASSERT_TRUE(profile.count("SpriteFrame"));
    std::vector<std::string> names;
    collectProfileFrames(profile.at("SpriteFrame"), names);
    // An empty list would let the loop below pass without checking a single name.
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) EXPECT_TRUE(hasFrame(name)) << name;
}

TEST_F(Sheets, EveryFrameOfTheResourceProfilesAnimationsIsInASheet) {
    const std::string path = hmtest::resourcePath("profile.plist");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "the committed " << path << " is missing";
    const eng::ValueMap profile = eng::Plist::readDictionaryFile(path);
    ASSERT_TRUE(profile.count("Animations"));
    std::vector<std::string> names;
    // Groups are flattened into one list, so a failure names the frame but not the animation it
    // belongs to.
    collectAnimationFrames(profile.at("Animations").asValueMap(), names);
    for (const auto& name : names) EXPECT_TRUE(hasFrame(name)) << name;
}

TEST(ArtFiles, MapPagesHoldFortyLevelSpotsInsideTheMap) {
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const eng::TmxMap map = eng::TmxLoader::loadFile(hmtest::resourcePath("res2/map_page" + std::to_string(page) + ".tmx"));
        // Eight columns of 90 make 720, the width of the design resolution.
        ASSERT_EQ(map.width, 8);
        ASSERT_GT(map.height, 0);
        ASSERT_EQ(map.tileWidth, 90);
        ASSERT_EQ(map.tileHeight, 90);
        ASSERT_EQ(map.tilesets.size(), 1u);
        const auto& ts = map.tilesets[0];
        EXPECT_EQ(pngSize(ts.image), std::make_pair(uint32_t(ts.imageWidth), uint32_t(ts.imageHeight))) << ts.image;
        const auto* ground = map.tileLayer("ground");
        ASSERT_NE(ground, nullptr);
        for (uint32_t gid : ground->gids) {
            // Gid 0 marks an empty cell in TMX and lies below firstGid, so the ground may have no
            // holes. With firstGid 1 and 12 tiles, 1 to 12 are accepted.
            EXPECT_GE(gid, uint32_t(ts.firstGid));
            EXPECT_LT(gid, uint32_t(ts.firstGid + ts.tileCount));
        }
        const auto* group = map.objectGroup("button");
        ASSERT_NE(group, nullptr);
        const auto* chart = group->object("chart");
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->enginePoints.size(), 40u);
        // Starts below any allowed height so the first spot passes, and starts again for each
        // page.
        float previousY = -1;
        for (const auto& p : chart->enginePoints) {
            // The points are relative to the chart object, so its position is added to get a place
            // on the map.
            const float x = chart->enginePosition.x + p.x;
            const float y = chart->enginePosition.y + p.y;
            // Spots keep half a tile from the edges: x from 45 to 675, and on a map 20 tiles high
            // y stays between 45 and 1755.
            EXPECT_GE(x, 45.f);
            EXPECT_LE(x, 720.f - 45.f);
            EXPECT_GT(y, 45.f);
            EXPECT_LT(y, map.height * 90.f - 45.f);
            EXPECT_GT(y, previousY);  // level 1 at the bottom, climbing
            previousY = y;
        }
    }
}

TEST_F(Sheets, EveryItemPictureOfTheCatalogueIsInASheet) {
    const std::string path = hmtest::resourcePath("storeItem.json");
    ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "the committed " << path << " is missing";
    rapidjson::Document doc;
    // Parse copies the strings into the document, so the temporary text may go away after this
    // line.
    doc.Parse(readText(path).c_str());
    ASSERT_FALSE(doc.HasParseError());
    ASSERT_TRUE(doc.IsArray());
    EXPECT_GT(doc.Size(), 0u);
    for (const auto& item : doc.GetArray()) {
        // The type is checked first because rapidjson asserts when GetString is called on a value
        // that is no string.
        ASSERT_TRUE(item.IsObject() && item.HasMember("Item_Img") && item["Item_Img"].IsString());
        EXPECT_TRUE(hasFrame(item["Item_Img"].GetString())) << item["Item_Img"].GetString();
    }
}

}  // namespace
