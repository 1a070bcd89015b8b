#pragma once
// The strong player: takes the greedy strategy's best few moves, plays each on a copy of the real
// game through the real turn (with refills it cannot foresee), and values where each led by the
// targets left and the best move then open. Without BotBoard::tryMove it plays greedily.
#include "tools/bot/Strategy.h"

class LookAheadStrategy : public Strategy {
public:
    static constexpr size_t kTried = 6;

    std::string name() const override { return "lookahead"; }
    BotMove choose(const BotBoard& board, Rand48& random) override;
    int thinkFrames() const override { return 20; }
    bool triesMoves() const override { return true; }
};
