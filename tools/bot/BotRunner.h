#pragma once
// Many games at once: `jobs` processes forked from this one, each playing game after game. Before
// each game the process puts the saved state back to where the run began (BotSandbox) and starts
// the game afresh (BotWorld), so a game is the same whatever ran before it or beside it; the
// processes are started once, so a game does not pay for a process of its own.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bot/BotGame.h"

struct BotRun {
    int level = 1;
    std::string strategy;
    long seed = 1;
};

// Plain numbers, so that a game's process can hand them back through a pipe as they are.
struct BotScore {
    bool opened = false;
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesLeft = 0;
    float secondsLeft = 0;
    double targetsLeft = 0;
    int turns = 0;
    int frames = 0;
    uint64_t fingerprint = 0;  // of the moves played and the final board: equal games, equal prints
    double cpuSeconds = 0;     // the game's processor time, user and system, with its set-up and
                               // the processes it forked to try moves
};

struct BotRunResult {
    BotRun run;
    BotScore score;
};

class BotRunner {
public:
    // Plays every run and returns the results in the order of `runs`. With `processPerGame` every
    // game has a process of its own, forked from this one (the reference the test compares with).
    static std::vector<BotRunResult> runAll(const std::vector<BotRun>& runs, int jobs, bool processPerGame = false);
    // One game in this process, in a world of its own (what a single recorded game uses).
    static BotRunResult runHere(const BotRun& run, BotGameResult* game = nullptr);
    static BotRunResult runIn(BotWorld& world, const BotRun& run, BotGameResult* game = nullptr);
};
