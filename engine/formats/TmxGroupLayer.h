#pragma once
// A TMX group layer as plain data: kept for its name and properties, its children are flattened.
#include <string>
#include <vector>

#include "engine/formats/TmxProperties.h"

namespace eng {

struct TmxGroupLayer {
    int id = 0;
    std::string name;
    std::string type;
    std::vector<std::string> groups;   // names of the enclosing group layers, outermost first
    int drawIndex = 0;
    double offsetX = 0;                // pixels, y-down, enclosing groups included
    double offsetY = 0;
    double opacity = 1;
    bool visible = true;
    TmxProperties properties;
};

}  // namespace eng
