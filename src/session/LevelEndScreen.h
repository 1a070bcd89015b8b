#pragma once
// A plain, temporary end-of-level screen (won, or out of moves or time) that stands where the
// end popups will go: the result, the score and stars, and buttons to replay or go on.
#include <string>

#include "src/support/Popup.h"

class Hud;
class Level;

class LevelEndScreen : public Popup {
public:
    // Opens the screen in the running scene under "LayerEndGame" (won) or "LayerGameOVer" (lost).
    static LevelEndScreen* showWon(Hud* hud, Level* level);
    static LevelEndScreen* showLost(Hud* hud, Level* level, bool timed);

    bool won() const { return won_; }

private:
    bool initScreen(Hud* hud, Level* level, bool won, bool timed);
    void openLevel(int level);

    bool won_ = false;
    int levelNumber_ = 0;
};
