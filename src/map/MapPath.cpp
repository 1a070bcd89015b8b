/*
 * Turns a tiled map's polyline into button positions. read() collects the polyline's offsets and
 * the object's own position once, and at() combines the two on demand, so the stored points stay
 * relative to the origin.
 */
#include "src/map/MapPath.h"

#include "engine/base/Log.h"
#include "engine/nodes/TMXTiledMap.h"

using namespace eng;

MapPath::MapPath(Vec2 origin, std::vector<Vec2> points, float pixelHeight)
    : origin_(origin), points_(std::move(points)), pixelHeight_(pixelHeight) {}

MapPath MapPath::read(const TMXTiledMap* map) {
    if (!map) return {};
    const float height = map->getMapSize().height * map->getTileSize().height;
    const TMXObjectGroup* group = map->getObjectGroup("button");
    if (!group) {
        logError("level map: the page has no object group \"button\"; no level buttons");
        // The page height is kept even without a path, so pixelHeight() is still usable when
        // size() is 0.
        return MapPath({}, {}, height);
    }
    const ValueMap chart = group->getObject("chart");
    auto points = chart.find("polylinePoints");
    if (points == chart.end()) {
        logError("level map: the page has no path \"chart\"; no level buttons");
        return MapPath({}, {}, height);
    }
    auto number = [&chart](const char* key) {
        auto it = chart.find(key);
        return it == chart.end() ? 0.0f : it->second.asFloat();
    };
    std::vector<Vec2> out;
    out.reserve(points->second.asValueVector().size());
    for (const Value& point : points->second.asValueVector()) {
        const ValueMap& p = point.asValueMap();
        auto x = p.find("x"), y = p.find("y");
        out.emplace_back(x == p.end() ? 0.0f : x->second.asFloat(), y == p.end() ? 0.0f : y->second.asFloat());
    }
    return MapPath(Vec2(number("x"), number("y")), std::move(out), height);
}

// Polyline offsets count downwards while map positions count upwards, so y is subtracted: origin
// (100, 500) with offset (20, 30) gives (120, 470). There is no range check here, so has(k) must
// hold first.
Vec2 MapPath::at(int k) const {
    const Vec2& p = points_[static_cast<size_t>(k)];
    return Vec2(origin_.x + p.x, origin_.y - p.y);
}
