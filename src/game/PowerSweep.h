#pragma once
// The power: once the Hud's bar is drawn full, every pet of the last chain's colour is swept
// away by light trails of that colour over a wash of it, both clipped to the board.
#include "engine/base/RefVector.h"

class MainGame;
class Pet;

class PowerSweep {
public:
    // True when the bar is full (and the level has a power capacity above 0). A capacity of 0
    // never fires: the full-bar test would hold on every settled frame.
    static bool ready(const MainGame& game);
    // Fires the sweep when ready; true when it fired.
    static bool fire(MainGame& game);

    static constexpr float kTrailWidth = 40.0f;  // board units: a band of colour, not a thread
    static constexpr int kWashOpacity = 90;
    static constexpr int kTagWash = 7;

private:
    // The swept pets' colour over the board until `until` seconds, then fading out.
    static void washBoard(MainGame& game, const eng::RefVector<Pet*>& pets, float until);
};
