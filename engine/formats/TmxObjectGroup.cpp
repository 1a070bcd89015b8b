/*
 * Turns objects held in Tiled's y-down pixels into value maps with whole-number, y-up positions.
 * objectsAsValueMaps hands its group's offset and the caller's map height to toValueMap for each
 * object, which clamps through whole() and copies shape points through pointMaps().
 */
#include "engine/formats/TmxObjectGroup.h"

namespace eng {

namespace {

// Truncates toward zero, clamped to the int range (a hostile file may hold 1e300 or nan).
int whole(double v) {
    // NaN is the one value unequal to itself; it and out-of-range values are handled first because
    // casting them to int is undefined.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

ValueVector pointMaps(const std::vector<TmxPoint>& points, double offsetX, double offsetY) {
    ValueVector out;
    out.reserve(points.size());
    for (const TmxPoint& p : points)
        out.emplace_back(ValueMap{{"x", Value(whole(p.x + offsetX))},
                                  {"y", Value(whole(p.y + offsetY))}});
    return out;
}

}  // namespace

ValueMap TmxObject::toValueMap(double mapHeightInPixels, double groupOffsetX, double groupOffsetY) const {
    // Starting from the properties lets the built-in keys below win over a custom property of the
    // same name.
    ValueMap m = properties;
    m["name"] = Value(name);
    m["type"] = Value(type);
    m["id"] = Value(id);
    m["width"] = Value(width);
    m["height"] = Value(height);
    m["rotation"] = Value(rotation);
    if (gid) m["gid"] = Value(static_cast<int>(gid));
    // Whole numbers, each term truncated, as the level code has always read them.
    m["x"] = Value(whole(double(whole(x)) + whole(groupOffsetX)));
    // Truncating per term matters: map height 320, y 40.7, offset 0 and height 32.9 give 320 - 40
    // - 32 = 248, while truncating the total would give 246.
    m["y"] = Value(whole(double(whole(mapHeightInPixels)) - whole(y) - whole(groupOffsetY) - whole(height)));
    if (shape == TmxObjectShape::Polyline) m["polylinePoints"] = Value(pointMaps(points, groupOffsetX, groupOffsetY));
    if (shape == TmxObjectShape::Polygon) m["points"] = Value(pointMaps(points, groupOffsetX, groupOffsetY));
    return m;
}

const TmxObject* TmxObjectGroup::object(const std::string& objectName) const {
    for (const TmxObject& o : objects)
        if (o.name == objectName) return &o;
    return nullptr;
}

ValueVector TmxObjectGroup::objectsAsValueMaps(double mapHeightInPixels) const {
    ValueVector out;
    out.reserve(objects.size());
    for (const TmxObject& o : objects) out.emplace_back(o.toValueMap(mapHeightInPixels, offsetX, offsetY));
    return out;
}

}  // namespace eng
