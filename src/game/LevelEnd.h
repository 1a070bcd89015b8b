#pragma once
// The end of a level: the targets met (banner, then the bonus), or no moves or time left (the
// offer to go on); and the bonus that turns the moves left into bombs before the win.
class MainGame;

class LevelEnd {
public:
    static constexpr int kBonusBatch = 10;       // at most this many moves become bombs per pass
    static constexpr int kManyMovesLeft = 15;    // the daily counter of levels won with moves to spare

    static void checkEndGame(MainGame& game);
    // One pass: blast every set bomb; else turn up to 10 moves into bombs; else the win screen.
    static void animatePreWinGame(MainGame& game);
};
