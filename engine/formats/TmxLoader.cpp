/*
 * Builds a map from TMX text: the header is checked, the tilesets are read and sorted, then the
 * layers are walked in document order. One reader serves one map and carries state through the
 * walk: the next ids, the draw index, the running cell total and the template cache. Tilesets must
 * come before layers, because objects made from templates are matched against them. A fatal fault
 * is logged and ends in an empty map, while image layers and object groups have no failure path
 * here.
 */
#include "engine/formats/TmxLoader.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"
#include "engine/formats/TmxCellData.h"
#include "engine/formats/TmxObjectReader.h"
#include "engine/formats/TmxTemplate.h"
#include "engine/formats/TmxTilesetReader.h"
#include "engine/formats/XmlDocument.h"

namespace eng {

namespace {

// Every tile layer of a map together may not decode to more cells than this, so a small file of
// many highly compressed layers cannot exhaust memory.
constexpr size_t kMaxTotalCells = size_t{4} * TmxLoader::kMaxSide * TmxLoader::kMaxSide;
constexpr int kMaxTilePixels = 4096;

// What enclosing group layers hand down to their children.
struct GroupContext {
    // The values are totals down to this level, not one group's own, so a child combines with a
    // single context. The defaults are neutral: layers directly under the map keep their own
    // offset, opacity and visibility.
    std::vector<std::string> names;
    double offsetX = 0;
    double offsetY = 0;
    double opacity = 1;
    bool visible = true;
};

// Reads one map document; the first fatal fault stops it with a message.
class TmxReader {
public:
    TmxReader(const std::string& baseDir, const std::string& source) : baseDir_(baseDir), source_(source) {}

    bool read(const XmlNode& root, TmxMap& map) {
        if (root.name() != "map") return fail(root, "the root element is not <map>");
        map.orientation = root.attribute("orientation", "orthogonal");
        if (map.orientation != "orthogonal")
            return fail(root, ("only orthogonal maps are read, not \"" + map.orientation + "\"").c_str());
        map.renderOrder = root.attribute("renderorder", "right-down");
        map.type = root.attribute("class");
        // The default of -1 makes a missing size fail the same "< 1" test as a bad one.
        map.width = root.intAttribute("width", -1);
        map.height = root.intAttribute("height", -1);
        map.tileWidth = root.intAttribute("tilewidth", -1);
        map.tileHeight = root.intAttribute("tileheight", -1);
        map.infinite = root.boolAttribute("infinite", false);
        map.backgroundColor = root.attribute("backgroundcolor");
        // The limits are tested before sizes are multiplied into pixel heights and cell counts
        // further on.
        if (map.width < 1 || map.height < 1 || map.width > TmxLoader::kMaxSide || map.height > TmxLoader::kMaxSide)
            return fail(root, "map size is missing or beyond 1024 x 1024 tiles");
        if (map.tileWidth < 1 || map.tileHeight < 1 || map.tileWidth > kMaxTilePixels ||
            map.tileHeight > kMaxTilePixels)
            return fail(root, "tile size is missing or beyond 4096 pixels");
        // Needed later to place objects, and computed only now that height and tile height are
        // known to be in range.
        mapHeightPx_ = map.pixelHeight();
        // Layers and objects without an id get the next ones in document order, as the editor numbers them.
        nextLayerId_ = std::max(1, root.intAttribute("nextlayerid", 1));
        // The lower bound of 1 matters because an id of 0 means "none" where layers and objects
        // are numbered.
        nextObjectId_ = std::max(1, root.intAttribute("nextobjectid", 1));
        map.properties = readTmxProperties(root, source_);

        for (const XmlNode* ts : root.childrenNamed("tileset")) {
            TmxTileset tileset;
            std::string error;
            if (!readTmxTileset(*ts, baseDir_, source_, tileset, error)) return fail(*ts, error.c_str());
            map.tilesets.push_back(std::move(tileset));
        }
        // Gives rising firstGid order whatever the order in the document; equal ones keep theirs.
        std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                         [](const TmxTileset& a, const TmxTileset& b) { return a.firstGid < b.firstGid; });
        return readLayers(root, GroupContext{}, map);
    }

private:
    // A hostile "next id" of INT_MAX must not overflow: the last id repeats instead.
    static int takeId(int& next) {
        // Hands out the current number and then advances: with next at 7 the caller gets 7 and 8
        // is kept for the following one.
        const int id = next;
        if (next < std::numeric_limits<int>::max()) ++next;
        return id;
    }

    bool fail(const XmlNode& at, const char* message) {
        logError("TMX error in %s line %d: %s", source_.c_str(), at.line(), message);
        return false;
    }

    // Tile layers, object groups, image layers and groups, in document (drawing) order.
    bool readLayers(const XmlNode& parent, const GroupContext& context, TmxMap& map) {
        // Elements of other names, such as the tilesets and properties already read, are passed
        // over. Only a tile layer, directly or inside a group, can make the walk fail.
        for (const XmlNode& child : parent.children()) {
            const std::string& kind = child.name();
            if (kind == "layer") {
                if (!readTileLayer(child, context, map)) return false;
            } else if (kind == "objectgroup") {
                readObjectGroup(child, context, map);
            } else if (kind == "imagelayer") {
                readImageLayer(child, context, map);
            } else if (kind == "group") {
                // A group gets its own record and draw index, and its children go into the same
                // flat lists as other layers.
                TmxGroupLayer group;
                readCommon(child, context, group);
                // The group's offsets and opacity already include the outer context, so they
                // replace the copied values instead of being added: an outer offset of 10 and a
                // group's 5 give 15, and a child's 2 then gives 17. This must happen before the
                // group is moved away below.
                GroupContext inner = context;
                inner.names.push_back(group.name);
                inner.offsetX = group.offsetX;
                inner.offsetY = group.offsetY;
                inner.opacity = group.opacity;
                inner.visible = group.visible;
                map.groupLayers.push_back(std::move(group));
                if (!readLayers(child, inner, map)) return false;
            }
        }
        return true;
    }

    // The attributes every kind of layer shares, with the enclosing groups applied.
    void readCommon(const XmlNode& e, const GroupContext& context, TmxLayerCommon& layer) {
        layer.id = e.intAttribute("id");
        // A missing id and a written 0 both read as 0 and get the next free number.
        if (layer.id == 0) layer.id = takeId(nextLayerId_);
        layer.name = e.attribute("name");
        layer.type = e.attribute("class");
        layer.groups = context.names;
        layer.drawIndex = drawIndex_++;
        layer.offsetX = context.offsetX + e.doubleAttribute("offsetx");
        layer.offsetY = context.offsetY + e.doubleAttribute("offsety");
        // Opacities multiply: 0.5 in a group of 0.5 gives 0.25.
        layer.opacity = context.opacity * e.doubleAttribute("opacity", 1.0);
        layer.visible = context.visible && e.boolAttribute("visible", true);
        layer.properties = readTmxProperties(e, source_);
    }

    bool readTileLayer(const XmlNode& e, const GroupContext& context, TmxMap& map) {
        TmxTileLayer layer;
        readCommon(e, context, layer);
        layer.tintColor = e.attribute("tintcolor");
        const XmlNode* data = e.child("data");
        if (!data) return fail(e, "tile layer without <data>");
        // Both attributes stand on <data> and apply to all of its chunks too.
        const std::string encoding = data->attribute("encoding");
        const std::string compression = data->attribute("compression");
        std::vector<uint32_t> raw;
        if (map.infinite) {
            if (!readChunks(*data, encoding, compression, layer, raw)) return false;
        } else {
            layer.width = e.intAttribute("width", map.width);
            layer.height = e.intAttribute("height", map.height);
            // A missing size falls back to the map's, but a differing one is fatal, so in a finite
            // map the layers share the map's grid.
            if (layer.width != map.width || layer.height != map.height)
                return fail(e, "tile layer size differs from the map's");
            // Counted before decoding, so a map over the limit is refused before memory is spent
            // on this layer.
            if (!reserveCells(e, size_t(layer.width) * layer.height)) return false;
            std::string error;
            if (!decodeTmxCells(*data, encoding, compression, size_t(layer.width) * layer.height, raw, error))
                return fail(*data, ("layer \"" + layer.name + "\": " + error).c_str());
        }
        splitFlags(raw, layer);
        map.tileLayers.push_back(std::move(layer));
        return true;
    }

    // The sum runs over the whole map and counts the area a layer covers, empty cells included.
    // Four layers of the largest size reach the limit exactly and pass; one more cell fails.
    bool reserveCells(const XmlNode& at, size_t cells) {
        totalCells_ += cells;
        if (totalCells_ > kMaxTotalCells) return fail(at, "the tile layers hold too many cells in total");
        return true;
    }

    // Infinite maps: the layer covers the bounding box of its chunks, originX/originY its top-left.
    bool readChunks(const XmlNode& data, const std::string& encoding, const std::string& compression,
                    TmxTileLayer& layer, std::vector<uint32_t>& raw) {
        // Without chunks the box stays 0 x 0 and the layer is kept with no cells.
        const auto chunks = data.childrenNamed("chunk");
        // 64-bit, because a chunk's x near INT_MAX plus its width would overflow an int.
        long long minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (size_t i = 0; i < chunks.size(); ++i) {
            const XmlNode& c = *chunks[i];
            const long long x = c.intAttribute("x"), y = c.intAttribute("y");
            const long long w = c.intAttribute("width"), h = c.intAttribute("height");
            if (w < 1 || h < 1 || w > TmxLoader::kMaxSide || h > TmxLoader::kMaxSide)
                return fail(c, "chunk size is missing or too large");
            // The first chunk sets the box instead of being merged with the zeros, which would
            // stretch it to the map's origin. Two chunks 16 wide at x -16 and 0 give minX -16,
            // maxX 16 and a width of 32.
            minX = i == 0 ? x : std::min(minX, x);
            minY = i == 0 ? y : std::min(minY, y);
            maxX = i == 0 ? x + w : std::max(maxX, x + w);
            maxY = i == 0 ? y + h : std::max(maxY, y + h);
        }
        // Chunks may lie anywhere, but their span is limited before the box is allocated: two tiny
        // chunks far apart would otherwise need a huge one.
        if (maxX - minX > TmxLoader::kMaxSide || maxY - minY > TmxLoader::kMaxSide)
            return fail(data, "the chunks of an infinite layer span more than 1024 x 1024 tiles");
        layer.originX = static_cast<int>(minX);
        layer.originY = static_cast<int>(minY);
        layer.width = static_cast<int>(maxX - minX);
        layer.height = static_cast<int>(maxY - minY);
        if (!reserveCells(data, size_t(layer.width) * layer.height)) return false;
        // Places in the box that no chunk covers stay 0, an empty cell.
        raw.assign(size_t(layer.width) * layer.height, 0);
        std::vector<uint32_t> cells;
        for (const XmlNode* c : chunks) {
            // Turns map positions into box positions. The origin is the smallest x and y, so
            // neither is negative: with originX -16 the chunk at x 0 gets cx 16.
            const int cx = c->intAttribute("x") - layer.originX, cy = c->intAttribute("y") - layer.originY;
            const int w = c->intAttribute("width"), h = c->intAttribute("height");
            std::string error;
            if (!decodeTmxCells(*c, encoding, compression, size_t(w) * h, cells, error))
                return fail(*c, ("layer \"" + layer.name + "\" chunk: " + error).c_str());
            // Chunk and box differ in width, so the copy goes row by row. In a box 32 wide, row 1
            // of a chunk at cx 16, cy 0 starts at 1 * 32 + 16 = 48. Where chunks overlap, the
            // later one wins.
            for (int y = 0; y < h; ++y)
                std::copy_n(cells.begin() + ptrdiff_t(y) * w, w, raw.begin() + ptrdiff_t(cy + y) * layer.width + cx);
        }
        return true;
    }

    // Splits each raw cell into two parallel lists of the same length, so index i in gids and in
    // flags means the same cell.
    static void splitFlags(const std::vector<uint32_t>& raw, TmxTileLayer& layer) {
        layer.gids.resize(raw.size());
        layer.flags.resize(raw.size());
        for (size_t i = 0; i < raw.size(); ++i) {
            layer.gids[i] = raw[i] & ~TmxFlip::All;
            layer.flags[i] = raw[i] & TmxFlip::All;
        }
    }

    void readObjectGroup(const XmlNode& e, const GroupContext& context, TmxMap& map) {
        TmxObjectGroup group;
        readCommon(e, context, group);
        group.color = e.attribute("color");
        group.drawOrder = e.attribute("draworder", "topdown");
        for (const XmlNode* o : e.childrenNamed("object")) {
            // Stays null when the object names no template; the object is then read from its own
            // attributes alone.
            const TmxTemplate* tmpl = nullptr;
            if (o->hasAttribute("template")) tmpl = templates_.get(joinPath(baseDir_, o->attribute("template")), source_, o->line());
            bool gidFromTemplate = false;
            TmxObject object = readTmxObject(*o, source_, tmpl ? tmpl->object : nullptr, &gidFromTemplate);
            // Only a gid inherited from the template needs translating; one written on the object
            // already counts in the map's tilesets. Dereferencing tmpl relies on the flag being
            // set just when a template object was passed in.
            if (gidFromTemplate && object.gid != 0) mapTemplateGid(*tmpl, map, *o, object);
            if (object.id == 0) object.id = takeId(nextObjectId_);
            // Done after the gid has been mapped, so placing works on the final gid and shape.
            placeTmxObject(object, group.offsetX, group.offsetY, mapHeightPx_);
            group.objects.push_back(std::move(object));
        }
        map.objectGroups.push_back(std::move(group));
    }

    // A template's gid counts in the template's own tileset: the same tileset of the map (the same
    // file) gives the gid there. A tileset the map lacks: the tile is dropped (logged).
    void mapTemplateGid(const TmxTemplate& tmpl, const TmxMap& map, const XmlNode& at, TmxObject& object) {
        for (const TmxTileset& tileset : map.tilesets) {
            // Both sides must name a tileset file, and the map's path is joined and normalised so
            // that it can be compared with the template's. The test against firstGid keeps the
            // subtraction below from going under zero.
            if (tmpl.tilesetPath.empty() || tileset.source.empty() || object.gid < tmpl.firstGid ||
                normalisedPath(joinPath(baseDir_, tileset.source)) != tmpl.tilesetPath)
                continue;
            // With the template's firstGid 1, gid 5 and the map's firstGid 101 this gives 5 - 1 +
            // 101 = 105, the same tile in the map's numbering.
            object.gid = object.gid - tmpl.firstGid + tileset.firstGid;
            return;
        }
        logWarning("%s line %d: object %d's template names a tileset the map does not use; drawn without its tile",
                   source_.c_str(), at.line(), object.id);
        // Gid, flags and shape change together, so the object goes on as a plain rectangle and
        // keeps its other data.
        object.gid = 0;
        object.flags = 0;
        object.shape = TmxObjectShape::Rectangle;
    }

    void readImageLayer(const XmlNode& e, const GroupContext& context, TmxMap& map) {
        TmxImageLayer layer;
        readCommon(e, context, layer);
        layer.repeatX = e.boolAttribute("repeatx", false);
        layer.repeatY = e.boolAttribute("repeaty", false);
        // A layer without <image> is no fault: it is kept with empty paths and a size of 0 and
        // still holds its place in the drawing order.
        if (const XmlNode* image = e.child("image")) {
            layer.imageSource = image->attribute("source");
            // An empty source stays empty; joining it would yield a path made from the folder
            // alone.
            layer.image = layer.imageSource.empty() ? std::string() : joinPath(baseDir_, layer.imageSource);
            layer.imageWidth = image->intAttribute("width");
            layer.imageHeight = image->intAttribute("height");
        }
        map.imageLayers.push_back(std::move(layer));
    }

    // References to the caller's strings, which must outlive the reader; loadString keeps it as a
    // local, so they do.
    const std::string& baseDir_;
    const std::string& source_;
    // Lives as long as the reader, so templates are shared between the object groups of one map
    // but not between loads.
    TmxTemplateCache templates_;
    int nextLayerId_ = 1;
    int nextObjectId_ = 1;
    double mapHeightPx_ = 0;
    int drawIndex_ = 0;
    size_t totalCells_ = 0;
};

}  // namespace

TmxMap TmxLoader::loadString(std::string_view text, const std::string& baseDir, const std::string& sourceName) {
    const XmlDocument doc = XmlDocument::parse(text, sourceName);
    if (doc.empty()) return {};
    TmxMap map;
    TmxReader reader(baseDir, sourceName);
    // On failure the partly filled map is dropped and a fresh empty one returned.
    if (!reader.read(doc.root(), map)) return {};
    return map;
}

TmxMap TmxLoader::loadFile(const std::string& path) {
    std::string text;
    std::string fullPath;
    if (!readFileText(path, text, fullPath)) return {};
    // The folder comes from fullPath, not from the path given, so tilesets, templates and images
    // are resolved next to the file that was read.
    TmxMap map = loadString(text, directoryOf(fullPath), fullPath);
    // Set on success alone, so a failed load carries no path.
    if (!map.empty()) map.path = fullPath;
    return map;
}

}  // namespace eng
