#pragma once
// TEMPORARY: what the executable shows until the game's own start-up and screens exist. It
// exercises the renderer the way the game will: a background, an 8 x 9 board of tiles and pets
// clipped to the board, a pet dropping in from above the board, and the tutorial's dimmed overlay
// with holes cut by an inverted stencil. Delete it once the welcome scene runs.
#include "engine/app/Application.h"

namespace eng {
class Scene;
}

class DemoApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override;
};

class DemoScene {
public:
    static eng::Scene* createScene();
};
