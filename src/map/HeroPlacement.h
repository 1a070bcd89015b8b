#pragma once
// Where the hero stands on a map page and where the button builder starts, from the level the
// hero is at (C) and the page shown.
#include "engine/base/Geometry.h"

class MapPath;

struct HeroPlacement {
    eng::Vec2 target;    // the hero's spot (before the 70-unit lift)
    eng::Vec2 previous;  // where a walk after a first win starts; (0, 0) when there is none
    int position = 1;    // C's 1-based position on the page: the builder's cursors start at it - 1 and it

    static HeroPlacement compute(int page, int current, const MapPath& path);
    // The page (1-based) that holds a level.
    static int pageOf(int level);
};
