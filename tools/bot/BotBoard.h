#pragma once
// What a strategy sees when it is the bot's turn: the level in play (read only), the game's
// link and chain-effect rules, the Hud's counters, and for the strong player a way to try a move
// on the real game and learn what it led to.
#include <functional>

#include "tools/bot/BotMove.h"

class AlgorithmConnectPet;
class AlgorithmGame;
class Level;
struct HudCounters;

struct BotBoard {
    const Level& level;
    const AlgorithmConnectPet& connect;
    AlgorithmGame& rules;
    const HudCounters& counters;
    int turn = 0;  // moves played so far
    // Plays the move on a copy of the game (refills drawn from other numbers than the game's) and
    // returns the value of where it led; null when trying is not offered.
    std::function<double(const BotMove&)> tryMove;
};
