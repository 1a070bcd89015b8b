#pragma once
// A TMX tileset as plain data: the grid of one image or a collection of single images.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/formats/TmxObjectGroup.h"
#include "engine/formats/TmxProperties.h"

namespace eng {

struct TmxAnimationFrame {
    int tileId = 0;
    int durationMs = 0;
};

// A tile of a tileset that carries something beyond its place in the grid.
struct TmxTile {
    int id = 0;                        // local id within the tileset
    std::string type;                  // "type" (or "class", Tiled 1.9)
    TmxProperties properties;
    std::string image;                 // image collections: path resolved against the tileset's folder
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<TmxAnimationFrame> animation;
    // Collision shapes: the tile's own object group, in the tile's pixels. Ids as written; the
    // editor leaves those a file omits at 0 and never counts them against the map's next id.
    // enginePosition is measured upward from the tile's bottom edge.
    std::optional<TmxObjectGroup> objectGroup;
};

struct TmxTileset {
    uint32_t firstGid = 1;
    std::string source;                // the .tsx as written in the map, "" when embedded
    std::string name;
    std::string type;                  // "class" (Tiled 1.9+)
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int tileCount = 0;
    int columns = 0;
    int tileOffsetX = 0;
    int tileOffsetY = 0;
    std::string imageSource;           // as written
    std::string image;                 // resolved against the folder of the file that names it
    int imageWidth = 0;                // declared, else read from the picture's header when it can be found
    int imageHeight = 0;
    TmxProperties properties;
    std::vector<TmxTile> tiles;        // sorted by id

    // The tile entry of a local id, or nullptr when the tileset has nothing on it.
    const TmxTile* tile(int localId) const;
};

// Tiles that fit across `pixels` of a tileset picture, as the Tiled editor counts them: the margin
// once, a spacing after every tile but the last. 0 for a tile size or spacing that cannot divide.
int tmxTilesAcross(int pixels, int tileSize, int margin, int spacing);

}  // namespace eng
