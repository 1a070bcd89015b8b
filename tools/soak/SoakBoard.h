#pragma once
// The soak player's moves on the board of a level in play, as a player makes them: the item
// tutorial's item dragged onto its cell (or tapped, for an instant item), the board tutorial's
// taught chain, a tap that closes a text box, else the chain worth most to the level's targets
// among every chain the rules allow (the level bot's chain listing and values).
class MainGame;
class SoakFinger;

class SoakBoard {
public:
    // Frames the board must rest before the player moves (a look at the new board).
    static constexpr int kLookFrames = 10;

    // Gives the finger this frame's move, if the board waits for one; whether it did.
    bool play(MainGame& game, SoakFinger& finger, int frame);
    long moves() const { return moves_; }

private:
    // Every pet at rest, no bonus, banner or end under way.
    static bool still(MainGame& game);
    // Each: false when it has nothing to do here; true when it moved or waits (an overlay fading).
    bool followItemTutorial(MainGame& game, SoakFinger& finger);
    bool followBoardTutorial(MainGame& game, SoakFinger& finger);
    void playBestChain(MainGame& game, SoakFinger& finger);

    const MainGame* game_ = nullptr;
    int stillSince_ = -1;
    long moves_ = 0;
};
