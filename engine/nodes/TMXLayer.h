#pragma once
// One tile layer of a tiled map as a node: draws each cell's tile from its tileset picture.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/formats/TmxMap.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

// Cell (0, 0) is the top-left, as in the map file; the node's origin is the map's bottom-left.
// Tiles taller or wider than the map's cells stand on their cell's bottom-left corner. The flip
// bits of each cell (horizontal, vertical, diagonal) are honoured. Gids of no tileset, and tilesets
// whose picture does not load, draw nothing.
class TMXLayer : public Node {
public:
    // `map` must outlive the call only; what drawing needs is copied.
    static TMXLayer* create(const TmxMap& map, const TmxTileLayer& layer);
    using Node::init;
    bool init(const TmxMap& map, const TmxTileLayer& layer);

    const std::string& getLayerName() const { return name_; }
    // In cells.
    Size getLayerSize() const { return Size(float(width_), float(height_)); }
    Size getMapTileSize() const { return Size(float(tileWidth_), float(tileHeight_)); }
    // The gid at a cell (y counted from the top row), flag bits cleared; 0 outside the layer.
    uint32_t getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags = nullptr) const;
    // Changes one cell (gid with or without flag bits); ignored outside the layer.
    void setTileGID(uint32_t gid, const Vec2& tileCoordinate);
    // The cell's bottom-left corner in the layer's space.
    Vec2 getPositionAt(const Vec2& tileCoordinate) const;
    const ValueMap& getProperties() const { return properties_; }
    Value getProperty(const std::string& name) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct TilesetRef {
        uint32_t firstGid = 1;
        int tileWidth = 0, tileHeight = 0, spacing = 0, margin = 0, columns = 0, tileCount = 0;
        int offsetX = 0, offsetY = 0;
        RefPtr<Texture2D> texture;                     // the grid's picture
        std::vector<std::pair<int, RefPtr<Texture2D>>> images;  // image collections: local id -> picture
    };
    const TilesetRef* tilesetFor(uint32_t gid) const;

    std::string name_;
    int width_ = 0, height_ = 0;
    int tileWidth_ = 0, tileHeight_ = 0;
    std::vector<uint32_t> gids_, flags_;
    std::vector<TilesetRef> tilesets_;
    ValueMap properties_;
};

}  // namespace eng
