#pragma once
// A flower that reached the bottom of its column is collected: it flies to the board's centre
// and bursts.
class MainGame;

class FlowerCollection {
public:
    // Collects at most one flower a call (the one the rules find ready), if any.
    static void collect(MainGame& game);
};
