#pragma once
// A loaded layout: a node tree and its timeline, as plain data.
#include <string>

#include "engine/formats/LayoutNodeData.h"
#include "engine/formats/LayoutTimelineData.h"

namespace eng {

struct LayoutData {
    std::string path;                       // the full path it was read from
    bool loaded = false;
    Size designSize;                        // the canvas it was laid out on, informative
    LayoutNodeData root;
    LayoutTimelineData timeline;

    bool empty() const { return !loaded; }
};

}  // namespace eng
