#include "tools/bot/BotRunner.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tools/bot/Strategy.h"

namespace {

double cpuOf(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + 1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct Child {
    size_t index = 0;
    int fd = -1;
    std::filesystem::path folder;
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
    if (game) *game = std::move(played);
    return result;
}

std::vector<BotRunResult> BotRunner::runAll(const std::vector<BotRun>& runs, int jobs) {
    std::vector<BotRunResult> results(runs.size());
    BotWorld world;
    if (!world.launched()) {
        eng::logError("bot: the game did not start");
        return results;
    }
    std::map<pid_t, Child> children;
    size_t next = 0;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    auto start = [&](size_t index) {
        std::string pattern = (base / "hm-bot-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            eng::logError("bot: no temporary folder for a game");
            return false;
        }
        int fds[2];
        if (::pipe(fds) != 0) return false;
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            eng::setLogSink([](eng::LogLevel level, const std::string& line) {
                if (level >= eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
            });
            BotWorld::moveWritableFolder(pattern);
            const BotScore score = runIn(world, runs[index]).score;
            ssize_t written = ::write(fds[1], &score, sizeof score);
            (void)written;
            ::_exit(0);
        }
        ::close(fds[1]);
        children[pid] = Child{index, fds[0], pattern};
        return true;
    };
    while (next < runs.size() || !children.empty()) {
        while (next < runs.size() && int(children.size()) < jobs) {
            if (!start(next)) eng::logError("bot: game %zu could not start", next);
            results[next].run = runs[next];
            ++next;
        }
        if (children.empty()) continue;
        int status = 0;
        rusage usage{};
        const pid_t pid = ::wait4(-1, &status, 0, &usage);
        if (pid <= 0) break;
        auto it = children.find(pid);
        if (it == children.end()) continue;
        BotRunResult& r = results[it->second.index];
        if (::read(it->second.fd, &r.score, sizeof r.score) != ssize_t(sizeof r.score)) {
            eng::logError("bot: level %d seed %ld (%s) ended without a result", r.run.level, r.run.seed, r.run.strategy.c_str());
            r.score = BotScore{};
        }
        r.score.cpuSeconds = cpuOf(usage);
        ::close(it->second.fd);
        std::error_code ignored;
        std::filesystem::remove_all(it->second.folder, ignored);
        children.erase(it);
    }
    return results;
}
