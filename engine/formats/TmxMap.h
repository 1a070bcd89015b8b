#pragma once
// A loaded TMX map as plain data (orthogonal maps). Layers of every kind keep their drawing order
// in drawIndex; group layers are flattened into their children.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/TmxGroupLayer.h"
#include "engine/formats/TmxImageLayer.h"
#include "engine/formats/TmxObjectGroup.h"
#include "engine/formats/TmxProperties.h"
#include "engine/formats/TmxTileLayer.h"
#include "engine/formats/TmxTileset.h"

namespace eng {

struct TmxMap {
    std::string path;                  // the full path it was read from ("" for text)
    std::string orientation;           // always "orthogonal" once loaded
    std::string renderOrder;           // drawing order only; never moves a tile
    std::string type;                  // "class" (Tiled 1.9+)
    int width = 0;                     // tiles; 0 means nothing was loaded
    int height = 0;
    int tileWidth = 0;                 // pixels
    int tileHeight = 0;
    bool infinite = false;
    std::string backgroundColor;
    TmxProperties properties;
    std::vector<TmxTileset> tilesets;  // ascending firstGid
    std::vector<TmxTileLayer> tileLayers;
    std::vector<TmxObjectGroup> objectGroups;
    std::vector<TmxImageLayer> imageLayers;
    std::vector<TmxGroupLayer> groupLayers;  // each group once, before its children in drawIndex

    bool empty() const { return width <= 0 || height <= 0; }
    double pixelWidth() const { return double(width) * tileWidth; }
    // The height the engine's y-up coordinates are measured from.
    double pixelHeight() const { return double(height) * tileHeight; }

    // By name, the first in drawing order; nullptr when absent.
    const TmxTileLayer* tileLayer(const std::string& name) const;
    const TmxObjectGroup* objectGroup(const std::string& name) const;
    // The tileset holding a gid (flag bits cleared): the largest firstGid not above it.
    const TmxTileset* tilesetForGid(uint32_t gid) const;
};

}  // namespace eng
