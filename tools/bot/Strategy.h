#pragma once
// How the bot chooses a move. A strategy sees the board through BotBoard and draws any chance
// from the generator it is handed (seeded per game), so a game is the same for a seed.
#include <memory>
#include <string>

#include "tools/bot/BotBoard.h"

class Rand48;

class Strategy {
public:
    virtual ~Strategy() = default;
    virtual std::string name() const = 0;
    // The move to play, or no cells when the strategy sees none.
    virtual BotMove choose(const BotBoard& board, Rand48& random) = 0;
    // Frames the player looks at a settled board before the drag starts (the clock runs on).
    virtual int thinkFrames() const = 0;
    // Whether the strategy tries moves on copies of the game (BotBoard::tryMove).
    virtual bool triesMoves() const { return false; }

    // "greedy", "casual" or "lookahead"; null for another name.
    static std::unique_ptr<Strategy> create(const std::string& name);
};
