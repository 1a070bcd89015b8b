// Our TMX loader against the Tiled editor's own exports of the same maps (CSV of local tile ids per
// tile layer, JSON of layers, objects, tilesets and properties), over every finite orthogonal map.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/formats/TmxLoader.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// A missing export reads as an empty string here. The callers depend on that: the CSV comparison
// asserts that the text is not empty, and the JSON parser reports an error on empty input.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reduces "../desert/desert.tsx" to "desert.tsx", so paths written relative to different
// directories can be compared. Two files of the same name in different directories would count as
// equal.
std::string baseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// A JSON property value against ours, by the JSON value's own kind (nested class members carry no type).
void expectSameValue(const rapidjson::Value& want, const Value& got, const std::string& type, const std::string& at) {
    // Without the project file that declares it, Tiled 1.8.2 writes a class property with no members
    // as an empty string; we read it as the empty class it is.
    if (type == "string" && want.IsString() && want.GetStringLength() == 0 && got.getType() == Value::Type::MAP) {
        EXPECT_TRUE(got.asValueMap().empty()) << at;
        return;
    }
    // Members of a class are passed on with an empty type, so for them the JSON value's own kind
    // decides, and a nested object reaches this branch through IsObject.
    if (type == "class" || want.IsObject()) {
        // A failed ASSERT returns from this helper only, and the caller goes on with its next
        // value. Here that keeps asValueMap from being called on something that is not a map.
        ASSERT_EQ(got.getType(), Value::Type::MAP) << at;
        const ValueMap& members = got.asValueMap();
        // The equal counts, together with each JSON member being found in ours, show that both
        // sides hold the same names. Without the count, extra members on our side would go
        // unnoticed.
        EXPECT_EQ(members.size(), want.MemberCount()) << at;
        for (const auto& m : want.GetObject()) {
            const auto it = members.find(m.name.GetString());
            ASSERT_NE(it, members.end()) << at << "." << m.name.GetString();
            expectSameValue(m.value, it->second, "", at + "." + m.name.GetString());
        }
    } else if (type == "file") {
        // Tiled rewrites file paths relative to its output; the file named is what must agree.
        EXPECT_EQ(baseName(got.asString()), baseName(want.GetString())) << at;
    } else if (want.IsBool()) {
        EXPECT_EQ(got.getType(), Value::Type::BOOLEAN) << at;
        EXPECT_EQ(got.asBool(), want.GetBool()) << at;
    } else if (want.IsInt() && type != "float") {
        // JSON does not tell 60 from 60.0, so a float property with a whole value also satisfies
        // IsInt. The declared type sends it on to the DOUBLE branch instead. A nested member has
        // no declared type, so a whole number there has to be an INTEGER.
        EXPECT_EQ(got.getType(), Value::Type::INTEGER) << at;
        EXPECT_EQ(got.asInt(), want.GetInt()) << at;
    } else if (want.IsNumber()) {
        EXPECT_EQ(got.getType(), Value::Type::DOUBLE) << at;
        EXPECT_NEAR(got.asDouble(), want.GetDouble(), 1e-9) << at;
    } else {
        // What is left must be text, which covers the property types stored as strings, such as
        // colours.
        ASSERT_TRUE(want.IsString()) << at;
        EXPECT_EQ(got.getType(), Value::Type::STRING) << at;
        EXPECT_EQ(got.asString(), want.GetString()) << at;
    }
}

// The comparison goes both ways: a missing "properties" key demands an empty map on our side, and
// otherwise equal counts plus a lookup of each name rule out missing and additional entries. The
// growing path in the last argument tells a failure's exact place.
void expectSameProperties(const rapidjson::Value& owner, const TmxProperties& got, const std::string& at) {
    if (!owner.HasMember("properties")) {
        EXPECT_TRUE(got.empty()) << at << " has properties Tiled does not see";
        return;
    }
    const auto& list = owner["properties"];
    EXPECT_EQ(got.size(), list.Size()) << at;
    for (const auto& p : list.GetArray()) {
        const std::string name = p["name"].GetString();
        const auto it = got.find(name);
        ASSERT_NE(it, got.end()) << at << " lacks property " << name;
        expectSameValue(p["value"], it->second, p["type"].GetString(), at + "/" + name);
    }
}

// Reads an attribute the export may leave out. The fallback has to be the attribute's neutral
// value: 0 for offsets and sizes, but 1 for opacity, which callers pass explicitly. GetDouble
// accepts whole numbers too, so 5 and 5.0 read alike.
double number(const rapidjson::Value& v, const char* key, double fallback = 0) {
    return v.HasMember(key) ? v[key].GetDouble() : fallback;
}

void expectSamePoints(const rapidjson::Value& want, const std::vector<TmxPoint>& got, const std::string& at) {
    // The sizes are asserted first because the loop indexes our points by the export's count.
    // Points are compared in order, since the order defines the outline.
    ASSERT_EQ(got.size(), want.Size()) << at;
    for (rapidjson::SizeType i = 0; i < want.Size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i]["x"].GetDouble(), 1e-6) << at << " point " << i;
        EXPECT_NEAR(got[i].y, want[i]["y"].GetDouble(), 1e-6) << at << " point " << i;
    }
}

void expectSameObject(const rapidjson::Value& want, const TmxObject& got, const std::string& at) {
    // The editor writes no id for an object it left unnumbered (a tile's collision shapes).
    EXPECT_EQ(got.id, want.HasMember("id") ? want["id"].GetInt() : 0) << at;
    EXPECT_EQ(got.name, want["name"].GetString()) << at;
    EXPECT_EQ(got.type, want["type"].GetString()) << at;
    EXPECT_NEAR(got.x, number(want, "x"), 1e-6) << at;
    EXPECT_NEAR(got.y, number(want, "y"), 1e-6) << at;
    EXPECT_NEAR(got.width, number(want, "width"), 1e-6) << at;
    EXPECT_NEAR(got.height, number(want, "height"), 1e-6) << at;
    EXPECT_NEAR(got.rotation, number(want, "rotation"), 1e-6) << at;
    EXPECT_EQ(got.visible, want["visible"].GetBool()) << at;
    const uint32_t gid = want.HasMember("gid") ? want["gid"].GetUint() : 0;
    // The export keeps the flip bits inside the gid, while ours are split, so the two parts are
    // joined again: 3 | 0x80000000 gives 2147483651. The next check is needed as well, because
    // flag bits left in our gid would vanish in the OR.
    EXPECT_EQ(got.gid | got.flags, gid) << at;
    EXPECT_EQ(got.gid & TmxFlip::All, 0u) << at;

    // The expected shape is derived from which keys the object has. A gid makes it a tile, no key
    // at all a rectangle, and a later match replaces an earlier one, so these lines must stay
    // after the default.
    TmxObjectShape shape = gid ? TmxObjectShape::Tile : TmxObjectShape::Rectangle;
    if (want.HasMember("ellipse")) shape = TmxObjectShape::Ellipse;
    if (want.HasMember("point")) shape = TmxObjectShape::Point;
    if (want.HasMember("text")) shape = TmxObjectShape::Text;
    if (want.HasMember("polygon")) shape = TmxObjectShape::Polygon;
    if (want.HasMember("polyline")) shape = TmxObjectShape::Polyline;
    EXPECT_EQ(static_cast<int>(got.shape), static_cast<int>(shape)) << at;
    if (want.HasMember("polygon")) expectSamePoints(want["polygon"], got.points, at);
    if (want.HasMember("polyline")) expectSamePoints(want["polyline"], got.points, at);
    if (want.HasMember("text")) {
        EXPECT_EQ(got.text, want["text"]["text"].GetString()) << at;
    }
    expectSameProperties(want, got.properties, at);
}

// The attributes every kind of layer shares; offsets and opacity accumulate over enclosing groups.
struct Inherited {
    // The defaults are those of a layer outside any group: nothing added to the offset, opacity
    // multiplied by one, visible.
    double offsetX = 0, offsetY = 0, opacity = 1;
    bool visible = true;
    // Outermost group first, because the walk appends each name on its way down. The same order is
    // used to build the CSV file names.
    std::vector<std::string> groups;
};

// Works for all four layer types because they have these fields under the same names. The second
// operand, in, carries the totals of the enclosing groups without this layer's own share, which is
// added here. With a group at offset 100 and a layer at 5, ours must say 105.
template <typename Layer>
void expectSameCommon(const rapidjson::Value& want, const Layer& got, const Inherited& in, const std::string& at) {
    EXPECT_EQ(got.name, want["name"].GetString()) << at;
    // Files from before layer ids (Tiled 1.1) have none: both number them as they load.
    EXPECT_EQ(got.id, want["id"].GetInt()) << at;
    EXPECT_EQ(got.groups, in.groups) << at;
    EXPECT_NEAR(got.offsetX, in.offsetX + number(want, "offsetx"), 1e-6) << at;
    EXPECT_NEAR(got.offsetY, in.offsetY + number(want, "offsety"), 1e-6) << at;
    EXPECT_NEAR(got.opacity, in.opacity * number(want, "opacity", 1), 1e-6) << at;
    // A layer marked visible inside a hidden group counts as hidden.
    EXPECT_EQ(got.visible, in.visible && want["visible"].GetBool()) << at;
    expectSameProperties(want, got.properties, at);
}

// Walks Tiled's layer tree in drawing order beside our flattened layers.
class LayerWalk {
public:
    // Keeps a reference, so the map must outlive the walk. The index counter is never reset, so
    // one object serves a single top-level call.
    explicit LayerWalk(const TmxMap& map) : map_(map) {}

    // Returns void because the ASSERT macros need it. A failed one ends the walk at the current
    // level only, while enclosing levels carry on with their next layer, whose index may then be
    // off.
    void walk(const rapidjson::Value& layers, const Inherited& in) {
        for (const auto& l : layers.GetArray()) {
            const std::string kind = l["type"].GetString();
            const std::string at = map_.path + " layer " + l["name"].GetString();
            // Each layer takes its number before its children do, groups included. A group holding
            // one tile layer and followed by an object group gives 0, 1 and 2. The loader's
            // drawIndex must follow the same order, or the lookups below find the wrong layer or
            // none.
            const int index = next_++;
            if (kind == "tilelayer") {
                const TmxTileLayer* got = find(map_.tileLayers, index);
                ASSERT_NE(got, nullptr) << at;
                expectSameCommon(l, *got, in, at);
                EXPECT_EQ(got->width, l["width"].GetInt()) << at;
                EXPECT_EQ(got->height, l["height"].GetInt()) << at;
            } else if (kind == "objectgroup") {
                const TmxObjectGroup* got = find(map_.objectGroups, index);
                ASSERT_NE(got, nullptr) << at;
                expectSameCommon(l, *got, in, at);
                const auto& objects = l["objects"];
                ASSERT_EQ(got->objects.size(), objects.Size()) << at;
                for (rapidjson::SizeType i = 0; i < objects.Size(); ++i)
                    expectSameObject(objects[i], got->objects[i], at + " object " + std::to_string(i));
            } else if (kind == "imagelayer") {
                const TmxImageLayer* got = find(map_.imageLayers, index);
                ASSERT_NE(got, nullptr) << at;
                expectSameCommon(l, *got, in, at);
                EXPECT_EQ(baseName(got->image), baseName(l["image"].GetString())) << at;
            } else if (kind == "group") {
                const TmxGroupLayer* got = find(map_.groupLayers, index);
                ASSERT_NE(got, nullptr) << at;
                expectSameCommon(l, *got, in, at);
                // Works on a copy, so the group's offset, opacity and name reach its children but
                // not the siblings that follow it. The group itself is compared first, against the
                // totals from outside.
                Inherited inner = in;
                inner.offsetX += number(l, "offsetx");
                inner.offsetY += number(l, "offsety");
                inner.opacity *= number(l, "opacity", 1);
                inner.visible = inner.visible && l["visible"].GetBool();
                inner.groups.push_back(l["name"].GetString());
                walk(l["layers"], inner);
            }
        }
    }
    // After the walk this is the number of layers in the export. Comparing it with the total of
    // our four lists reveals layers that only the loader has, which the walk itself never asks
    // for.
    int count() const { return next_; }

private:
    template <typename Layer>
    static const Layer* find(const std::vector<Layer>& layers, int drawIndex) {
        for (const Layer& l : layers)
            if (l.drawIndex == drawIndex) return &l;
        return nullptr;
    }
    const TmxMap& map_;
    int next_ = 0;
};

// Tiled's CSV export: local ids (gid - firstgid) as signed int32 with the flag bits kept, -1 for
// an empty cell, or the tile's type / "name" property instead of the number.
void expectSameCells(const TmxMap& map, const TmxTileLayer& layer, const std::string& csvPath) {
    std::vector<std::string> tokens;
    std::string text = slurp(csvPath);
    ASSERT_FALSE(text.empty()) << csvPath;
    // Line ends become commas, so rows and cells can be split in one pass. "1,2\r\n3,4" turns into
    // "1,2,,3,4", and the empty piece is dropped below, leaving four cells in row order.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ',';
    std::stringstream in(text);
    for (std::string t; std::getline(in, t, ',');)
        if (!t.empty()) tokens.push_back(t);
    // Must hold before the loop, which uses one index for the tokens, the gids and the flags.
    ASSERT_EQ(tokens.size(), layer.gids.size()) << csvPath;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const uint32_t gid = layer.gids[i];
        const std::string& want = tokens[i];
        // Empty cells are settled first because they have no tileset to look up. They must not
        // carry flags either.
        if (gid == 0) {
            EXPECT_EQ(want, "-1") << csvPath << " cell " << i;
            EXPECT_EQ(layer.flags[i], 0u) << csvPath << " cell " << i;
            continue;
        }
        const TmxTileset* ts = map.tilesetForGid(gid);
        ASSERT_NE(ts, nullptr) << csvPath << " cell " << i;
        const uint32_t local = gid - ts->firstGid;
        // Every cell of these maps shows a real tile of its tileset.
        if (ts->tileCount > 0) {
            EXPECT_LT(local, uint32_t(ts->tileCount)) << csvPath << " cell " << i;
        }
        // A token that starts with a digit or a minus sign is a number. Anything else is a tile's
        // type or name, so a type that begins with a digit would be misread here.
        if (!want.empty() && (std::isdigit(static_cast<unsigned char>(want[0])) || want[0] == '-')) {
            // Gid 2 with the horizontal flag in a tileset starting at 1 gives local id 1, and
            // 0x80000001 read as signed 32 bits is -2147483647, the number the export shows.
            EXPECT_EQ(static_cast<int32_t>(local | layer.flags[i]), std::stoi(want)) << csvPath << " cell " << i;
        } else {
            const TmxTile* tile = ts->tile(static_cast<int>(local));
            ASSERT_NE(tile, nullptr) << csvPath << " cell " << i;
            const auto name = tile->properties.find("name");
            EXPECT_TRUE(tile->type == want || (name != tile->properties.end() && name->second.asString() == want))
                << csvPath << " cell " << i << " " << want;
        }
    }
}

void expectSameTilesets(const rapidjson::Value& want, const TmxMap& map) {
    ASSERT_EQ(map.tilesets.size(), want.Size()) << map.path;
    for (rapidjson::SizeType i = 0; i < want.Size(); ++i) {
        const auto& w = want[i];
        const TmxTileset& got = map.tilesets[i];
        const std::string at = map.path + " tileset " + std::to_string(i);
        EXPECT_EQ(got.firstGid, w["firstgid"].GetUint()) << at;
        // For an external tileset only the first gid and the file name are compared. A tile width
        // above zero then shows that the loader opened the named file, and the continue skips the
        // fields below, which are read only from embedded tilesets.
        if (w.HasMember("source")) {
            EXPECT_EQ(baseName(got.source), baseName(w["source"].GetString())) << at;
            EXPECT_GT(got.tileWidth, 0) << at << ": the external tileset was not read";
            continue;
        }
        EXPECT_EQ(got.name, w["name"].GetString()) << at;
        EXPECT_EQ(got.tileWidth, w["tilewidth"].GetInt()) << at;
        EXPECT_EQ(got.tileHeight, w["tileheight"].GetInt()) << at;
        EXPECT_EQ(got.spacing, w["spacing"].GetInt()) << at;
        EXPECT_EQ(got.margin, w["margin"].GetInt()) << at;
        EXPECT_EQ(got.tileCount, w["tilecount"].GetInt()) << at;
        EXPECT_EQ(got.columns, w["columns"].GetInt()) << at;
        if (w.HasMember("tileoffset")) {
            EXPECT_EQ(got.tileOffsetX, w["tileoffset"]["x"].GetInt()) << at;
            EXPECT_EQ(got.tileOffsetY, w["tileoffset"]["y"].GetInt()) << at;
        }
        if (w.HasMember("image")) {
            EXPECT_EQ(baseName(got.image), baseName(w["image"].GetString())) << at;
            EXPECT_EQ(got.imageWidth, w["imagewidth"].GetInt()) << at;
            EXPECT_EQ(got.imageHeight, w["imageheight"].GetInt()) << at;
        }
        // Only the tiles listed in the export are checked. Each needs an entry of ours under the
        // same id, while entries found only on our side do not fail.
        if (w.HasMember("tiles")) {
            for (const auto& t : w["tiles"].GetArray()) {
                const TmxTile* tile = got.tile(t["id"].GetInt());
                ASSERT_NE(tile, nullptr) << at << " tile " << t["id"].GetInt();
                if (t.HasMember("type")) {
                    EXPECT_EQ(tile->type, t["type"].GetString()) << at;
                }
                if (t.HasMember("image")) {
                    EXPECT_EQ(baseName(tile->image), baseName(t["image"].GetString())) << at;
                }
                if (t.HasMember("properties")) expectSameProperties(t, tile->properties, at);
                // Equality catches a collision group on either side alone. As EXPECT does not stop
                // the function, the next line tests again before the optional is dereferenced.
                EXPECT_EQ(tile->objectGroup.has_value(), t.HasMember("objectgroup")) << at;
                if (t.HasMember("objectgroup") && tile->objectGroup) {
                    const auto& wg = t["objectgroup"];
                    const TmxObjectGroup& group = *tile->objectGroup;
                    const std::string gat = at + " tile " + std::to_string(tile->id) + " shapes";
                    EXPECT_EQ(group.id, wg.HasMember("id") ? wg["id"].GetInt() : 0) << gat;
                    EXPECT_EQ(group.drawOrder, wg["draworder"].GetString()) << gat;
                    EXPECT_NEAR(group.offsetX, number(wg, "offsetx"), 1e-6) << gat;
                    EXPECT_NEAR(group.offsetY, number(wg, "offsety"), 1e-6) << gat;
                    const auto& objects = wg["objects"];
                    ASSERT_EQ(group.objects.size(), objects.Size()) << gat;
                    for (rapidjson::SizeType k = 0; k < objects.Size(); ++k)
                        expectSameObject(objects[k], group.objects[k], gat + " object " + std::to_string(k));
                }
            }
        }
    }
}

}  // namespace

// Holds no state of its own. The parameter is a map's path below formats/tmx, and each one becomes
// a separate test.
class TmxAgreesWithTiled : public ::testing::TestWithParam<const char*> {};

TEST_P(TmxAgreesWithTiled, SameCellsObjectsAndProperties) {
    const std::string relative = GetParam();
    // The export names are the map's path without extension and with slashes replaced:
    // "rs-tiled/tiled_xml.tmx" leads to "rs-tiled_tiled_xml". Exports for a new map must be stored
    // under names made this way.
    const std::string exportName = std::filesystem::path(relative).replace_extension("").string();
    std::string prefix = exportName;
    for (char& c : prefix)
        if (c == '/') c = '_';
    const std::string exportDir = hmtest::fixturePath("formats/tmx/_tiled-export/");

    hmtest::LogCapture log;
    const TmxMap map = TmxLoader::loadFile(hmtest::fixturePath("formats/tmx/" + relative));
    ASSERT_FALSE(map.empty()) << log.joined();
    // A map that matches in every field still fails if the loader logged anything while reading
    // it.
    EXPECT_TRUE(log.lines().empty()) << log.joined();

    rapidjson::Document want;
    // The text is a temporary, which is fine because this form of Parse copies the strings into
    // the document. The error check must stay ahead of the member reads, since a missing export
    // parses as an empty document.
    want.Parse(slurp(exportDir + "json/" + prefix + ".json").c_str());
    ASSERT_FALSE(want.HasParseError());
    EXPECT_EQ(map.width, want["width"].GetInt());
    EXPECT_EQ(map.height, want["height"].GetInt());
    EXPECT_EQ(map.tileWidth, want["tilewidth"].GetInt());
    EXPECT_EQ(map.tileHeight, want["tileheight"].GetInt());
    EXPECT_EQ(map.renderOrder, want["renderorder"].GetString());
    expectSameProperties(want, map.properties, map.path + " map");
    expectSameTilesets(want["tilesets"], map);

    LayerWalk walk(map);
    walk.walk(want["layers"], Inherited{});
    EXPECT_EQ(walk.count(), int(map.tileLayers.size() + map.objectGroups.size() + map.imageLayers.size() +
                                map.groupLayers.size()));

    // With a single tile layer the CSV has the map's name alone. With several, each layer has its
    // own file, the group names and the layer name appended with underscores, so a layer "b" in
    // group "a" is read from prefix_a_b.csv.
    for (const TmxTileLayer& layer : map.tileLayers) {
        std::string csv = exportDir + "csv/" + prefix + ".csv";
        if (map.tileLayers.size() > 1) {
            csv = exportDir + "csv/" + prefix;
            for (const std::string& g : layer.groups) csv += "_" + g;
            csv += "_" + layer.name + ".csv";
        }
        expectSameCells(map, layer, csv);
    }
}

// To cover another map, add its path here together with its JSON and CSV exports. The zstd maps
// are listed only when the build has that library.
INSTANTIATE_TEST_SUITE_P(
    EveryFiniteOrthogonalMap, TmxAgreesWithTiled,
    ::testing::Values("rs-tiled/tiled_xml.tmx", "rs-tiled/tiled_base64.tmx", "rs-tiled/tiled_base64_gzip.tmx",
                      "rs-tiled/tiled_base64_zlib.tmx",
#ifdef HM_HAVE_ZSTD
                      "rs-tiled/tiled_base64_zstandard.tmx", "baylej-tmx/b64zstd.tmx",
#endif
                      "rs-tiled/tiled_csv.tmx", "rs-tiled/tiled_flipped.tmx", "rs-tiled/tiled_group_layers.tmx",
                      "rs-tiled/tiled_class_property.tmx", "baylej-tmx/csv.tmx", "baylej-tmx/b64zlib.tmx",
                      "tmxlite/maps/platform.tmx", "tiled/orthogonal-outside.tmx", "tiled/rpg/island.tmx",
                      "tiled/desert.tmx", "tiled/libtiled-java/flipped/flipped.tmx", "pytmx/acid0/acid0.tmx",
                      "pytmx/test01/test01.tmx", "sticker-knight/sandbox.tmx", "sticker-knight/sandbox2.tmx",
                      "ours/omitted.tmx", "ours/omitted-no-next.tmx", "ours/collision.tmx",
                      "tiled/perspective_walls.tmx"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // Test names may hold only letters, digits and underscores, so "tiled/desert.tmx" becomes
        // "tiled_desert_tmx". Names must also be unique, so two paths that differ only in
        // punctuation would clash.
        std::string name = info.param;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });
