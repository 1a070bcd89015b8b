#pragma once
// What every kind of TMX layer carries (tile, object, image and group layers), as the loader
// reads it once for all of them.
#include <string>
#include <vector>

#include "engine/formats/TmxProperties.h"

namespace eng {

struct TmxLayerCommon {
    int id = 0;
    std::string name;
    std::string type;                  // "class" (Tiled 1.9+)
    std::vector<std::string> groups;   // names of the enclosing group layers, outermost first
    int drawIndex = 0;                 // position among all layers of the map, in drawing order
    double offsetX = 0;                // pixels, Tiled's y-down, the enclosing groups' offsets included
    double offsetY = 0;
    double opacity = 1;                // multiplied through the enclosing groups
    bool visible = true;               // false when the layer or any enclosing group is hidden
    TmxProperties properties;
};

}  // namespace eng
