#pragma once
// A TMX object group as plain data, with its objects in the file's raw coordinates and in the
// engine's (y measured upward from the map's bottom edge).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/formats/TmxLayerCommon.h"

namespace eng {

enum class TmxObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

struct TmxPoint {
    double x = 0;
    double y = 0;
};

struct TmxObject {
    int id = 0;
    std::string name;
    std::string type;                  // "type", or "class" (Tiled 1.9)
    TmxObjectShape shape = TmxObjectShape::Rectangle;
    // Raw Tiled values: pixels, y downward from the map's top edge, the group offset NOT included.
    // (x, y) is the top-left of rectangles and ellipses and the bottom-left of tile objects.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double rotation = 0;               // degrees clockwise about (x, y)
    bool visible = true;
    uint32_t gid = 0;                  // tile objects: flag bits cleared ...
    uint32_t flags = 0;                // ... and kept here (TmxFlip values)
    std::vector<TmxPoint> points;      // polygon / polyline: raw, relative to (x, y), y downward
    std::string text;                  // text objects
    TmxProperties properties;

    // Engine convention, filled by the loader: y measured upward from the map's bottom edge.
    // enginePosition = (x + group offset x, mapHeightInPixels - (y + group offset y)): the same
    // point as (x, y), so the top-left of a rectangle.
    Vec2 enginePosition;
    // Points relative to enginePosition with y upward: (px, -py).
    std::vector<Vec2> enginePoints;

    // The object as the game's level and map code reads it: the typed properties, plus "name",
    // "type", "id", "width", "height", "rotation", "gid" when set, and, as whole numbers,
    // "x" = x + group offset x, "y" = mapHeightInPixels - y - group offset y - height
    // (the bottom edge, y upward), and "points" / "polylinePoints" as arrays of {"x", "y"} maps
    // holding each raw point (y downward) plus the group offset.
    ValueMap toValueMap(double mapHeightInPixels, double groupOffsetX, double groupOffsetY) const;
};

struct TmxObjectGroup : TmxLayerCommon {
    std::string color;
    std::string drawOrder;             // "topdown" (default) or "index"
    std::vector<TmxObject> objects;    // file order

    // The first object of that name, or nullptr.
    const TmxObject* object(const std::string& name) const;
    // Every object through TmxObject::toValueMap with this group's offset.
    ValueVector objectsAsValueMaps(double mapHeightInPixels) const;
};

}  // namespace eng
