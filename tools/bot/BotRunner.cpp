#include "tools/bot/BotRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "tools/bot/BotSandbox.h"
#include "tools/bot/Strategy.h"

namespace {

double cpuOf(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// This process and the children it has waited for (look-ahead's tries).
double processorSeconds() {
    rusage self{}, children{};
    ::getrusage(RUSAGE_SELF, &self);
    ::getrusage(RUSAGE_CHILDREN, &children);
    return cpuOf(self) + cpuOf(children);
}

uint64_t fingerprintOf(const BotGameResult& game) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto add = [&hash](const std::string& text) {
        for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        hash = (hash ^ '|') * 1099511628211ull;
    };
    for (const BotMove& move : game.moves) add(move.text());
    add(game.finalBoard);
    return hash;
}

// What a game's process sends back: the run's index with its score.
struct Report {
    uint32_t index = 0;
    BotScore score;
};

// One game from the run's saved state, in a world started for it; the time is the whole of it.
BotScore playFresh(BotSandbox& sandbox, const BotRun& run) {
    const double before = processorSeconds();
    sandbox.restore();
    BotScore score;
    {
        BotWorld world;
        score = BotRunner::runIn(world, run).score;
    }
    score.cpuSeconds = processorSeconds() - before;
    return score;
}

// A game process: plays the runs whose indices arrive on `tasks` until it is closed.
[[noreturn]] void serve(const std::vector<BotRun>& runs, const BotSandbox& parent, int tasks, int results) {
    eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        if (level >= eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    std::unique_ptr<BotSandbox> sandbox = parent.another();
    uint32_t index = 0;
    while (::read(tasks, &index, sizeof index) == ssize_t(sizeof index) && index < runs.size()) {
        Report report;
        report.index = index;
        report.score = playFresh(*sandbox, runs[index]);
        if (::write(results, &report, sizeof report) != ssize_t(sizeof report)) break;
    }
    sandbox.reset();  // its folder; nothing else of this process needs tearing down
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int tasks = -1;    // the parent's end: indices of the games to play
    int results = -1;  // the parent's end: reports
    long playing = -1; // the index of the game under way
};

}  // namespace

BotRunResult BotRunner::runHere(const BotRun& run, BotGameResult* game) {
    BotWorld world;
    return runIn(world, run, game);
}

BotRunResult BotRunner::runIn(BotWorld& world, const BotRun& run, BotGameResult* game) {
    BotRunResult result;
    result.run = run;
    BotScore& out = result.score;
    std::unique_ptr<Strategy> strategy = Strategy::create(run.strategy);
    if (!strategy) {
        eng::logError("bot: no strategy named %s", run.strategy.c_str());
        return result;
    }
    BotGameResult played = world.play(BotGameSetup{run.level, run.seed}, *strategy);
    out.opened = played.opened;
    out.won = played.won;
    out.stars = played.stars;
    out.score = played.score;
    out.movesLeft = played.movesLeft;
    out.secondsLeft = played.secondsLeft;
    out.targetsLeft = played.targetsLeft;
    out.turns = played.turns;
    out.frames = played.frames;
    out.fingerprint = fingerprintOf(played);
    if (game) *game = std::move(played);
    return result;
}

std::vector<BotRunResult> BotRunner::runAll(const std::vector<BotRun>& runs, int jobs, bool processPerGame) {
    std::vector<BotRunResult> results(runs.size());
    for (size_t i = 0; i < runs.size(); ++i) results[i].run = runs[i];
    if (runs.empty()) return results;
    BotSandbox sandbox;
    if (!sandbox.ready()) return results;
    if (!processPerGame) {
        // One game first, so that every process begins with the pictures, fonts and layouts
        // loaded, as a game that has been running holds them; its result is not kept.
        eng::LogSink previous = eng::setLogSink([](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
        });
        sandbox.restore();
        bool launched = false;
        {
            BotWorld world;
            launched = world.launched();
            std::unique_ptr<Strategy> greedy = Strategy::create("greedy");
            if (launched && greedy) world.play(BotGameSetup{runs.front().level, 1}, *greedy);
        }
        eng::setLogSink(std::move(previous));
        if (!launched) {
            eng::logError("bot: the game did not start");
            return results;
        }
    }

    // A process that has died must not take this one with it when it is handed a game.
    struct sigaction ignorePipe{}, previous{};
    ignorePipe.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignorePipe, &previous);
    std::vector<Worker> workers;
    size_t next = 0;
    auto start = [&]() {
        int tasks[2], reports[2];
        if (::pipe(tasks) != 0) return false;
        if (::pipe(reports) != 0) {
            ::close(tasks[0]);
            ::close(tasks[1]);
            return false;
        }
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only its own ends: a pipe of another process must close when that process ends.
            for (const Worker& w : workers) {
                ::close(w.tasks);
                ::close(w.results);
            }
            ::close(tasks[1]);
            ::close(reports[0]);
            serve(runs, sandbox, tasks[0], reports[1]);
        }
        ::close(tasks[0]);
        ::close(reports[1]);
        if (pid < 0) {
            ::close(tasks[1]);
            ::close(reports[0]);
            return false;
        }
        workers.push_back(Worker{pid, tasks[1], reports[0], -1});
        return true;
    };
    // Hands the worker its next game, or closes its list when there is none (it then ends).
    auto feed = [&](Worker& w) {
        if (next < runs.size()) {
            const uint32_t index = uint32_t(next);
            if (::write(w.tasks, &index, sizeof index) == ssize_t(sizeof index)) {
                w.playing = long(next++);
                return;
            }
        }
        ::close(w.tasks);
        w.tasks = -1;
    };
    auto retire = [&](size_t i) {
        Worker& w = workers[i];
        if (w.tasks >= 0) ::close(w.tasks);
        ::close(w.results);
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        workers.erase(workers.begin() + long(i));
    };
    const size_t processes = std::min(size_t(std::max(jobs, 1)), runs.size());
    while (next < runs.size() || !workers.empty()) {
        while (next < runs.size() && workers.size() < processes) {
            if (!start()) {
                eng::logError("bot: no process for game %zu", next);
                ++next;
                continue;
            }
            feed(workers.back());
        }
        std::vector<pollfd> fds;
        for (const Worker& w : workers) fds.push_back(pollfd{w.results, POLLIN, 0});
        if (fds.empty()) continue;
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        for (size_t i = workers.size(); i-- > 0;) {
            if (!fds[i].revents) continue;
            Worker& w = workers[i];
            Report report;
            const ssize_t got = ::read(w.results, &report, sizeof report);
            if (got == ssize_t(sizeof report) && report.index < runs.size() && long(report.index) == w.playing) {
                results[report.index].score = report.score;
                if (processPerGame) {
                    retire(i);
                } else {
                    w.playing = -1;
                    feed(w);
                }
                continue;
            }
            if (w.playing >= 0) {
                const BotRun& r = runs[size_t(w.playing)];
                eng::logError("bot: level %d seed %ld (%s) ended without a result", r.level, r.seed, r.strategy.c_str());
            }
            retire(i);
        }
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return results;
}
