#pragma once
// TEMPORARY: stands for the pause popup until the level-end and pause flows exist. A dimmed
// screen named "LayerPause" over the level; the back key or a tap closes it and the Hud slides
// back in. Also closes the popups the back key hides.
#include "engine/scene/Node.h"

class Hud;
class Level;

class PauseStandIn : public eng::Node {
public:
    // Adds the stand-in to the running scene under "LayerPause".
    static PauseStandIn* open(Hud* hud, Level* level);
    // Closes a popup the back key hides: this stand-in shows the Hud again; others are removed.
    static void hidePopup(eng::Node* popup);

    void close();

private:
    bool initWith(Hud* hud);
    Hud* hud_ = nullptr;
    bool closing_ = false;
};
