#pragma once
// The root of a screen's node tree; the director runs one at a time.
#include "engine/scene/Node.h"

namespace eng {

// A scene covers the design area: content size = the design resolution, anchor (0.5, 0.5),
// positioned by its bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace eng
