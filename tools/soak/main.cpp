// hm_soak: the game played for a long time in one process, headless with drawing on, to show that
// memory stays flat and that a player gets through every level. SoakPlayer goes from the title
// through the map, the briefings, the board and every popup to level 80 (and on from level 1).
// Resident memory is printed at the end of the warm-up and at the frames --report names (counted
// after the warm-up); with --max-growth the run fails when memory grew by that many percent or
// more after the warm-up. Anything that looked like a fault of the game fails the run too.
//
//   hm_soak [--warmup N] [--warmup-round] [--frames N] [--all-levels] [--report N,N,...]
//           [--max-growth PCT] [--shots DIR] [--quiet]
//
// --frames: frames after the warm-up; --warmup-round: the warm-up lasts (at least --warmup frames
// and) until level 80 is done, so that every screen has been seen once; --all-levels: go on until
// level 80 is done (at most kMaxFrames). Progress goes to a fresh temporary folder, never the player's.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/shell/AppDelegate.h"
#include "tools/soak/ResidentMemory.h"
#include "tools/soak/SoakClock.h"
#include "tools/soak/SoakFolder.h"
#include "tools/soak/SoakPlayer.h"

namespace {

constexpr long kMaxFrames = 3'000'000;
constexpr std::time_t kStartTime = 1772452800;  // 2026-03-02 12:00 UTC: a fixed day for every run

struct Options {
    long warmup = 2000;
    long frames = 100000;
    bool allLevels = false;
    bool warmupRound = false;  // the warm-up lasts until level 80 is done (every screen seen once)
    std::set<long> report{10000, 100000};
    double maxGrowth = -1;  // percent; negative: not checked
    std::string shots;
    bool quiet = false;
};

bool parseLong(const char* text, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < 0) return false;
    out = v;
    return true;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quiet" || arg == "--all-levels" || arg == "--warmup-round") {
            (arg == "--quiet" ? o.quiet : arg == "--all-levels" ? o.allLevels : o.warmupRound) = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return false;
        ++i;
        long n = 0;
        if (arg == "--frames" && parseLong(value, n)) {
            o.frames = n;
        } else if (arg == "--warmup" && parseLong(value, n)) {
            o.warmup = n;
        } else if (arg == "--max-growth") {
            o.maxGrowth = std::atof(value);
        } else if (arg == "--shots") {
            o.shots = value;
        } else if (arg == "--report") {
            o.report.clear();
            const std::string list = value;
            for (size_t at = 0; at <= list.size();) {
                const size_t comma = std::min(list.find(',', at), list.size());
                if (!parseLong(list.substr(at, comma - at).c_str(), n)) return false;
                o.report.insert(n);
                at = comma + 1;
            }
        } else {
            return false;
        }
    }
    return true;
}

std::string fileNameOf(const std::string& what) {
    std::string out;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

void printLevel(const SoakLevelRecord& r) {
    std::printf("level %2d (round %d): %s", r.level, r.round, r.won ? "won" : "lost, skipped");
    if (r.won) std::printf(", %d star%s", r.stars, r.stars == 1 ? "" : "s");
    std::printf(", %d attempt%s, %d frames, %ld moves", r.attempts, r.attempts == 1 ? "" : "s", r.frames, r.moves);
    if (r.offersBought) std::printf(", %d offer%s bought", r.offersBought, r.offersBought == 1 ? "" : "s");
    if (r.livesBought) std::printf(", lives refilled %d", r.livesBought);
    if (r.livesWaited) std::printf(", waited for lives %d", r.livesWaited);
    // Textures stay cached once loaded: a count that rises with memory shows a first sight.
    std::printf(", resident %ld kB, %zu textures\n", ResidentMemory::kilobytes(), eng::TextureCache::getInstance().size());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: hm_soak [--warmup N] [--warmup-round] [--frames N] [--all-levels] [--report N,N,...] "
                     "[--max-growth PCT] [--shots DIR] [--quiet]\n");
        return 2;
    }
    if (options.quiet) eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    if (!options.shots.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(options.shots, ignored);
    }
    const SoakFolder folder;
    int status = 0;
    {
        // The title first, as the game starts; the seed keeps every run the same.
        AppDelegate app(AppDelegate::Options{0, 7, "", ""});
        eng::SceneRenderer renderer;
        renderer.install();
        eng::HeadlessHost host(app);
        SoakClock clock(host, kStartTime);
        if (!host.launch()) {
            std::fprintf(stderr, "hm_soak: the game did not start\n");
            return 1;
        }
        SoakPlayer player(host, clock);
        int shots = 0;
        player.setOnLevel(printLevel);
        player.setOnFault([](const std::string& what) { std::printf("FAULT: %s\n", what.c_str()); });
        if (!options.shots.empty()) {
            player.setOnMoment([&](const std::string& what) {
                char prefix[16];
                std::snprintf(prefix, sizeof prefix, "%02d-", ++shots);
                const std::string path = options.shots + "/" + prefix + fileNameOf(what) + ".png";
                if (renderer.saveScreenshot(path)) std::printf("screenshot at frame %d: %s\n", host.frame(), path.c_str());
            });
        }

        long warmKb = 0;
        // The frame the warm-up ended; -1 while it lasts.
        long warmEnd = options.warmupRound ? -1 : options.warmup;
        long frame = 0;
        while (frame < kMaxFrames) {
            if (warmEnd >= 0 && frame >= warmEnd + options.frames && (!options.allLevels || player.finishedAll())) break;
            player.step();
            host.run(1);
            ++frame;
            if (warmEnd < 0 && frame >= options.warmup && player.finishedAll()) warmEnd = frame;
            if (frame == warmEnd) {
                warmKb = ResidentMemory::kilobytes();
                std::printf("frame %ld (end of warm-up): resident %ld kB, %d levels done\n", frame, warmKb,
                            player.levelsDone());
            } else if (warmEnd >= 0 && frame > warmEnd && options.report.count(frame - warmEnd)) {
                const long kb = ResidentMemory::kilobytes();
                std::printf("frame %ld (%ld after warm-up): resident %ld kB (%+.2f %% since warm-up), %d levels done\n",
                            frame, frame - warmEnd, kb, ResidentMemory::growthPercent(warmKb, kb), player.levelsDone());
            }
            std::fflush(stdout);
        }
        const long endKb = ResidentMemory::kilobytes();
        const double growth = ResidentMemory::growthPercent(warmKb, endKb);
        std::printf("end after %ld frames (%ld after warm-up): resident %ld kB (%+.2f %% since warm-up); %d levels done, "
                    "%d won, level %d %s; %ld gestures, %ld s waited for lives, %d faults; %s\n",
                    frame, warmEnd >= 0 ? frame - warmEnd : 0, endKb, growth, player.levelsDone(), player.levelsWon(),
                    SoakPlayer::kLastLevel, player.finishedAll() ? "finished" : "not reached", player.gestures(),
                    long(clock.waited()), player.faults(), host.budgetReport().c_str());
        if (options.maxGrowth >= 0 && warmKb > 0 && growth >= options.maxGrowth) {
            std::fprintf(stderr, "hm_soak: resident memory grew by %.2f %% (limit %.2f %%)\n", growth, options.maxGrowth);
            status = 1;
        }
        if (player.faults() > 0) status = 1;
        if (options.allLevels && !player.finishedAll()) {
            std::fprintf(stderr, "hm_soak: level %d was not finished in %ld frames\n", SoakPlayer::kLastLevel, kMaxFrames);
            status = 1;
        }
        renderer.uninstall();
    }
    eng::Director::getInstance()->reset();
    return status;
}
