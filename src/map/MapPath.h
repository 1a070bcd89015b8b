#pragma once
// The level path of a map page: the "button" group's "chart" polyline of the page's tiled map.
// Path point k (0-based) is where the k-th level button of the page stands.
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class TMXTiledMap;
}

class MapPath {
public:
    static constexpr int kLevelsPerPage = 40;

    // Reads the path of `map`; an empty path (logged) when the map has none.
    static MapPath read(const eng::TMXTiledMap* map);
    MapPath() = default;
    MapPath(eng::Vec2 origin, std::vector<eng::Vec2> points, float pixelHeight);

    int size() const { return static_cast<int>(points_.size()); }
    bool empty() const { return points_.empty(); }
    bool has(int k) const { return k >= 0 && k < size(); }
    // Map position of point k: (origin x + point x, origin y - point y). k must be valid.
    eng::Vec2 at(int k) const;
    // The map's height in pixels (rows x tile height).
    float pixelHeight() const { return pixelHeight_; }

private:
    eng::Vec2 origin_;
    std::vector<eng::Vec2> points_;
    float pixelHeight_ = 0;
};
