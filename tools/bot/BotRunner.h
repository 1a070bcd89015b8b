#pragma once
// Many games at once: one process per game, forked from a process that has not launched the
// game, so every game starts from a fresh director, settings store (in a fresh folder) and random
// numbers, whatever ran before it or beside it. At most `jobs` games run at a time.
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
    double cpuSeconds = 0;  // the game's process, user and system time
};

struct BotRunResult {
    BotRun run;
    BotScore score;
};

class BotRunner {
public:
    // Plays every run and returns the results in the order of `runs`.
    static std::vector<BotRunResult> runAll(const std::vector<BotRun>& runs, int jobs);
    // One game in this process (the child's work; also what a single recorded game uses).
    static BotRunResult runHere(const BotRun& run, BotGameResult* game = nullptr);
    static BotRunResult runIn(BotWorld& world, const BotRun& run, BotGameResult* game = nullptr);
};
