#pragma once
// One level played by a strategy through the real game: the start-up, the gameplay scene with
// its board, rules, turn controller and Hud, headless at the real 1/60 s frame step with nothing
// rasterized. Each move is a drag (or a tap) fed to the host as script events, the same events a
// recording holds, so a game can be written out and replayed by the game binary.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "tools/bot/BotMove.h"

class AppDelegate;
struct BotSession;
class Strategy;
namespace eng {
class HeadlessHost;
class SceneRenderer;
}  // namespace eng

struct BotGameSetup {
    int level = 1;
    long seed = 1;
    int maxFrames = 60 * 60 * 30;  // half an hour of game time: a game that runs longer is a loss
};

struct BotGameResult {
    bool opened = false;  // the level could be played at all
    bool won = false;
    int stars = 0;
    int score = 0;
    int movesLeft = 0;      // on a win of a move level, before the bonus spent them
    float secondsLeft = 0;  // on a win of a timed level
    double targetsLeft = 0; // BotValue::targetsLeft when the level ended
    int turns = 0;
    int frames = 0;
    std::vector<BotMove> moves;
    std::vector<eng::ScriptEvent> events;  // every touch given to the host
    std::string finalBoard;                // the pets' kinds, row by row from the top
};

// The game started up with nothing drawn and no scene open, for one game. The pictures, fonts
// and layouts a game loads stay in the engine's caches for the next world in the process.
class BotWorld {
public:
    BotWorld();
    ~BotWorld();
    BotWorld(const BotWorld&) = delete;
    BotWorld& operator=(const BotWorld&) = delete;

    bool launched() const { return launched_; }
    // Plays one game. Once per world: a forked copy of the world plays one game each.
    BotGameResult play(const BotGameSetup& setup, Strategy& strategy);
    // Plays recorded touches instead of a strategy, until the level ends or `setup.maxFrames`:
    // a game's `events` replay to its end (moves and turns are not known, so they stay empty).
    BotGameResult replay(const BotGameSetup& setup, const std::vector<eng::ScriptEvent>& events);

private:
    // Seeds the numbers and opens the level as the bot plays it; false (logged) when it will not open.
    bool open(const BotGameSetup& setup, BotSession& session);
    void finish(const BotGameSetup& setup, BotSession& session, BotGameResult& result) const;

    std::unique_ptr<AppDelegate> app_;
    std::unique_ptr<eng::SceneRenderer> renderer_;
    std::unique_ptr<eng::HeadlessHost> host_;
    bool launched_ = false;
};

class BotGame {
public:
    // Plays one game in this process in a world of its own. It uses the process's director and
    // settings store, so one game at a time per process.
    static BotGameResult play(const BotGameSetup& setup, Strategy& strategy);
    static BotGameResult replay(const BotGameSetup& setup, const std::vector<eng::ScriptEvent>& events);
};
