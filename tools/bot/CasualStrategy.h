#pragma once
// A casual player: sees chains of five at most, weighs them roughly and often takes one that is
// merely good enough, and looks a while before each drag.
#include "tools/bot/Strategy.h"

class CasualStrategy : public Strategy {
public:
    static constexpr int kLongestSeen = 5;

    std::string name() const override { return "casual"; }
    BotMove choose(const BotBoard& board, Rand48& random) override;
    int thinkFrames() const override { return 60; }
};
