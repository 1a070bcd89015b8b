/*
 * Draws a grid of map cells directly from tileset pictures, without a node per tile. init copies
 * the cells and tileset geometry out of the parsed map and fetches the textures; draw then visits
 * the cells near the visible area, finds each gid's tileset and source rectangle, and issues one
 * quad per tile. gids_ and flags_ run in parallel, row by row from the top, and must stay equally
 * long. Because draw reads them afresh, a setTileGID shows at the next draw.
 */
#include "engine/nodes/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// The local transform that draws a w x h tile picture into its w x h box with Tiled's flips:
// diagonal (swap x and y) first, then horizontal, then vertical.
AffineTransform flipTransform(uint32_t flags, float w, float h) {
    const bool d = flags & TmxFlip::Diagonal, fh = flags & TmxFlip::Horizontal, fv = flags & TmxFlip::Vertical;
    if (!d && !fh && !fv) return AffineTransform{};
    // Work in y-down box coordinates: box point p shows picture point f(p) = D(H(V(p))).
    auto f = [&](Vec2 p) {
        // The steps run in the reverse of the drawing order because f leads from the box back to
        // the picture: the diagonal swap, first when drawing, is undone last.
        if (fv) p.y = h - p.y;
        if (fh) p.x = w - p.x;
        if (d) p = Vec2(p.y, p.x);
        return p;
    };
    // Box (y up) -> picture quad (y up): x' = f(X, h - Y).x, y' = h - f(X, h - Y).y.
    auto boxToQuad = [&](Vec2 box) {
        const Vec2 pic = f(Vec2(box.x, h - box.y));
        return Vec2(pic.x, h - pic.y);
    };
    // An affine map is fixed by where it sends the origin and the two unit steps. For a horizontal
    // flip with w = 32, o is (32, 0), ex is (-1, 0) and ey is (0, 1), so x becomes 32 - x.
    const Vec2 o = boxToQuad({0, 0}), ex = boxToQuad({1, 0}) - o, ey = boxToQuad({0, 1}) - o;
    const AffineTransform m{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    return m.inverse();  // quad -> box
}

}  // namespace

TMXLayer* TMXLayer::create(const TmxMap& map, const TmxTileLayer& layer) {
    return createAutoreleased<TMXLayer>(map, layer);
}

bool TMXLayer::init(const TmxMap& map, const TmxTileLayer& layer) {
    if (!Node::init()) return false;
    name_ = layer.name;
    width_ = layer.width;
    height_ = layer.height;
    tileWidth_ = map.tileWidth;
    tileHeight_ = map.tileHeight;
    gids_ = layer.gids;
    flags_ = layer.flags;
    // Later code indexes with row * width + column and checks only the coordinates, so the array
    // must hold exactly width * height entries. Zeros stand in for a layer of the wrong length.
    if (gids_.size() != size_t(width_) * size_t(height_)) {
        logError("TMXLayer: layer \"%s\" holds %zu cells for %dx%d; drawn empty", name_.c_str(), gids_.size(), width_,
                 height_);
        gids_.assign(size_t(width_) * size_t(height_), 0);
    }
    // Cells without stored flags are drawn unflipped; the equal length lets one index serve both
    // arrays.
    flags_.resize(gids_.size(), 0);
    properties_ = layer.properties;
    setVisible(layer.visible);
    // Clamped before scaling so the result fits a byte: 0.5 becomes 127.5 and rounds to 128.
    setOpacity(uint8_t(std::lround(std::clamp(layer.opacity, 0.0, 1.0) * 255)));
    setContentSize(Size(float(map.pixelWidth()), float(map.pixelHeight())));
    // Tiled offsets are y-down.
    setPosition(Vec2(float(layer.offsetX), float(-layer.offsetY)));

    TextureCache& cache = TextureCache::getInstance();
    for (const TmxTileset& ts : map.tilesets) {
        TilesetRef ref;
        ref.firstGid = ts.firstGid;
        ref.tileWidth = ts.tileWidth;
        ref.tileHeight = ts.tileHeight;
        ref.spacing = ts.spacing;
        ref.margin = ts.margin;
        ref.columns = ts.columns;
        ref.tileCount = ts.tileCount;
        ref.offsetX = ts.tileOffsetX;
        ref.offsetY = ts.tileOffsetY;
        if (!ts.image.empty()) {
            ref.texture = cache.addImage(ts.image);
            if (!ref.texture) logError("TMXLayer: tileset \"%s\" picture \"%s\" did not load; its tiles are not drawn",
                                       ts.name.c_str(), ts.image.c_str());
            // A column count the map does not give is worked out from the picture's width, so it
            // needs the loaded texture.
            if (ref.texture && ref.columns <= 0 && ref.tileWidth > 0)
                ref.columns = tmxTilesAcross(ref.texture->getPixelsWide(), ref.tileWidth, ref.margin, ref.spacing);
        }
        for (const TmxTile& tile : ts.tiles) {
            if (tile.image.empty()) continue;
            if (Texture2D* t = cache.addImage(tile.image)) ref.images.emplace_back(tile.id, t);
        }
        // Kept even without a picture. If it were left out, tilesetFor would hand its gids to the
        // tileset with the next lower firstGid, which could draw wrong tiles.
        tilesets_.push_back(std::move(ref));
    }
    return true;
}

const TMXLayer::TilesetRef* TMXLayer::tilesetFor(uint32_t gid) const {
    const TilesetRef* best = nullptr;
    // Takes the highest firstGid not above gid, so tilesets may come in any order. With firstGids
    // 1 and 101, gid 40 belongs to the first and gid 150 to the second.
    for (const TilesetRef& t : tilesets_)
        if (t.firstGid <= gid && (!best || t.firstGid > best->firstGid)) best = &t;
    return best;
}

uint32_t TMXLayer::getTileGIDAt(const Vec2& tileCoordinate, uint32_t* flags) const {
    // Fractions are cut off, so (2.7, 0) reads cell (2, 0).
    const int x = int(tileCoordinate.x), y = int(tileCoordinate.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        if (flags) *flags = 0;
        return 0;
    }
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    if (flags) *flags = flags_[i];
    return gids_[i];
}

void TMXLayer::setTileGID(uint32_t gid, const Vec2& tileCoordinate) {
    const int x = int(tileCoordinate.x), y = int(tileCoordinate.y);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const size_t i = size_t(y) * size_t(width_) + size_t(x);
    // Number and flip bits are stored apart because tilesetFor compares bare gids; a bit left in
    // would make the gid look far too large.
    gids_[i] = gid & ~TmxFlip::All;
    flags_[i] = gid & TmxFlip::All;
}

Vec2 TMXLayer::getPositionAt(const Vec2& tileCoordinate) const {
    // Rows count downward while y grows upward: with 10 rows of 32, row 0 lies at y 288 and row 9
    // at y 0.
    return Vec2(float(int(tileCoordinate.x) * tileWidth_), float((height_ - 1 - int(tileCoordinate.y)) * tileHeight_));
}

Value TMXLayer::getProperty(const std::string& name) const {
    auto it = properties_.find(name);
    return it == properties_.end() ? Value() : it->second;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (gids_.empty()) return;
    // Only cells whose box can reach the target are drawn: the target in layer space, padded by
    // the largest tile.
    const Surface& target = renderer.target();
    const AffineTransform pixelToLocal = renderer.worldToPixel().concat(nodeToWorld).inverse();
    const Rect visible = pixelToLocal.applyToRect(Rect(0, 0, float(target.width), float(target.height)));
    int maxTileW = tileWidth_, maxTileH = tileHeight_;
    for (const TilesetRef& t : tilesets_) {
        maxTileW = std::max(maxTileW, t.tileWidth + std::abs(t.offsetX));
        maxTileH = std::max(maxTileH, t.tileHeight + std::abs(t.offsetY));
    }
    if (tileWidth_ <= 0 || tileHeight_ <= 0) return;
    // Wide tiles reach right from their cell, so the range starts further left. With 32-wide
    // cells, 64-wide tiles and a view from x 128, it starts at column 2 instead of 4; a tile in
    // column 3 spans 96 to 160.
    const int x0 = std::max(0, int(std::floor((visible.getMinX() - maxTileW) / tileWidth_)));
    const int x1 = std::min(width_ - 1, int(std::floor(visible.getMaxX() / tileWidth_)));
    // Row r (from the top) covers y in [(height - 1 - r) * th, (height - r) * th].
    const int r0 = std::max(0, int(std::floor(height_ - 1 - visible.getMaxY() / tileHeight_)));
    // Tall tiles reach up into view from lower rows. With 10 rows of 32, 64-high tiles and a view
    // from y 160, the last row becomes 7 instead of 5.
    const int r1 = std::min(height_ - 1, int(std::ceil(height_ - (visible.getMinY() - maxTileH) / tileHeight_)));

    QuadCommand quad;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.edge = TextureEdge::Clamp;  // tiles meet edge to edge, scrolled or scaled
    // Going from the top row down lets a tall tile cover what stands in the rows above it.
    for (int row = r0; row <= r1; ++row) {
        for (int col = x0; col <= x1; ++col) {
            const size_t i = size_t(row) * size_t(width_) + size_t(col);
            const uint32_t gid = gids_[i];
            if (gid == 0) continue;
            const TilesetRef* ts = tilesetFor(gid);
            if (!ts) continue;
            const int local = int(gid - ts->firstGid);
            const Texture2D* texture = nullptr;
            Rect rect;
            // A tileCount of zero or less means unknown; the bounds test against the picture then
            // has to catch ids that are too large.
            if (ts->texture && ts->columns > 0 && (ts->tileCount <= 0 || local < ts->tileCount)) {
                texture = ts->texture.get();
                // Local id 13 with 5 columns is column 3, row 2. For 32-pixel tiles with margin 1
                // and spacing 2 that puts the rectangle at (1 + 3 * 34, 1 + 2 * 34) = (103, 69).
                const int c = local % ts->columns, r = local / ts->columns;
                rect = Rect(float(ts->margin + c * (ts->tileWidth + ts->spacing)),
                            float(ts->margin + r * (ts->tileHeight + ts->spacing)), float(ts->tileWidth),
                            float(ts->tileHeight));
                if (rect.getMaxX() > texture->getPixelsWide() || rect.getMaxY() > texture->getPixelsHigh()) continue;
            } else {
                // Collection ids may have gaps, so they are searched by value rather than used as
                // an index.
                for (const auto& [id, t] : ts->images)
                    if (id == local) texture = t.get();
                if (!texture) continue;
                rect = Rect(Vec2::ZERO, texture->getContentSize());
            }
            const float w = rect.size.width, h = rect.size.height;
            // The tileset's offset is y-down, hence added to x but subtracted from y.
            const Vec2 cell((float(col * tileWidth_) + float(ts->offsetX)),
                            float((height_ - 1 - row) * tileHeight_) - float(ts->offsetY));
            AffineTransform place{1, 0, 0, 1, cell.x, cell.y};
            quad.texture = texture;
            quad.textureRect = rect;
            quad.size = rect.size;
            // Read from the right: the flip acts within the tile's own box, place moves it to its
            // cell, and nodeToWorld comes last.
            quad.toWorld = nodeToWorld.concat(place.concat(flipTransform(flags_[i], w, h)));
            renderer.drawQuad(quad);
        }
    }
}

}  // namespace eng
