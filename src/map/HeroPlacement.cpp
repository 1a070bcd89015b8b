#include "src/map/HeroPlacement.h"

#include <algorithm>

#include "src/map/MapPath.h"

using namespace eng;

int HeroPlacement::pageOf(int level) {
    return (std::max(level, 1) + MapPath::kLevelsPerPage - 1) / MapPath::kLevelsPerPage;
}

HeroPlacement HeroPlacement::compute(int page, int current, const MapPath& path) {
    HeroPlacement out;
    const int currentPage = pageOf(current);
    if (page == currentPage) {
        const int p = (std::max(current, 1) - 1) % MapPath::kLevelsPerPage + 1;
        out.position = p;
        out.target = path.has(p - 1) ? path.at(p - 1) : Vec2(0, -100);
        out.previous = (p > 1 && path.has(p - 2)) ? path.at(p - 2) : Vec2(0, 0);
    } else if (page > currentPage) {
        // C lies on an earlier page: the hero waits below this one.
        out.position = 1;
        out.target = Vec2(0, -100);
    } else {
        // C lies on a later page: the hero stands at the top and the builder starts there.
        out.position = MapPath::kLevelsPerPage;
        out.target = Vec2(360, path.pixelHeight());
    }
    return out;
}
