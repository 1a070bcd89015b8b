#pragma once
// Obstacles breaking: muds fading, stumps bursting, chains falling off, barriers weakening or
// going. Each clears the obstacle from its tile at once; only the sprite lingers.
#include "engine/base/RefVector.h"

class MainGame;
class Tile1;

class ObstacleEffects {
public:
    static void removeMuds(MainGame& game, const eng::RefVector<Tile1*>& tiles);
    static void removeStumps(MainGame& game, const eng::RefVector<Tile1*>& tiles);
    static void removeChains(MainGame& game, const eng::RefVector<Tile1*>& tiles);
    // The barriers were already weakened by the rules: below strength 1 they go, else they show
    // their new strength. `horizontal` picks the bottom-edge barrier, else the right-edge one.
    static void removeBarriers(MainGame& game, const eng::RefVector<Tile1*>& tiles, bool horizontal);
};
