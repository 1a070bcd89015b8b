/*
 * Fills a TmxTileset from a tileset element, either embedded in the map or held in an external
 * file it points to. readTmxTileset takes firstgid and source from the map's element, then runs
 * readBody on that element or on the external document's root. readBody gathers the attributes,
 * picture, properties and tiles, sorts the tiles by id and lastly has fillCounts work out a
 * missing tile count or column count. Failure to read the external tileset is reported through the
 * error string, while an unreadable picture merely logs a warning.
 */
#include "engine/formats/TmxTilesetReader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"
#include "engine/formats/PngHeader.h"
#include "engine/formats/TmxObjectReader.h"
#include "engine/formats/TmxProperties.h"
#include "engine/formats/XmlDocument.h"

namespace eng {

namespace {

// A picture whose size the file leaves out: the editor reads the picture to learn it.
void readPictureSize(const std::string& source, int line, TmxTileset& out) {
    int width = 0, height = 0;
    if (!readPngFileSize(out.image, width, height)) {
        logWarning("%s line %d: the size of the tileset picture %s is not given and the picture cannot be read; "
                   "its tiles are counted as listed",
                   source.c_str(), line, out.image.c_str());
        return;
    }
    // A size the file declares is kept; the picture supplies just the missing side.
    if (out.imageWidth <= 0) out.imageWidth = width;
    if (out.imageHeight <= 0) out.imageHeight = height;
}

// What the editor fills in when a file leaves the tile count or the columns out: from the picture's
// size for a single-picture tileset, the number of tiles (and no columns) for a collection or for
// a picture of unknown size.
void fillCounts(const XmlNode& ts, TmxTileset& out) {
    const bool hasCount = ts.hasAttribute("tilecount"), hasColumns = ts.hasAttribute("columns");
    if (hasCount && hasColumns) return;
    // Without a picture size there is no grid to measure. A collection of 5 listed tiles gets
    // tileCount 5 and columns 0, unless the file states them.
    if (out.imageSource.empty() || out.imageWidth <= 0 || out.imageHeight <= 0) {
        if (!hasCount) out.tileCount = static_cast<int>(std::min<size_t>(out.tiles.size(), 0x0FFFFFFF));
        if (!hasColumns) out.columns = 0;
        return;
    }
    // A 256 x 128 picture of 32-pixel tiles without margin or spacing gives 8 columns and 4 rows,
    // so 32 tiles.
    const int columns = tmxTilesAcross(out.imageWidth, out.tileWidth, out.margin, out.spacing);
    const int rows = tmxTilesAcross(out.imageHeight, out.tileHeight, out.margin, out.spacing);
    if (!hasColumns) out.columns = columns;
    // Multiplied as long long because two int factors can overflow int; the cap brings the result
    // back into range.
    if (!hasCount) out.tileCount = static_cast<int>(std::min<long long>(static_cast<long long>(columns) * rows, 0x0FFFFFFF));
}

// A tile's collision shapes. Nothing is numbered: the editor keeps the ids as written.
TmxObjectGroup readTileObjects(const XmlNode& e, const std::string& source, int tileHeight) {
    TmxObjectGroup group;
    group.id = e.intAttribute("id");
    group.name = e.attribute("name");
    group.type = e.attribute("class");
    group.offsetX = e.doubleAttribute("offsetx");
    group.offsetY = e.doubleAttribute("offsety");
    group.opacity = e.doubleAttribute("opacity", 1.0);
    group.visible = e.boolAttribute("visible", true);
    group.properties = readTmxProperties(e, source);
    group.color = e.attribute("color");
    group.drawOrder = e.attribute("draworder", "topdown");
    for (const XmlNode* o : e.childrenNamed("object")) {
        TmxObject object = readTmxObject(*o, source);
        // The area here is the tile: in a 32-pixel tile, an object at y 8 with no group offset
        // gets engine y 24.
        placeTmxObject(object, group.offsetX, group.offsetY, tileHeight);
        group.objects.push_back(std::move(object));
    }
    return group;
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
        // Runs before fillCounts, which needs the picture size to derive the grid.
        if (!out.image.empty() && (out.imageWidth <= 0 || out.imageHeight <= 0)) readPictureSize(source, image->line(), out);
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
        // Uses the tile height read above, so that attribute has to be read before the tiles.
        if (const XmlNode* group = t->child("objectgroup")) tile.objectGroup = readTileObjects(*group, source, out.tileHeight);
        out.tiles.push_back(std::move(tile));
    }
    // TmxTileset::tile searches by id and relies on this order. The sort is stable, so among tiles
    // sharing an id the first in the file is the one found.
    std::stable_sort(out.tiles.begin(), out.tiles.end(),
                     [](const TmxTile& a, const TmxTile& b) { return a.id < b.id; });
    fillCounts(ts, out);
}

}  // namespace

// Returns false with the reason in error; out may then already hold firstGid and source, so use it
// only after true.
bool readTmxTileset(const XmlNode& element, const std::string& baseDir, const std::string& source,
                    TmxTileset& out, std::string& error) {
    const long long firstGid = element.int64Attribute("firstgid", 1);
    // 0x0FFFFFFF is the largest gid that leaves the TmxFlip bits clear.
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
    // Passes the external file as the source, so warnings name it and picture paths resolve
    // against its own folder. firstGid and out.source keep the map's values, since readBody does
    // not touch them.
    readBody(doc.root(), directoryOf(path), path, out);
    return true;
}

}  // namespace eng
