#pragma once
// The moves open on a board as the rules allow them: every chain of three or more pets a drag
// can draw (same kind, neighbours through open links, selectable cells, no pet twice) and every
// set bomb that a tap sets off. The links are asked of the game's own AlgorithmConnectPet.
#include <cstddef>
#include <vector>

#include "tools/bot/BotMove.h"

class AlgorithmConnectPet;
class Level;

class BotChains {
public:
    // Chains of at most `maxLength` pets; the search stops after `cap` moves (a board of one
    // colour has too many paths to list). Chains are listed start cell by start cell, so the
    // order is fixed for a board.
    static std::vector<BotMove> find(const Level& level, const AlgorithmConnectPet& connect, int maxLength,
                                     size_t cap = 4000);
};
