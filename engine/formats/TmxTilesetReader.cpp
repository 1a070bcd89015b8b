#include "engine/formats/TmxTilesetReader.h"

#include <algorithm>

#include "engine/formats/FileText.h"
#include "engine/formats/TmxProperties.h"
#include "engine/formats/XmlDocument.h"

namespace eng {

namespace {

// What the editor fills in when a file leaves the tile count or the columns out: from the picture's
// size for a single-picture tileset, the number of tiles (and no columns) for a collection.
void fillCounts(const XmlNode& ts, TmxTileset& out) {
    const bool hasCount = ts.hasAttribute("tilecount"), hasColumns = ts.hasAttribute("columns");
    if (hasCount && hasColumns) return;
    if (out.imageSource.empty()) {
        if (!hasCount) out.tileCount = static_cast<int>(std::min<size_t>(out.tiles.size(), 0x0FFFFFFF));
        if (!hasColumns) out.columns = 0;
        return;
    }
    if (out.imageWidth <= 0 || out.imageHeight <= 0) return;  // known only once the picture is read
    const int columns = tmxTilesAcross(out.imageWidth, out.tileWidth, out.margin, out.spacing);
    const int rows = tmxTilesAcross(out.imageHeight, out.tileHeight, out.margin, out.spacing);
    if (!hasColumns) out.columns = columns;
    if (!hasCount) out.tileCount = static_cast<int>(std::min<long long>(static_cast<long long>(columns) * rows, 0x0FFFFFFF));
}

// The contents of a <tileset> element; paths inside resolve against dir (the file that holds it).
void readBody(const XmlNode& ts, const std::string& dir, const std::string& source, TmxTileset& out) {
    out.name = ts.attribute("name");
    out.type = ts.attribute("class");
    out.tileWidth = ts.intAttribute("tilewidth");
    out.tileHeight = ts.intAttribute("tileheight");
    out.spacing = ts.intAttribute("spacing");
    out.margin = ts.intAttribute("margin");
    out.tileCount = ts.intAttribute("tilecount");
    out.columns = ts.intAttribute("columns");
    if (const XmlNode* offset = ts.child("tileoffset")) {
        out.tileOffsetX = offset->intAttribute("x");
        out.tileOffsetY = offset->intAttribute("y");
    }
    if (const XmlNode* image = ts.child("image")) {
        out.imageSource = image->attribute("source");
        out.image = out.imageSource.empty() ? std::string() : joinPath(dir, out.imageSource);
        out.imageWidth = image->intAttribute("width");
        out.imageHeight = image->intAttribute("height");
    }
    out.properties = readTmxProperties(ts, source);
    for (const XmlNode* t : ts.childrenNamed("tile")) {
        TmxTile tile;
        tile.id = t->intAttribute("id");
        tile.type = t->hasAttribute("type") ? t->attribute("type") : t->attribute("class");
        tile.properties = readTmxProperties(*t, source);
        if (const XmlNode* image = t->child("image")) {
            const std::string src = image->attribute("source");
            tile.image = src.empty() ? std::string() : joinPath(dir, src);
            tile.imageWidth = image->intAttribute("width");
            tile.imageHeight = image->intAttribute("height");
        }
        if (const XmlNode* animation = t->child("animation")) {
            for (const XmlNode* f : animation->childrenNamed("frame"))
                tile.animation.push_back({f->intAttribute("tileid"), f->intAttribute("duration")});
        }
        out.tiles.push_back(std::move(tile));
    }
    std::stable_sort(out.tiles.begin(), out.tiles.end(),
                     [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; });
    fillCounts(ts, out);
}

}  // namespace

bool readTmxTileset(const XmlNode& element, const std::string& baseDir, const std::string& source,
                    TmxTileset& out, std::string& error) {
    const long long firstGid = element.int64Attribute("firstgid", 1);
    if (firstGid < 1 || firstGid > 0x0FFFFFFF) {
        error = "bad firstgid";
        return false;
    }
    out.firstGid = static_cast<uint32_t>(firstGid);
    out.source = element.attribute("source");
    if (out.source.empty()) {
        readBody(element, baseDir, source, out);
        return true;
    }
    const std::string path = joinPath(baseDir, out.source);
    const XmlDocument doc = XmlDocument::loadFile(path);
    if (doc.empty()) {
        error = "cannot read the tileset " + path;
        return false;
    }
    if (doc.root().name() != "tileset") {
        error = path + " is not a tileset";
        return false;
    }
    readBody(doc.root(), directoryOf(path), path, out);
    return true;
}

}  // namespace eng
