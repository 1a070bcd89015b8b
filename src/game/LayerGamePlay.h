#pragma once
// The gameplay layer: the background and the board, the Hud added to the scene, and the device's
// back key during a level.
#include "engine/scene/Layer.h"

class Hud;
class Level;
class MainGame;

class LayerGamePlay : public eng::Layer {
public:
    static LayerGamePlay* create();
    bool init() override;

    // Puts this layer (z 1) in a new scene and makes it the running one.
    void replaceScene();
    // Creates the Hud (scene child "hud", z 5) and prepares the level on the board. With
    // `showBriefing` the briefing opens over it; without, the Hud slides in.
    void newGame(Level* level, bool showBriefing);

    void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) override;
    // The back key's decision, in order: close the store, close the pause, leave from an end
    // popup, close an offer, leave the briefing, else open the pause (never during the bonus).
    void backKey();

    MainGame* getMainGame() const { return mainGame_; }

private:
    // The briefing over the prepared level; play starts the board with the chosen boosters.
    bool openBriefing(Hud* hud, Level* level);

    MainGame* mainGame_ = nullptr;
};
