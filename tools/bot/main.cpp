// The level bot: plays levels through the real game, headless with nothing drawn, and writes the
// figures per level and strategy.
//   hm_bot [--levels A-B|N[,..]] [--strategies casual,greedy,lookahead] [--games N] [--jobs N]
//          [--first-seed S] [--out FILE.tsv] [--games-out FILE.tsv]
//   hm_bot --level N --seed S --strategy NAME --record FILE   (one game, its touches as a script)
//   hm_bot --replay FILE   (a recorded game played again from its touches; prints how it ended)
// Seeds run S..S+N-1 (S is 1 unless given) for every level and strategy, so a run repeats exactly.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "engine/base/Log.h"
#include "tools/bot/BotRunner.h"
#include "tools/bot/BotSandbox.h"
#include "tools/bot/BotTable.h"

namespace {

struct Arguments {
    std::vector<int> levels{1};
    std::vector<std::string> strategies{"casual", "greedy", "lookahead"};
    int games = 20;
    int jobs = 1;
    long firstSeed = 1;
    std::string out;
    std::string gamesOut;
    long seed = 1;
    std::string record;
    std::string replay;
};

// The first line of a bot recording: how to set the game up again.
constexpr const char* kRecordingHead = "bot game: level %d seed %ld";

bool parseNumber(const std::string& text, long low, long high, long* value) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end || n < low || n > high) return false;
    *value = n;
    return true;
}

std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

bool parseLevels(const std::string& text, std::vector<int>* levels) {
    levels->clear();
    for (const std::string& part : split(text, ',')) {
        const size_t dash = part.find('-');
        long a = 0, b = 0;
        if (dash == std::string::npos) {
            if (!parseNumber(part, 1, 10000, &a)) return false;
            b = a;
        } else if (!parseNumber(part.substr(0, dash), 1, 10000, &a) || !parseNumber(part.substr(dash + 1), a, 10000, &b)) {
            return false;
        }
        for (long n = a; n <= b; ++n) levels->push_back(int(n));
    }
    return !levels->empty();
}

bool parse(int argc, char** argv, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        long n = 0;
        if (arg == "--levels" || arg == "--level") {
            if (!parseLevels(v, &args->levels)) return false;
        } else if (arg == "--strategies" || arg == "--strategy") {
            args->strategies = split(v, ',');
        } else if (arg == "--games" && parseNumber(v, 1, 100000, &n)) {
            args->games = int(n);
        } else if (arg == "--jobs" && parseNumber(v, 1, 256, &n)) {
            args->jobs = int(n);
        } else if (arg == "--seed" && parseNumber(v, 0, 1L << 40, &n)) {
            args->seed = n;
        } else if (arg == "--first-seed" && parseNumber(v, 0, 1L << 40, &n)) {
            args->firstSeed = n;
        } else if (arg == "--out") {
            args->out = v;
        } else if (arg == "--games-out") {
            args->gamesOut = v;
        } else if (arg == "--record") {
            args->record = v;
        } else if (arg == "--replay") {
            args->replay = v;
        } else {
            return false;
        }
    }
    return true;
}

std::string describe(const BotGameResult& game) {
    return std::string(game.won ? "won" : "lost") + ", score " + std::to_string(game.score) + ", " +
           std::to_string(game.frames) + " frames";
}

// One game whose touches are written as a script for the game binary's --replay.
int recordOne(const Arguments& args) {
    const BotRun run{args.levels.front(), args.strategies.front(), args.seed};
    BotGameResult game;
    const BotRunResult result = BotRunner::runHere(run, &game);
    if (!result.score.opened) return 1;
    std::ofstream file(args.record);
    char head[128];
    std::snprintf(head, sizeof head, kRecordingHead, run.level, run.seed);
    file << "# " << head << "\n"
         << "# played by the level bot (" << run.strategy << "): " << (game.won ? "won" : "lost") << ", score "
         << game.score << ", " << game.turns << " moves, " << game.frames << " frames\n"
         << eng::formatScript(game.events);
    if (!file) {
        eng::logError("bot: %s could not be written", args.record.c_str());
        return 1;
    }
    std::printf("level %d seed %ld %s: %s, %d moves; recorded in %s\n%s", run.level, run.seed, run.strategy.c_str(),
                describe(game).c_str(), game.turns, args.record.c_str(), game.finalBoard.c_str());
    return 0;
}

int replayOne(const Arguments& args) {
    std::ifstream file(args.replay);
    std::string first;
    std::getline(file, first);
    int level = 0;
    long seed = 0;
    const std::string pattern = std::string("# ") + kRecordingHead;
    if (!file || std::sscanf(first.c_str(), pattern.c_str(), &level, &seed) != 2 || level < 1) {
        eng::logError("bot: %s is not a bot recording (its first line names no level and seed)", args.replay.c_str());
        return 1;
    }
    const BotGameResult game = BotGame::replay(BotGameSetup{level, seed}, eng::loadScriptFile(args.replay));
    if (!game.opened) return 1;
    std::printf("level %d seed %ld replayed: %s\n%s", level, seed, describe(game).c_str(), game.finalBoard.c_str());
    return 0;
}

// Nothing to do for an empty path.
bool writeFile(const std::string& path, const std::string& text) {
    if (path.empty()) return true;
    std::ofstream file(path);
    file << text;
    if (!file) {
        eng::logError("bot: %s could not be written", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, &args)) {
        std::fprintf(stderr,
                     "usage: hm_bot [--levels A-B|N[,..]] [--strategies casual,greedy,lookahead] [--games N] [--jobs N]\n"
                     "              [--first-seed S] [--out FILE.tsv] [--games-out FILE.tsv]\n"
                     "       hm_bot --level N --seed S --strategy NAME --record FILE\n"
                     "       hm_bot --replay FILE\n");
        return 2;
    }
    if (!args.replay.empty() || !args.record.empty()) {
        // A single game too starts from the saved state as it is and writes to a folder of its own,
        // never into the player's saved game.
        BotSandbox sandbox;
        sandbox.restore();
        return !args.replay.empty() ? replayOne(args) : recordOne(args);
    }

    std::vector<BotRun> runs;
    for (int level : args.levels)
        for (const std::string& strategy : args.strategies)
            for (long seed = args.firstSeed; seed < args.firstSeed + args.games; ++seed) runs.push_back({level, strategy, seed});
    const auto start = std::chrono::steady_clock::now();
    const std::vector<BotRunResult> results = BotRunner::runAll(runs, args.jobs);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<BotRow> rows = BotTable::rows(results);
    std::fputs(BotTable::summary(rows).c_str(), stdout);
    double cpu = 0;
    long frames = 0;
    for (const BotRow& r : rows) {
        cpu += r.cpuSeconds;
        frames += r.frames;
    }
    std::printf("%zu games in %.1f s on %d processes: %.2f games per second per core (processor time), %.0f times real time\n",
                runs.size(), wall, args.jobs, cpu > 0 ? double(runs.size()) / cpu : 0.0,
                cpu > 0 ? double(frames) / 60.0 / cpu : 0.0);
    if (!writeFile(args.out, BotTable::tsv(rows)) || !writeFile(args.gamesOut, BotTable::gamesTsv(results))) return 1;
    return 0;
}
