#pragma once
// One obstacle of a cell (a chain, mud, stumps or a barrier): whether it is present, its strength
// for breakable barriers, and the sprite that shows it. The rules read only `present` and
// `strength`, so they hold whether or not the board was drawn.
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

struct TileObstacle {
    bool present = false;
    int strength = 0;                 // breakable barriers: 1 or 2, lowered by each hit
    eng::RefPtr<eng::Sprite> sprite;  // the tile's reference, given up when the board draws it

    explicit operator bool() const { return present; }
    // Removes the obstacle and hands its sprite (if any) to the caller, who fades it out.
    eng::RefPtr<eng::Sprite> clear() {
        present = false;
        strength = 0;
        return std::move(sprite);
    }
};
