#pragma once
// A TMX image layer as plain data.
#include <string>
#include <vector>

#include "engine/formats/TmxLayerCommon.h"

namespace eng {

struct TmxImageLayer : TmxLayerCommon {
    bool repeatX = false;
    bool repeatY = false;
    std::string imageSource;           // as written
    std::string image;                 // resolved against the map's folder
    int imageWidth = 0;
    int imageHeight = 0;
};

}  // namespace eng
