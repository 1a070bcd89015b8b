// hm_soak: the game played for a long time in one process, headless with drawing on, to show that
// memory stays flat. A bot plays the packaged levels 1 to 80 in turn (and again from 1): whenever
// the board rests it drags the live board's hint chain; a level ends at its end popup or after
// --level-frames frames. Resident memory is printed at the frames --report names; with
// --max-growth the run fails when memory grew by that many percent or more after --warmup frames.
//
//   hm_soak [--frames N] [--warmup N] [--report N,N,...] [--level-frames N] [--max-growth PCT] [--quiet]
//
// Progress goes to a fresh temporary folder, never the player's.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "engine/base/Log.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/GamePlayScene.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/shell/AppDelegate.h"
#include "src/support/Navigation.h"

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 80;

struct Options {
    long frames = 100000;
    long warmup = 2000;
    std::set<long> report{10000, 100000};
    int levelFrames = 3600;
    double maxGrowth = -1;  // percent; negative: not checked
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
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long n = 0;
        if (arg == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (!value) return false;
        ++i;
        if (arg == "--frames" && parseLong(value, n)) {
            o.frames = n;
        } else if (arg == "--warmup" && parseLong(value, n)) {
            o.warmup = n;
        } else if (arg == "--level-frames" && parseLong(value, n) && n > 0) {
            o.levelFrames = static_cast<int>(n);
        } else if (arg == "--max-growth") {
            o.maxGrowth = std::atof(value);
        } else if (arg == "--report") {
            o.report.clear();
            std::string list = value;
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

// Resident set size in kB (Linux), 0 when unknown.
long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

MainGame* currentGame() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) return layer->getMainGame();
    return nullptr;
}

// Every cell that holds pets has one, and nothing moves: the moment a player would drag.
bool resting(MainGame& game) {
    Level* level = game.getLevel();
    if (!level || !game.isShuffle()) return false;
    for (int c = 0; c < level->width; ++c)
        for (int r = 0; r < level->height; ++r) {
            const Tile1* tile = level->tileAt(c, r);
            if (tile && tile->containPet() && !level->petAt(c, r)) return false;
        }
    return true;
}

class Bot {
public:
    static constexpr int kStallFrames = 600;

    Bot(eng::HeadlessHost& host, const Options& options) : host_(host), options_(options) {}

    // One frame of play; false when nothing can be played at all (a level that does not open).
    bool step() {
        // An end popup, or no score for a while (a popup that waits for a button, an item tutorial,
        // no moves left), or the level's frames used up: the next level.
        if (game_ && game_->getHud() && game_->getHud()->counters().score != lastScore_) {
            lastScore_ = game_->getHud()->counters().score;
            lastProgress_ = host_.frame();
        }
        const bool stalled = game_ && host_.frame() - lastProgress_ > kStallFrames;
        if (!game_ || frameInLevel_ >= options_.levelFrames || game_->turn().gameOver || stalled) {
            if (game_) {
                const bool ended = game_->turn().gameOver;
                levelsEnded_ += ended ? 1 : 0;
                std::printf("level %d %s after %d frames, %ld chains drawn, %d moves left\n", level_,
                            ended ? "ended" : stalled ? "stalled" : "cut off", frameInLevel_, chains_ - chainsAtStart_,
                            game_->getHud() ? game_->getHud()->counters().moveLeft : -1);
            }
            if (!openNext()) return false;
        }
        if (host_.frame() > busyUntil_ && resting(*game_)) play();
        host_.run(1);
        ++frameInLevel_;
        return true;
    }
    int levelsPlayed() const { return levelsPlayed_; }
    int levelsEnded() const { return levelsEnded_; }
    long chains() const { return chains_; }

private:
    bool openNext() {
        for (int attempt = 0; attempt < kLastLevel; ++attempt) {
            level_ = level_ >= kLastLevel ? kFirstLevel : level_ + 1;
            const eng::RefPtr<Level> level = Level::create(level_);
            if (!level || !GamePlayScene::open(level.get(), LevelStart{level_, false, {}})) continue;
            host_.run(1);
            game_ = currentGame();
            if (!game_) continue;
            frameInLevel_ = 0;
            chainsAtStart_ = chains_;
            lastScore_ = 0;
            lastProgress_ = host_.frame();
            busyUntil_ = host_.frame();
            ++levelsPlayed_;
            return true;
        }
        return false;
    }

    // A tutorial's taught chain when one is shown (only those pets answer), else the hint chain.
    void play() {
        std::vector<BoardCell> cells;
        TutorialNode* tutorial = game_->getTutorialNode();
        if (tutorial && tutorial->isVisible()) {
            cells = tutorial->currentStep();
            if (cells.empty()) cells.push_back({0, 0});  // a box without cells: any touch closes it
        } else {
            for (Pet* pet : game_->getConnect()->findHint()) cells.push_back({pet->col, pet->row});
        }
        drag(cells);
    }

    eng::Vec2 cellPoint(BoardCell cell) const {
        return game_->getBoardNode()->convertToWorldSpace(game_->pointForCoord(cell.col, cell.row, {0.5f, 0.5f}));
    }

    // The chain as a finger draws it: down on the first cell, through each, up on the last.
    void drag(const std::vector<BoardCell>& cells) {
        if (cells.empty()) return;
        std::vector<eng::ScriptEvent> events;
        int frame = host_.frame() + 1;
        events.push_back({frame++, eng::ScriptEvent::TouchBegan, cellPoint(cells.front())});
        for (BoardCell cell : cells) events.push_back({frame++, eng::ScriptEvent::TouchMoved, cellPoint(cell)});
        events.push_back({frame, eng::ScriptEvent::TouchEnded, cellPoint(cells.back())});
        host_.setScript(std::move(events));
        busyUntil_ = frame + 1;
        ++chains_;
    }

    eng::HeadlessHost& host_;
    const Options& options_;
    MainGame* game_ = nullptr;
    int level_ = 0;
    int frameInLevel_ = 0;
    int busyUntil_ = 0;
    int levelsPlayed_ = 0;
    int levelsEnded_ = 0;  // at their end popup, not cut off
    long chains_ = 0;
    long chainsAtStart_ = 0;
    int lastScore_ = 0;
    int lastProgress_ = 0;  // the frame the score last changed
};

void useFreshWritableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return;
    static const std::string folder = pattern;
    eng::FileUtils::getInstance().setWritablePath(folder + "/");
    eng::UserDefault::getInstance().setFilePath(folder + "/settings.store");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: hm_soak [--frames N] [--warmup N] [--report N,N,...] [--level-frames N] "
                     "[--max-growth PCT] [--quiet]\n");
        return 2;
    }
    if (options.quiet) eng::setLogSink([](eng::LogLevel level, const std::string& line) {
        if (level == eng::LogLevel::Error) std::fprintf(stderr, "%s\n", line.c_str());
    });
    useFreshWritableFolder();
    int status = 0;
    {
        AppDelegate app(AppDelegate::Options{AppDelegate::kNoScene, 7, "", ""});
        eng::SceneRenderer renderer;
        renderer.install();
        eng::HeadlessHost host(app);
        if (!host.launch()) {
            std::fprintf(stderr, "hm_soak: the game did not start\n");
            return 1;
        }
        Bot bot(host, options);
        long warmKb = 0;
        for (long frame = 1; frame <= options.frames; ++frame) {
            if (!bot.step()) {
                std::fprintf(stderr, "hm_soak: no level could be opened\n");
                return 1;
            }
            if (frame == options.warmup) {
                warmKb = residentKb();
                std::printf("frame %ld (end of warm-up): resident %ld kB, %d levels\n", frame, warmKb, bot.levelsPlayed());
            }
            if (options.report.count(frame)) {
                const long kb = residentKb();
                std::printf("frame %ld: resident %ld kB (%+.2f %% since warm-up), %d levels\n", frame, kb,
                            warmKb > 0 ? 100.0 * double(kb - warmKb) / double(warmKb) : 0.0, bot.levelsPlayed());
            }
            std::fflush(stdout);
        }
        const long endKb = residentKb();
        const double growth = warmKb > 0 ? 100.0 * double(endKb - warmKb) / double(warmKb) : 0.0;
        std::printf("end after %ld frames: resident %ld kB (%+.2f %% since warm-up); %d levels opened, %d played to "
                    "their end popup, %ld chains drawn; %s\n",
                    options.frames, endKb, growth, bot.levelsPlayed(), bot.levelsEnded(), bot.chains(),
                    host.budgetReport().c_str());
        if (options.maxGrowth >= 0 && warmKb > 0 && growth >= options.maxGrowth) {
            std::fprintf(stderr, "hm_soak: resident memory grew by %.2f %% (limit %.2f %%)\n", growth, options.maxGrowth);
            status = 1;
        }
        renderer.uninstall();
    }
    eng::Director::getInstance()->reset();
    return status;
}
