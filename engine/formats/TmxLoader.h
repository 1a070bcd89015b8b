#pragma once
// Reads TMX maps (orthogonal; every tile-layer encoding; embedded and external tilesets).
#include <string>
#include <string_view>

#include "engine/formats/TmxMap.h"

namespace eng {

// On any fault (malformed XML, a layer whose data does not hold width x height gids, a size beyond
// kMaxSide, data that inflates past its declared size, a missing external tileset) the loaders log
// one line naming the source and return an empty map.
class TmxLoader {
public:
    // Bound on a map's or layer's width and height, in tiles.
    static constexpr int kMaxSide = 1024;

    // External tilesets (.tsx) resolve relative to the map file.
    static TmxMap loadFile(const std::string& path);
    // Relative tileset and image paths resolve against baseDir ("" for the current folder).
    static TmxMap loadString(std::string_view text, const std::string& baseDir,
                             const std::string& sourceName = "<string>");
};

}  // namespace eng
