#pragma once
// How much a move or a position is worth against the level's targets. Shared by the strategies
// so that they differ in what they see and how they choose, not in what they want.
#include "tools/bot/BotBoard.h"

class BotValue {
public:
    // The targets still open, in rough moves' worth: pets of the target kinds, mud, stumps,
    // flowers and bombs still to collect, and the score still missing.
    static double targetsLeft(const Level& level, const HudCounters& counters);
    // What a move does for the targets this turn: the pets it takes of kinds still wanted, the
    // mud, stumps and chains it breaks, the bomb it makes, the flowers it brings down, its score.
    static double move(const BotBoard& board, const BotMove& move);
};
