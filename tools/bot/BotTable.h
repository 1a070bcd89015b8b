#pragma once
// The figures of a bot run, per level and strategy: wins, stars, what wins left over, what
// losses left undone, and the speed. Written as tab-separated lines (for the docs script) and as
// a readable summary.
#include <string>
#include <vector>

#include "tools/bot/BotRunner.h"

struct BotRow {
    int level = 0;
    std::string strategy;
    int games = 0;
    int wins = 0;
    int threeStars = 0;
    int twoStars = 0;
    double movesLeftOnWins = 0;    // mean
    double secondsLeftOnWins = 0;  // mean
    double targetsLeftOnLosses = 0;  // mean, in BotValue::targetsLeft units
    long turns = 0;
    long frames = 0;
    double cpuSeconds = 0;
};

class BotTable {
public:
    static std::vector<BotRow> rows(const std::vector<BotRunResult>& results);
    static std::string tsv(const std::vector<BotRow>& rows);
    // One line per game, in the order played: what the tuning of the levels reads (a level's
    // spread of final scores and of moves or seconds left, not only its means).
    static std::string gamesTsv(const std::vector<BotRunResult>& results);
    static std::string summary(const std::vector<BotRow>& rows);
};
