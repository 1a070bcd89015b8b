/*
 * Builds small TMX maps as strings, or takes fixture files, loads them through TmxLoader and
 * checks the resulting TmxMap together with the log lines captured meanwhile. The helpers at the
 * top form a pipeline: gids become little-endian bytes, are optionally compressed, turn into
 * base64 text, and are then wrapped first in a layer and then in a whole map. A LogCapture has to
 * exist before the load it watches, since a refused map shows itself only as an empty result plus
 * a logged message. One test changes the search paths of the process-wide FileUtils and puts them
 * back before it checks anything.
 */
#include "engine/formats/TmxLoader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#ifdef HM_HAVE_ZSTD
#include <zstd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// Reads the whole file in binary mode, so line endings and picture bytes arrive unchanged. A file
// that cannot be opened gives an empty string, not an error, so a wrong fixture path only shows in
// the checks that follow.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit digits. One or two
// bytes left at the end are padded with '=' to a full group of four, so 12 bytes give 16
// characters and 4 bytes give 8, the last two of them '='.
std::string base64(const std::string& bytes) {
    static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to uint8_t matter: where char is signed, a byte such as 0x80 would otherwise
        // be sign-extended and spill ones into the higher digits, and a[v >> 18] would index
        // outside the alphabet.
        const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]);
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], a[v & 63]};
    }
    // The loop stops with i at the first byte not yet encoded, so i + 1 == size means one byte is
    // left and i + 2 == size means two. When the length is a multiple of three, or the input is
    // empty, neither branch runs and no padding is added.
    if (i + 1 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16;
        out += {a[v >> 18], a[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const uint32_t v = uint8_t(bytes[i]) << 16 | uint8_t(bytes[i + 1]) << 8;
        out += {a[v >> 18], a[(v >> 12) & 63], a[(v >> 6) & 63], '='};
    }
    return out;
}

// Writes each gid lowest byte first, whatever the byte order of the machine, because the byte is
// picked by shifting. 0x80000002 becomes 02 00 00 80. This is the layout the binary layer
// encodings carry, four bytes a cell.
std::string littleEndian(const std::vector<uint32_t>& gids) {
    std::string out;
    for (uint32_t g : gids) out += {char(g), char(g >> 8), char(g >> 16), char(g >> 24)};
    return out;
}

// Compresses in a single call, as a zlib stream or a gzip one. It shares its name with zlib's own
// function: the call further down passes a z_stream pointer, which leads argument-dependent lookup
// to the global function, while callers passing a string and a bool get this one.
std::string deflate(const std::string& bytes, bool gzip) {
    z_stream zs{};
    // The window bits also select the wrapper: 15 is the largest window with a zlib header, and
    // adding 16, hence 31, asks for a gzip header and trailer instead.
    deflateInit2(&zs, 9, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // Z_FINISH completes in one call only if the output buffer is large enough, so the buffer is
    // sized from zlib's upper bound, which is asked for after the init because it depends on the
    // stream's settings. The string is cut to total_out afterwards.
    std::string out(deflateBound(&zs, bytes.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    zs.avail_in = static_cast<uInt>(bytes.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// The default tileset covers gids 1 to 10. The last parameter is pasted in ahead of the layers as
// plain XML, so tests also use it to replace the tileset with a faulty one or with a block of map
// properties. Nothing is escaped or checked, which lets callers build broken maps on purpose.
std::string mapWith(int w, int h, const std::string& layers, const std::string& tilesets =
                                                                  R"(<tileset firstgid="1" name="t" tilewidth="32" tileheight="32" tilecount="10" columns="5"/>)") {
    return R"(<?xml version="1.0"?><map orientation="orthogonal" width=")" + std::to_string(w) + R"(" height=")" +
           std::to_string(h) + R"(" tilewidth="32" tileheight="32">)" + tilesets + layers + "</map>";
}

// The width and height given here are written independently of the body and of the enclosing map,
// so a test can make the three disagree. With empty attributes the data element holds plain tile
// elements.
std::string layerWith(int w, int h, const std::string& dataAttributes, const std::string& body,
                      const std::string& name = "L") {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\"><data " + dataAttributes + ">" + body + "</data></layer>";
}

// Raw gids with every flag bit Tiled writes, the hexagonal one included.
const std::vector<uint32_t> kRaw = {0, 1, 0x80000002u, 0x40000003u, 0x20000004u, 0xF0000005u};
// Together with kFlags this is kRaw taken apart: for each index, kGids[i] | kFlags[i] equals
// kRaw[i]. The last cell, 0xF0000005, splits into gid 5 and flags 0xF0000000, so all four top bits
// have to leave the gid.
const std::vector<uint32_t> kGids = {0, 1, 2, 3, 4, 5};
const std::vector<uint32_t> kFlags = {0, 0, 0x80000000u, 0x40000000u, 0x20000000u, 0xF0000000u};

}  // namespace

// The same six cells are written in each supported encoding and must load identically, without a
// single log line. Expected values are shared across the cases, so a new encoding needs only one
// more entry in the list.
TEST(TmxLoader, EveryEncodingGivesTheSameCellsWithFlagsSplitOff) {
    const std::string le = littleEndian(kRaw);
    std::string csv, xml;
    for (size_t i = 0; i < kRaw.size(); ++i) {
        // A line break follows each third value, after its comma, giving two rows as in a 3 x 2
        // layer. The carriage return is there to check that the CSV reader skips Windows line
        // endings. No comma follows the last value, which could count as an extra cell.
        csv += std::to_string(kRaw[i]) + (i + 1 < kRaw.size() ? (i % 3 == 2 ? ",\r\n" : ",") : "");
        // A zero cell is written without a gid attribute, so the XML case also checks that a
        // missing gid reads as an empty cell.
        xml += kRaw[i] ? "<tile gid=\"" + std::to_string(kRaw[i]) + "\"/>" : "<tile/>";
    }
    struct Case {
        const char* name;
        std::string attributes, body;
    };
    std::vector<Case> cases = {
        {"xml", "", xml},
        {"csv", "encoding=\"csv\"", "\n" + csv + "\n"},
        {"base64", "encoding=\"base64\"", "\n   " + base64(le) + "\n  "},
        {"zlib", "encoding=\"base64\" compression=\"zlib\"", base64(deflate(le, false))},
        {"gzip", "encoding=\"base64\" compression=\"gzip\"", base64(deflate(le, true))},
    };
#ifdef HM_HAVE_ZSTD
    std::string z(ZSTD_compressBound(le.size()), '\0');
    // The buffer starts at the worst-case size and is cut to the number of bytes ZSTD_compress
    // returns. The leftover zeros would otherwise be encoded as part of the layer data.
    z.resize(ZSTD_compress(z.data(), z.size(), le.data(), le.size(), 3));
    cases.push_back({"zstd", "encoding=\"base64\" compression=\"zstd\"", base64(z)});
#endif
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one encoding's messages from failing the next, and
        // lets the failure text name the right cause.
        hmtest::LogCapture log;
        const TmxMap map = TmxLoader::loadString(mapWith(3, 2, layerWith(3, 2, c.attributes, c.body)), "");
        ASSERT_FALSE(map.empty()) << c.name << ": " << log.joined();
        ASSERT_EQ(map.tileLayers.size(), 1u);
        EXPECT_EQ(map.tileLayers[0].gids, kGids) << c.name;
        EXPECT_EQ(map.tileLayers[0].flags, kFlags) << c.name;
        // Cell (2, 1) is index 1 * 3 + 2 = 5 of a layer three wide. For (3, 0) the plain index
        // would be 3, which holds gid 3, so the expected 0 shows that the column is checked
        // against the width and does not wrap into the next row.
        EXPECT_EQ(map.tileLayers[0].gidAt(2, 1), 5u) << c.name;  // row by row from the top-left
        EXPECT_EQ(map.tileLayers[0].gidAt(3, 0), 0u) << c.name;  // outside the layer
        EXPECT_TRUE(log.lines().empty()) << c.name << ": " << log.joined();
    }
}

// Each case is a map with one fault, and the load must refuse the whole map, leave no tile layers
// behind, and log both the name it was given and a phrase that identifies the fault. The phrase
// matters because a map refused for some other reason would also come back empty.
TEST(TmxLoader, BadMapsGiveAnEmptyResultAndALogLine) {
    // 40000 bytes, exactly what a 100 x 100 layer needs at four bytes a cell. The "zlib too short"
    // case drops the first four, so the stream unpacks correctly but ends one cell early.
    const std::string zeros100(100 * 100 * 4, '\0');
    const std::string bomb(16 << 20, '\0');  // 16 MB of zeros for a layer of 40 KB, about 16 KB deflated
    struct Case {
        const char* name;
        std::string text;
        // A fragment of the expected message, not the full text, so the wording around it may
        // change. Altering the fragment itself in the loader means altering it here.
        const char* logged;
    };
    // The faults sit just past a limit where there is one: three CSV values for two cells,
    // 4294967296 as the first number that needs 33 bits, 12 bytes where 2 x 2 cells need 16. In
    // "layer size differs" the six values do fit the 3 x 2 layer, so only its disagreement with
    // the 2 x 2 map is left to complain about.
    const std::vector<Case> cases = {
        {"malformed XML", "<map width=\"1\"><layer></map>", "line 1"},
        {"not a map", "<tileset/>", "not <map>"},
        {"isometric", "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>",
         "only orthogonal"},
        {"too wide", mapWith(2000, 2, ""), "beyond 1024"},
        {"no size", "<map tilewidth=\"32\" tileheight=\"32\"/>", "map size"},
        {"no tile size", "<map width=\"2\" height=\"2\"/>", "tile size"},
        {"csv too long", mapWith(2, 1, layerWith(2, 1, "encoding=\"csv\"", "1,2,3")), "more cells"},
        {"csv not a number", mapWith(2, 1, layerWith(2, 1, "encoding=\"csv\"", "1,x")), "bad number"},
        {"csv beyond 32 bits", mapWith(1, 1, layerWith(1, 1, "encoding=\"csv\"", "4294967296")), "32 bits"},
        {"xml too many", mapWith(1, 1, layerWith(1, 1, "", "<tile/><tile/>")), "more cells"},
        {"layer size differs", mapWith(2, 2, layerWith(3, 2, "encoding=\"csv\"", "1,1,1,1,1,1")), "differs"},
        {"base64 short", mapWith(2, 2, layerWith(2, 2, "encoding=\"base64\"", base64(std::string(12, '\0')))),
         "declared size"},
        {"base64 junk", mapWith(2, 2, layerWith(2, 2, "encoding=\"base64\"", "@@@@")), "bad base64"},
        {"zlib garbage", mapWith(1, 1, layerWith(1, 1, "encoding=\"base64\" compression=\"zlib\"", base64("nonsense!"))),
         "bad zlib"},
        {"unknown encoding", mapWith(1, 1, layerWith(1, 1, "encoding=\"hex\"", "00")), "unknown encoding"},
        {"unknown compression", mapWith(1, 1, layerWith(1, 1, "encoding=\"base64\" compression=\"lzma\"", "AAAA")),
         "unknown compression"},
        {"zlib bomb", mapWith(100, 100, layerWith(100, 100, "encoding=\"base64\" compression=\"zlib\"", base64(deflate(bomb, false)))),
         "more than its declared size"},
        {"gzip bomb", mapWith(100, 100, layerWith(100, 100, "encoding=\"base64\" compression=\"gzip\"", base64(deflate(bomb, true)))),
         "more than its declared size"},
        {"zlib too short", mapWith(100, 100, layerWith(100, 100, "encoding=\"base64\" compression=\"zlib\"", base64(deflate(zeros100.substr(4), false)))),
         "less than its declared size"},
        {"missing tileset", mapWith(1, 1, "", R"(<tileset firstgid="1" source="nowhere.tsx"/>)"), "nowhere.tsx"},
        {"bad firstgid", mapWith(1, 1, "", R"(<tileset firstgid="0"/>)"), "firstgid"},
        {"layer without data", mapWith(1, 1, "<layer name=\"x\"/>"), "without <data>"},
    };
    for (const Case& c : cases) {
        hmtest::LogCapture log;
        const TmxMap map = TmxLoader::loadString(c.text, "", "bad.tmx");
        EXPECT_TRUE(map.empty()) << c.name;
        EXPECT_TRUE(map.tileLayers.empty()) << c.name;
        EXPECT_TRUE(log.contains("bad.tmx")) << c.name << ": " << log.joined();
        EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.joined();
    }
}

// The message must give the place, file and line, and the expected count, here 100 * 100 = 10000
// cells. Editing the fixture so that its layer moves to another line breaks the first log check.
TEST(TmxLoader, ALayerHoldingFewerGidsThanItsSizeIsRefused) {
    hmtest::LogCapture log;
    const std::string path = hmtest::fixturePath("formats/tmx/bad/short-layer-100x100.tmx");
    EXPECT_TRUE(TmxLoader::loadFile(path).empty());
    EXPECT_TRUE(log.contains("short-layer-100x100.tmx line 4"));
    EXPECT_TRUE(log.contains("not width x height = 10000"));
}

TEST(TmxLoader, ManyLayersTogetherCannotExhaustMemory) {
    // Each 1024 x 1024 layer is a few kilobytes of zlib; together they would decode to gigabytes.
    const std::string layer = layerWith(1024, 1024, "encoding=\"base64\" compression=\"zlib\"",
                                        base64(deflate(std::string(1024 * 1024 * 4, '\0'), false)));
    std::string layers;
    // Each layer has the map's own size and exactly the 4194304 bytes it needs, so none is at
    // fault alone. Only the sum, 5 * 1048576 = 5242880 cells, can trigger the refusal, which
    // checks that the loader limits the total and not just the single layer.
    for (int i = 0; i < 5; ++i) layers += layer;
    hmtest::LogCapture log;
    EXPECT_TRUE(TmxLoader::loadString(mapWith(1024, 1024, layers), "").empty());
    EXPECT_TRUE(log.contains("too many cells"));
}

// The tileset holds ten tiles from gid 1, so 25 and 500 point past its end. The loader must
// neither refuse nor zero them, and tilesetForGid still answers with the last tileset starting at
// or below the gid. Gid 0 means an empty cell and has no tileset.
TEST(TmxLoader, GidsBeyondTheTilesetsAreKeptAsNumbers) {
    const TmxMap map = TmxLoader::loadString(mapWith(2, 1, layerWith(2, 1, "encoding=\"csv\"", "25,500")), "");
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.tileLayers[0].gids, (std::vector<uint32_t>{25, 500}));
    EXPECT_EQ(map.tilesetForGid(500), &map.tilesets[0]);  // the game decides what a gid means
    EXPECT_EQ(map.tilesetForGid(0), nullptr);
}

// Follows objects through three views: raw values as stored in the file, engine coordinates with y
// upward, and the integer value maps. The nested group adds its offsets and multiplies its
// opacity: 100 + 5 = 105, 50 - 2 = 48, and 0.5 * 0.5 = 0.25.
TEST(TmxLoader, ObjectsInRawAndEngineCoordinatesWithGroupOffsets) {
    // 4 x 3 tiles of 32: the map is 96 pixels high.
    const std::string text = mapWith(4, 3, R"(
      <group name="outer" offsetx="100" offsety="50" opacity="0.5">
        <objectgroup name="tutorialGame" offsetx="5" offsety="-2" opacity="0.5">
          <object id="7" name="step" type="hint" x="10" y="20" width="30" height="8">
            <properties><property name="text" value="Connect"/></properties>
            <polyline points="0,0 16,-8 32,4.5"/>
          </object>
          <object id="8" x="1.5" y="2"><point/></object>
          <object id="9" gid="2147483651" x="0" y="96" width="32" height="32"/>
        </objectgroup>
      </group>
      <objectgroup name="flat"><object id="1" x="10" y="20" width="30" height="8"><polygon points="0,0 4,4"/></object></objectgroup>)");
    const TmxMap map = TmxLoader::loadString(text, "");
    ASSERT_FALSE(map.empty());
    const TmxObjectGroup* group = map.objectGroup("tutorialGame");
    ASSERT_NE(group, nullptr);
    // The list names the enclosing groups only, not the object group itself.
    EXPECT_EQ(group->groups, std::vector<std::string>{"outer"});
    EXPECT_DOUBLE_EQ(group->offsetX, 105);
    EXPECT_DOUBLE_EQ(group->offsetY, 48);
    EXPECT_DOUBLE_EQ(group->opacity, 0.25);
    ASSERT_EQ(map.groupLayers.size(), 1u);
    EXPECT_EQ(map.groupLayers[0].name, "outer");

    const TmxObject& step = group->objects[0];
    EXPECT_EQ(step.shape, TmxObjectShape::Polyline);
    EXPECT_DOUBLE_EQ(step.x, 10);  // raw: no offsets
    EXPECT_DOUBLE_EQ(step.y, 20);
    ASSERT_EQ(step.points.size(), 3u);
    EXPECT_DOUBLE_EQ(step.points[2].y, 4.5);
    // Engine: y upward from the bottom edge, offsets included; points relative with y flipped.
    EXPECT_EQ(step.enginePosition, Vec2(115, 96 - 68));
    ASSERT_EQ(step.enginePoints.size(), 3u);
    EXPECT_EQ(step.enginePoints[1], Vec2(16, 8));
    EXPECT_EQ(step.enginePoints[2], Vec2(32, -4.5f));
    EXPECT_EQ(group->objects[1].shape, TmxObjectShape::Point);
    EXPECT_EQ(group->objects[2].shape, TmxObjectShape::Tile);
    // The file's gid 2147483651 is 0x80000003, so the top bit becomes the horizontal flip and 3
    // remains. Objects get the same split as layer cells.
    EXPECT_EQ(group->objects[2].gid, 3u);
    EXPECT_EQ(group->objects[2].flags, TmxFlip::Horizontal);

    // The level code's view: whole numbers, y = mapHeight - y - offsetY - height.
    const ValueVector objects = group->objectsAsValueMaps(map.pixelHeight());
    ASSERT_EQ(objects.size(), 3u);
    const ValueMap& m = objects[0].asValueMap();
    EXPECT_EQ(m.at("x").asInt(), 10 + 105);
    // This y is 20, while enginePosition.y above is 28: the value map measures to the object's
    // bottom edge, the engine position to its top, and the object is 8 high. Swapping one for the
    // other shifts each object by its own height.
    EXPECT_EQ(m.at("y").asInt(), 96 - 20 - 48 - 8);
    EXPECT_EQ(m.at("name").asString(), "step");
    EXPECT_EQ(m.at("type").asString(), "hint");
    EXPECT_EQ(m.at("text").asString(), "Connect");
    const ValueVector& points = m.at("polylinePoints").asValueVector();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].asValueMap().at("x").asInt(), 16 + 105);
    // Points in the value maps get the group offset added but keep y downward, giving 40 here,
    // unlike enginePoints, where y is negated and no offset is added. The object's own x and y are
    // in neither.
    EXPECT_EQ(points[1].asValueMap().at("y").asInt(), -8 + 48);
    EXPECT_EQ(points[2].asValueMap().at("y").asInt(), 52);  // 4.5 + 48 truncated
    EXPECT_EQ(objects[2].asValueMap().at("gid").asInt(), 3);

    // Held by value because the vector it comes from is a temporary that dies at the end of this
    // statement. A polygon's points go under "points" and a polyline's under "polylinePoints", so
    // the shape can be told from the key.
    const ValueMap flat = map.objectGroup("flat")->objectsAsValueMaps(map.pixelHeight())[0].asValueMap();
    EXPECT_EQ(flat.at("y").asInt(), 96 - 20 - 8);
    EXPECT_EQ(flat.at("points").asValueVector().size(), 2u);
    EXPECT_EQ(flat.count("polylinePoints"), 0u);
}

// The second pair uses a semicolon, and the whole list is dropped, including the valid first pair,
// so no half-read shape gets through. Unlike the faults in the bad map cases, this one does not
// cost the map.
TEST(TmxLoader, MalformedPointsAreLoggedAndLeftEmpty) {
    hmtest::LogCapture log;
    const TmxMap map = TmxLoader::loadString(
        mapWith(1, 1, R"(<objectgroup name="g"><object id="3"><polyline points="0,0 1;2"/></object></objectgroup>)"), "",
        "pts.tmx");
    ASSERT_FALSE(map.empty());
    EXPECT_TRUE(map.objectGroups[0].objects[0].points.empty());
    EXPECT_TRUE(log.contains("pts.tmx line 1: malformed points of object 3"));
}

TEST(TmxLoader, TypedPropertiesAndValuesThatDoNotFitTheirType) {
    hmtest::LogCapture log;
    const TmxMap map = TmxLoader::loadString(mapWith(1, 1, "", R"(
      <properties>
        <property name="target" type="int" value="1200"/>
        <property name="time" type="float" value="60.5"/>
        <property name="on" type="bool" value="true"/>
        <property name="tint" type="color" value="#80ff0000"/>
        <property name="obj" type="object" value="4"/>
        <property name="lines">one
two</property>
        <property name="broken" type="int" value="12x"/>
      </properties>)"),
                                             "", "props.tmx");
    ASSERT_FALSE(map.empty());
    const TmxProperties& p = map.properties;
    EXPECT_EQ(p.at("target"), Value(1200));
    EXPECT_EQ(p.at("time"), Value(60.5));
    EXPECT_EQ(p.at("on"), Value(true));
    EXPECT_EQ(p.at("obj"), Value(4));
    EXPECT_EQ(p.at("lines"), Value("one\ntwo"));
    EXPECT_EQ(p.at("broken"), Value("12x"));
    EXPECT_TRUE(log.contains("props.tmx line 10: property \"broken\" is not an int"));
    // Colours stay strings in the properties and are parsed on demand. Eight digits are read with
    // alpha first, so "#80ff0000" is half-transparent red. Six digits mean full alpha, and text
    // that is no colour gives the fallback passed in.
    const Color4B tint = parseTmxColor(p.at("tint").asString());
    EXPECT_EQ(tint.a, 0x80);
    EXPECT_EQ(tint.r, 0xff);
    EXPECT_EQ(parseTmxColor("#00ff00").g, 0xff);
    EXPECT_EQ(parseTmxColor("#00ff00").a, 0xff);
    EXPECT_EQ(parseTmxColor("nonsense", Color4B(1, 2, 3, 4)).a, 4);
}

TEST(TmxLoader, ExternalTilesetsAndImagesResolveAgainstTheFileThatNamesThem) {
    const TmxMap map = TmxLoader::loadFile(hmtest::fixturePath("formats/tmx/tiled/libtiled-java/flipped/flipped.tmx"));
    ASSERT_FALSE(map.empty());
    ASSERT_EQ(map.tilesets.size(), 1u);
    EXPECT_EQ(map.tilesets[0].source, "../desert/desert.tsx");
    // The picture is looked up beside the tileset file, not beside the map, and the ".." in the
    // path is kept as joined. Normalising paths in the loader would break this comparison even
    // though the file is the same.
    EXPECT_EQ(map.tilesets[0].image,
              hmtest::fixturePath("formats/tmx/tiled/libtiled-java/flipped/../desert/tmw_desert_spacing.png"));
    EXPECT_EQ(map.tilesets[0].spacing, 1);
    EXPECT_EQ(map.tilesets[0].margin, 1);
}

TEST(TmxLoader, InfiniteMapsCoverTheBoundsOfTheirChunks) {
    const std::string dir = hmtest::fixturePath("formats/tmx/");
    hmtest::LogCapture log;
    const TmxMap map = TmxLoader::loadFile(dir + "rs-tiled/tiled_base64_zlib_infinite.tmx");
    ASSERT_FALSE(map.empty()) << log.joined();
    EXPECT_TRUE(map.infinite);
    ASSERT_EQ(map.tileLayers.size(), 3u);
    const TmxTileLayer& background = *map.tileLayer("Background");
    EXPECT_EQ(background.originX, -32);  // chunks at x = -32 and 0, 32 wide
    EXPECT_EQ(background.originY, 0);
    EXPECT_EQ(background.width, 64);
    EXPECT_EQ(background.height, 64);
    // Tiled's CSV export of an infinite layer is trimmed to the bounding box of its used cells.
    for (const TmxTileLayer& layer : map.tileLayers) {
        // The starting values are the reverse of a real box, so the first used cell sets all four
        // bounds. The coordinates count from the layer's own corner, not from originX and originY,
        // because gidAt takes them that way.
        int minX = layer.width, minY = layer.height, maxX = -1, maxY = -1;
        for (int y = 0; y < layer.height; ++y)
            for (int x = 0; x < layer.width; ++x)
                if (layer.gidAt(x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        std::stringstream rows(slurp(dir + "_tiled-export/csv/rs-tiled_tiled_base64_zlib_infinite_" + layer.name + ".csv"));
        int y = 0;
        for (std::string row; std::getline(rows, row); ++y) {
            std::stringstream cells(row);
            int x = 0;
            for (std::string cell; std::getline(cells, cell, ','); ++x) {
                const uint32_t gid = layer.gidAt(minX + x, minY + y);
                const TmxTileset* ts = map.tilesetForGid(gid);
                // The export holds local ids, gid minus the tileset's first gid, and -1 for an
                // empty cell. The test for gid 0 comes first because tilesetForGid gives null
                // there and the subtraction would read through it.
                EXPECT_EQ(gid == 0 ? -1 : int(gid - ts->firstGid), std::stoi(cell)) << layer.name << " " << x << "," << y;
            }
            // After the loop x is the number of cells in the row, so this checks that each row is
            // as wide as the box of used cells. The same goes for y and the rows below.
            EXPECT_EQ(x, maxX - minX + 1) << layer.name;
        }
        EXPECT_EQ(y, maxY - minY + 1) << layer.name;
    }
}

TEST(TmxLoader, PackagedNamesResolveThroughTheSearchPaths) {
    hmtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "levels");
    // Each file is written through a temporary stream, which is closed and flushed at the end of
    // its statement. A named stream still open at the load could leave the loader with a partial
    // file.
    std::ofstream(dir.file("levels/tiles.tsx")) << R"(<tileset name="pets" tilewidth="90" tileheight="90" tilecount="24" columns="6"/>)";
    std::ofstream(dir.file("levels/map1.tmx"))
        << R"(<map orientation="orthogonal" width="1" height="1" tilewidth="90" tileheight="90">)"
        << R"(<tileset firstgid="1" source="tiles.tsx"/><layer name="l"><data encoding="csv">3</data></layer></map>)";
    FileUtils& files = FileUtils::getInstance();
    // The search paths belong to a singleton shared by the whole test process. They are put back
    // right after the load and ahead of the first ASSERT, because a failing ASSERT leaves the
    // function and would hand the temporary directory's path to later tests.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({dir.path().string() + "/"});
    const TmxMap map = TmxLoader::loadFile("levels/map1.tmx");
    files.setSearchPaths(saved);
    files.purgeCachedEntries();
    ASSERT_FALSE(map.empty());
    EXPECT_EQ(map.path, dir.file("levels/map1.tmx"));
    EXPECT_EQ(map.tilesets[0].name, "pets");
    // The layer in this map has no width or height, so it takes the map's 1 x 1.
    EXPECT_EQ(map.tileLayers[0].gidAt(0, 0), 3u);
}

// The editor reads a tileset picture whose size the file leaves out; when it cannot, it counts the
// tiles the tileset lists and gives no columns (its own export of perspective_walls.tsx without
// the picture: tilecount 3, columns 0, image size 0).
TEST(TmxLoader, APictureOfUndeclaredSizeIsReadForItsSizeOrCountedAsListed) {
    const std::string tileset = slurp(hmtest::fixturePath("formats/tmx/tiled/perspective_walls.tsx"));
    const std::string map = R"(<map orientation="orthogonal" width="1" height="1" tilewidth="31" tileheight="31">
 <tileset firstgid="1" source="perspective_walls.tsx"/>
 <layer name="l" width="1" height="1"><data encoding="csv">1</data></layer></map>)";
    struct Case {
        // "png" stands for the real picture's bytes, an empty string for no file at all, and other
        // text is written into the file as it is.
        const char* picture;  // what lies beside the tileset under the picture's name
        int width, height, tileCount, columns;
        bool logged;
    };
    const std::string png = slurp(hmtest::fixturePath("formats/tmx/tiled/perspective_walls.png"));
    for (const Case& c : {Case{"png", 256, 256, 16, 4, false}, Case{"", 0, 0, 3, 0, true},
                          Case{"not a picture", 0, 0, 3, 0, true}}) {
        hmtest::TempDir dir;
        {
            std::ofstream(dir.file("perspective_walls.tsx")) << tileset;
            if (*c.picture)
                std::ofstream(dir.file("perspective_walls.png"), std::ios::binary) << (std::string(c.picture) == "png" ? png : c.picture);
        }
        hmtest::LogCapture log;
        const TmxMap loaded = TmxLoader::loadString(map, dir.path().string() + "/", "m.tmx");
        ASSERT_EQ(loaded.tilesets.size(), 1u) << c.picture;
        const TmxTileset& ts = loaded.tilesets[0];
        EXPECT_EQ(ts.imageWidth, c.width) << c.picture;
        EXPECT_EQ(ts.imageHeight, c.height) << c.picture;
        EXPECT_EQ(ts.tileCount, c.tileCount) << c.picture;
        EXPECT_EQ(ts.columns, c.columns) << c.picture;
        EXPECT_EQ(log.contains("perspective_walls.png"), c.logged) << c.picture << ": " << log.joined();
    }
}

TEST(TmxLoader, TileCollisionShapesKeepTheirIdsAndSitInTheTile) {
    hmtest::LogCapture log;
    const TmxMap map = TmxLoader::loadFile(hmtest::fixturePath("formats/tmx/ours/collision.tmx"));
    ASSERT_FALSE(map.empty()) << log.joined();
    const TmxTileset& ts = map.tilesets[0];
    ASSERT_NE(ts.tile(0), nullptr);
    ASSERT_TRUE(ts.tile(0)->objectGroup);
    // A tile the tileset file gives no details for has no entry, so callers must expect null even
    // for an id inside the tileset.
    EXPECT_EQ(ts.tile(2), nullptr);
    const TmxObjectGroup& bars = *ts.tile(0)->objectGroup;
    ASSERT_EQ(bars.objects.size(), 2u);
    // Shapes without an id in the file keep 0 and are not numbered by the loader, so ids inside a
    // tile need not be unique.
    EXPECT_EQ(bars.objects[0].id, 0);
    // y upward from the tile's bottom edge: the lower bar's top-left is 8 px above it.
    EXPECT_EQ(bars.objects[1].enginePosition, Vec2(0, 8));
    const TmxObjectGroup& shifted = *ts.tile(3)->objectGroup;
    // The offset and the position are added before y is flipped, as for map objects, but the
    // height used is the tile's 32 and not the map's. The result is (3, 27).
    EXPECT_EQ(shifted.objects[1].enginePosition, Vec2(1 + 2, 32 - (2 + 3)));
    EXPECT_EQ(shifted.objects[0].enginePoints.size(), 3u);
    // The map's own objects go on numbering from its next id, as if the tiles' shapes were not there.
    ASSERT_EQ(map.objectGroups.size(), 1u);
    EXPECT_EQ(map.objectGroups[0].objects[0].id, 5);
    EXPECT_EQ(map.objectGroups[0].objects[1].id, 6);
}
