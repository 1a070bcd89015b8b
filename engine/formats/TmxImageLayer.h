#pragma once
// A TMX image layer as plain data.
#include <string>
#include <vector>

#include "engine/formats/TmxProperties.h"

namespace eng {

struct TmxImageLayer {
    int id = 0;
    std::string name;
    std::string type;
    std::vector<std::string> groups;   // names of the enclosing group layers, outermost first
    int drawIndex = 0;
    double offsetX = 0;                // pixels, y-down, enclosing groups included
    double offsetY = 0;
    double opacity = 1;
    bool visible = true;
    bool repeatX = false;
    bool repeatY = false;
    std::string imageSource;           // as written
    std::string image;                 // resolved against the map's folder
    int imageWidth = 0;
    int imageHeight = 0;
    TmxProperties properties;
};

}  // namespace eng
