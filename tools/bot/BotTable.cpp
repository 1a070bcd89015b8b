/*
 * Condenses finished games into one row per level and strategy, and prints either those rows or
 * the single games as text. Results pass through rows() first, which sums and then averages; tsv()
 * and summary() print what it returns without averaging again, while gamesTsv() takes the raw
 * results. Nothing is kept between calls.
 */
#include "tools/bot/BotTable.h"

#include <cstdio>
#include <map>
#include <utility>

std::vector<BotRow> BotTable::rows(const std::vector<BotRunResult>& results) {
    std::map<std::pair<int, std::string>, BotRow> byKey;
    for (const BotRunResult& r : results) {
        // The first game of a pair creates its row. The map's key order sorts the output by level,
        // then strategy name, whatever order the games came in.
        BotRow& row = byKey[{r.run.level, r.run.strategy}];
        row.level = r.run.level;
        row.strategy = r.run.strategy;
        const BotScore& s = r.score;
        // A game that never opened counts too, as a loss.
        ++row.games;
        row.turns += s.turns;
        row.frames += s.frames;
        row.cpuSeconds += s.cpuSeconds;
        if (s.won) {
            ++row.wins;
            row.threeStars += s.stars >= 3;
            // A three-star win adds to both counts, so this one means two stars or more.
            row.twoStars += s.stars >= 2;
            row.movesLeftOnWins += s.movesLeft;
            row.secondsLeftOnWins += s.secondsLeft;
        } else {
            row.targetsLeftOnLosses += s.targetsLeft;
        }
    }
    std::vector<BotRow> out;
    for (auto& [key, row] : byKey) {
        // Until here the left-over fields hold sums. Wins with 4, 6 and 8 moves left become 6.0; a
        // row without wins or losses skips that division.
        const int losses = row.games - row.wins;
        if (row.wins) {
            row.movesLeftOnWins /= row.wins;
            row.secondsLeftOnWins /= row.wins;
        }
        if (losses) row.targetsLeftOnLosses /= losses;
        out.push_back(row);
    }
    return out;
}

std::string BotTable::tsv(const std::vector<BotRow>& rows) {
    std::string out = "level\tstrategy\tgames\twins\ttwo_stars\tthree_stars\tmoves_left_on_wins\tseconds_left_on_wins\t"
                      "targets_left_on_losses\tturns\tframes\tcpu_seconds\n";
    char line[512];
    for (const BotRow& r : rows) {
        // The values must keep the order of the header's columns.
        std::snprintf(line, sizeof line, "%d\t%s\t%d\t%d\t%d\t%d\t%.1f\t%.1f\t%.1f\t%ld\t%ld\t%.3f\n", r.level,
                      r.strategy.c_str(), r.games, r.wins, r.twoStars, r.threeStars, r.movesLeftOnWins, r.secondsLeftOnWins,
                      r.targetsLeftOnLosses, r.turns, r.frames, r.cpuSeconds);
        out += line;
    }
    return out;
}

std::string BotTable::gamesTsv(const std::vector<BotRunResult>& results) {
    std::string out = "level\tstrategy\tseed\topened\twon\tstars\tscore\tmoves_left\tseconds_left\ttargets_left\tturns\tframes\n";
    char line[512];
    for (const BotRunResult& r : results) {
        const BotScore& s = r.score;
        std::snprintf(line, sizeof line, "%d\t%s\t%ld\t%d\t%d\t%d\t%d\t%d\t%.1f\t%.1f\t%d\t%d\n", r.run.level,
                      r.run.strategy.c_str(), r.run.seed, int(s.opened), int(s.won), s.stars, s.score, s.movesLeft,
                      double(s.secondsLeft), s.targetsLeft, s.turns, s.frames);
        out += line;
    }
    return out;
}

std::string BotTable::summary(const std::vector<BotRow>& rows) {
    std::string out = "level strategy   wins  3 stars  moves/s left (wins)  targets left (losses)  turns/s  x real time\n";
    char line[512];
    for (const BotRow& r : rows) {
        const double pct = r.games ? 100.0 * r.wins / r.games : 0;
        const double three = r.games ? 100.0 * r.threeStars / r.games : 0;
        // The tiny floor keeps the two rates below from dividing by zero when no processor time
        // was recorded.
        const double cpu = r.cpuSeconds > 0 ? r.cpuSeconds : 1e-9;
        // Sixty frames make a game second: 7200 frames in 4 processor seconds are 120 / 4, or 30
        // times real time.
        std::snprintf(line, sizeof line, "%5d %-10s %4.0f%% %6.0f%%  %8.1f / %5.1f s   %12.1f  %10.0f  %10.0f\n", r.level,
                      r.strategy.c_str(), pct, three, r.movesLeftOnWins, r.secondsLeftOnWins, r.targetsLeftOnLosses,
                      double(r.turns) / cpu, double(r.frames) / 60.0 / cpu);
        out += line;
    }
    return out;
}
