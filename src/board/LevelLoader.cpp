/*
 * Turns a parsed tile map into the plain values a level keeps, without holding any state of its
 * own. checkMap is the gate: it compares the map and its layers with the board limits, and the
 * conversions do not repeat those tests, so it belongs before them. objectGroup then copies an
 * object group out of the map's generic key and value form, and gidsAt gathers one cell's codes
 * across the tile layers.
 */
#include "src/board/LevelLoader.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/formats/TmxMap.h"
#include "src/board/BoardCell.h"

std::string LevelLoader::mapFileName(int levelNumber) {
    // The longest result, for the smallest int, takes 25 characters and the terminator, so 48
    // bytes never cut a name short. Numbers are not padded: level 7 gives "levels/map7.tmx".
    char name[48];
    std::snprintf(name, sizeof name, "levels/map%d.tmx", levelNumber);
    return name;
}

bool LevelLoader::checkMap(const eng::TmxMap& map, const std::string& source) {
    // This test comes first because the cell count below is computed from sizes already known to
    // be positive and small.
    if (map.width < 1 || map.height < 1 || map.width > Board::kMaxCols || map.height > Board::kMaxRows) {
        eng::logError("Level map %s is %d x %d tiles; a board holds 1 x 1 to %d x %d: map refused", source.c_str(),
                      map.width, map.height, Board::kMaxCols, Board::kMaxRows);
        return false;
    }
    for (const eng::TmxTileLayer& layer : map.tileLayers) {
        const size_t cells = static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
        // The gid count is tested apart from the declared size, since a layer can state the right
        // width and height and still carry too few gids. A map of 8 x 9 needs 72 in each layer.
        if (layer.width != map.width || layer.height != map.height || layer.gids.size() != cells) {
            eng::logError("Level map %s: layer \"%s\" holds %zu gids (%d x %d), the map needs %zu: map refused",
                          source.c_str(), layer.name.c_str(), layer.gids.size(), layer.width, layer.height, cells);
            return false;
        }
    }
    return true;
}

std::shared_ptr<const LevelObjectGroup> LevelLoader::objectGroup(const eng::TmxMap& map, const std::string& name) {
    const eng::TmxObjectGroup* group = map.objectGroup(name);
    if (!group) return nullptr;
    auto objects = std::make_shared<LevelObjectGroup>();
    for (const eng::Value& value : group->objectsAsValueMaps(map.pixelHeight())) {
        const eng::ValueMap& fields = value.asValueMap();
        // Returns a reference, so that text and point lists are not copied; a missing key yields
        // the shared Null value instead of adding an entry.
        const auto get = [&fields](const char* key) -> const eng::Value& {
            auto it = fields.find(key);
            return it == fields.end() ? eng::Value::Null : it->second;
        };
        LevelObject object;
        object.name = get("name").asString();
        object.text = get("text").asString();
        object.x = get("x").asInt();
        object.y = get("y").asInt();
        for (const eng::Value& point : get("polylinePoints").asValueVector()) {
            const eng::ValueMap& p = point.asValueMap();
            const auto coord = [&p](const char* key) {
                auto it = p.find(key);
                return it == p.end() ? 0 : it->second.asInt();
            };
            object.polylinePoints.push_back({coord("x"), coord("y")});
        }
        objects->push_back(std::move(object));
    }
    // A group that exists but has no objects gives an empty list, which callers can tell apart
    // from the null of a missing group.
    return objects;
}

std::vector<int> LevelLoader::gidsAt(const eng::TmxMap& map, int x, int y) {
    std::vector<int> gids;
    gids.reserve(map.tileLayers.size());
    for (const eng::TmxTileLayer& layer : map.tileLayers) {
        const uint32_t gid = layer.gidAt(x, y);
        // The comparison is done unsigned, before the cast: a gid with its top bit set, as the
        // flip flags of the map format produce, would otherwise turn negative. 0x80000001 comes
        // out as 1000000.
        gids.push_back(gid > 1000000u ? 1000000 : static_cast<int>(gid));
    }
    return gids;
}
