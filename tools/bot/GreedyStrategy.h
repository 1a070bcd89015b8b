#pragma once
// Sees every chain and plays the one worth most to the level's targets (the first listed on a tie).
#include "tools/bot/Strategy.h"

class GreedyStrategy : public Strategy {
public:
    std::string name() const override { return "greedy"; }
    BotMove choose(const BotBoard& board, Rand48& random) override;
    int thinkFrames() const override { return 20; }
};
