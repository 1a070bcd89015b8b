#pragma once
// The lose popup: it takes one life when it opens, counts the score up, shows the best score and
// the friends' scores; retry opens the same level with its briefing, the other button the map.
#include "src/session/LevelEndPopup.h"

class LayerGameOVer : public LevelEndPopup {
public:
    static LayerGameOVer* create();
    // Takes one life and builds the popup with both buttons disabled.
    bool init() override;
    // Creates the popup, sets it up and adds it to the running scene.
    static LayerGameOVer* open(Hud* hud, Level* level);

    void setup();

    static constexpr const char* kLayout = "cos/mainUI/layer_gameover.csb";
};
