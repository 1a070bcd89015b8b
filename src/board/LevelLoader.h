#pragma once
// Reads what a level keeps of its map: checks that the map fits the board, converts the tutorial
// object groups, and yields each cell's gids in layer order. Level's loading uses it; tools may too.
#include <memory>
#include <string>
#include <vector>

#include "src/board/LevelObject.h"

namespace eng {
struct TmxMap;
struct TmxObjectGroup;
}

class LevelLoader {
public:
    // "levels/map%d.tmx".
    static std::string mapFileName(int levelNumber);
    // True when the map fits the 8 x 9 board and every tile layer holds width x height gids;
    // otherwise logs why and returns false.
    static bool checkMap(const eng::TmxMap& map, const std::string& source);
    // The group's objects as the level reads them; null when the map has no such group.
    static std::shared_ptr<const LevelObjectGroup> objectGroup(const eng::TmxMap& map, const std::string& name);
    // The gid of every tile layer at layer cell (x, y), in the map's layer order. Gids too large to
    // mean anything come out as a value above every tile code.
    static std::vector<int> gidsAt(const eng::TmxMap& map, int x, int y);
};
