#pragma once
// The power: once the Hud's bar is drawn full, every pet of the last chain's colour is swept
// away by light trails from the top of the board.
class MainGame;

class PowerSweep {
public:
    // True when the bar is full (and the level has a power capacity above 0). A capacity of 0
    // never fires: the full-bar test would hold on every settled frame.
    static bool ready(const MainGame& game);
    // Fires the sweep when ready; true when it fired.
    static bool fire(MainGame& game);
};
