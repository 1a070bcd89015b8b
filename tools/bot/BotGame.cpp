#include "tools/bot/BotGame.h"

#include <unistd.h>
#include <sys/wait.h>

#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/hosts/HeadlessHost.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/GamePlayScene.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/session/Hud.h"
#include "src/shell/AppDelegate.h"
#include "src/support/Kit.h"
#include "src/support/Rand48.h"
#include "src/support/ScreenNames.h"
#include "tools/bot/BotValue.h"
#include "tools/bot/Strategy.h"

enum class Stage { Playing, Won, Lost };

// The game in play, found in the running scene once the level has opened.
struct BotSession {
    explicit BotSession(eng::HeadlessHost& h) : host(h) {}

    eng::HeadlessHost& host;
    MainGame* game = nullptr;
    Hud* hud = nullptr;
    std::vector<eng::ScriptEvent> events;
    bool targetsMet = false;  // the bonus began: what was left then is what the win left
    int movesAtWin = 0;
    float secondsAtWin = 0;

    Level& level() const { return *game->getLevel(); }

    Stage stage() const {
        if (isOpen(ScreenNames::kEndGame)) return Stage::Won;
        if (anyOpen({ScreenNames::kOutOfMove, ScreenNames::kOutOfTime, ScreenNames::kGameOver})) return Stage::Lost;
        return Stage::Playing;
    }

    // Every pet at rest, no bonus or banner under way: a player may move. A cell can stay empty
    // while a fence above it stands, so a full board is not asked for.
    bool still() const {
        const TurnState& turn = game->turn();
        if (turn.gameOver || turn.preWin || game->getChildByName(ScreenNames::kTargetComplete)) return false;
        return game->isShuffle();
    }

    eng::Vec2 cellPoint(BoardCell cell) const {
        return game->getBoardNode()->convertToWorldSpace(game->pointForCoord(cell.col, cell.row, {0.5f, 0.5f}));
    }

    // Feeds the move as touches from the next frame on and runs until it is released.
    void play(const BotMove& move) {
        int frame = host.frame() + 1;
        const size_t first = events.size();
        events.push_back({frame++, eng::ScriptEvent::TouchBegan, cellPoint(move.cells.front())});
        if (!move.isTap()) {
            for (const BoardCell& cell : move.cells) events.push_back({frame++, eng::ScriptEvent::TouchMoved, cellPoint(cell)});
        }
        events.push_back({frame, eng::ScriptEvent::TouchEnded, cellPoint(move.cells.back())});
        host.setScript(std::vector<eng::ScriptEvent>(events.begin() + long(first), events.end()));
        host.runUntil(frame);
    }

    // Runs frames until a player may move or the level has ended; false past `lastFrame`. With
    // `untilWon` it stops once the level is won for sure: the targets are met (nothing is left of
    // them, and nothing the bonus does can bring any back), so where the game ends is known.
    bool settle(int lastFrame, bool untilWon = false) {
        while (host.frame() < lastFrame) {
            if (!targetsMet && (game->turn().preWin || game->getChildByName(ScreenNames::kTargetComplete))) {
                targetsMet = true;
                movesAtWin = hud->counters().moveLeft;
                secondsAtWin = hud->counters().timeLeft;
            }
            if (stage() != Stage::Playing) return true;
            if (untilWon && targetsMet && BotValue::targetsLeft(level(), hud->counters()) == 0) return true;
            // Still on two frames running: a pet between two hops of a fall is not taken for settled.
            const bool wasStill = still();
            host.run(1);
            if (wasStill && still()) return true;
        }
        return false;
    }

    std::string board() const {
        std::string out;
        const Level& l = level();
        for (int r = l.height - 1; r >= 0; --r) {
            for (int c = 0; c < l.width; ++c) {
                const Pet* pet = l.petAt(c, r);
                out += pet ? std::to_string(pet->id) : std::string(".");
                out += c + 1 < l.width ? " " : "\n";
            }
        }
        return out;
    }
};

namespace {

// A move tried in a child process: the game goes on there, with refills drawn from numbers of its
// own, until it settles; the value of where it led comes back through a pipe.
double tryInChild(BotSession& session, const BotMove& move, long refillSeed, int lastFrame) {
    int fds[2];
    if (::pipe(fds) != 0) return -1e9;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return -1e9;
    }
    if (pid == 0) {
        ::close(fds[0]);
        eng::setLogSink([](eng::LogLevel, const std::string&) {});
        Kit::seedRandom(refillSeed);
        session.play(move);
        // A move that wins is worth the same however the bonus after it goes: it is not played out.
        session.settle(std::min(lastFrame, session.host.frame() + 60 * 20), true);
        const HudCounters& c = session.hud->counters();
        double value = -BotValue::targetsLeft(session.level(), c);
        const Stage stage = session.stage();
        if (stage == Stage::Won || session.targetsMet) {
            value += 1000;
        } else if (stage == Stage::Lost) {
            value -= 1000;
        }
        ssize_t written = ::write(fds[1], &value, sizeof value);
        (void)written;
        ::_exit(0);
    }
    ::close(fds[1]);
    double value = -1e9;
    if (::read(fds[0], &value, sizeof value) != ssize_t(sizeof value)) value = -1e9;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return value;
}

}  // namespace

BotWorld::BotWorld() {
    eng::Director::getInstance()->reset();
    renderer_ = std::make_unique<eng::SceneRenderer>();
    renderer_->install();
    renderer_->setRasterizing(false);
    // Nothing is drawn, so pictures are not decoded unless something reads their pixels; the
    // process stays small, and look-ahead's forked copies of it cost less.
    eng::TextureCache::getInstance().setDecodeAtFirstUse(true);
    // Each game seeds the numbers itself; a seed here keeps the clock out of the start-up.
    app_ = std::make_unique<AppDelegate>(AppDelegate::Options{AppDelegate::kNoScene, 0, "", ""});
    host_ = std::make_unique<eng::HeadlessHost>(*app_);
    host_->setFrameTiming(false);
    launched_ = host_->launch();
}

BotWorld::~BotWorld() {
    // The scene and what it holds go with the director, before the host and the app they use.
    eng::Director::getInstance()->reset();
    host_.reset();
    app_.reset();
    renderer_.reset();
    eng::TextureCache::getInstance().setDecodeAtFirstUse(false);
}

BotGameResult BotGame::play(const BotGameSetup& setup, Strategy& strategy) {
    BotWorld world;
    return world.play(setup, strategy);
}

BotGameResult BotGame::replay(const BotGameSetup& setup, const std::vector<eng::ScriptEvent>& events) {
    BotWorld world;
    return world.replay(setup, events);
}

bool BotWorld::open(const BotGameSetup& setup, BotSession& session) {
    if (!launched_) return false;
    Kit::seedRandom(setup.seed);
    eng::RefPtr<Level> level = Level::create(setup.level);
    if (!level) return false;
    // The bot plays as a player who has seen the lessons: they would force its first moves.
    level->tutorialGroup.reset();
    level->tutUseItemGroup.reset();
    if (!GamePlayScene::open(level.get(), LevelStart{setup.level, false, {}})) return false;
    host_->run(1);
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        for (eng::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<LayerGamePlay*>(child)) session.game = layer->getMainGame();
        }
        session.hud = dynamic_cast<Hud*>(scene->getChildByName(ScreenNames::kHud));
    }
    return session.game && session.hud && session.game->getLevel();
}

void BotWorld::finish(const BotGameSetup& setup, BotSession& session, BotGameResult& result) const {
    const HudCounters& c = session.hud->counters();
    const Level& level = session.level();
    result.won = session.stage() == Stage::Won;
    result.score = c.score;
    if (result.won) {
        result.movesLeft = session.movesAtWin;
        result.secondsLeft = session.secondsAtWin;
    }
    result.stars = result.won ? (c.score >= level.star3 ? 3 : c.score >= level.star2 ? 2 : 1) : 0;
    result.targetsLeft = BotValue::targetsLeft(level, c);
    result.frames = std::min(host_->frame(), setup.maxFrames);
    result.events = session.events;
    result.finalBoard = session.board();
}

BotGameResult BotWorld::replay(const BotGameSetup& setup, const std::vector<eng::ScriptEvent>& events) {
    BotGameResult result;
    BotSession session(*host_);
    if (!open(setup, session)) return result;
    result.opened = true;
    host_->setScript(events);
    session.events = events;
    // Frames run as the game ran them; after the last touch, until the level ends.
    int lastEvent = 0;
    for (const eng::ScriptEvent& event : events) lastEvent = std::max(lastEvent, event.frame);
    host_->runUntil(std::min(lastEvent, setup.maxFrames));
    while (host_->frame() < setup.maxFrames && session.stage() == Stage::Playing) {
        session.settle(setup.maxFrames);
        if (session.stage() == Stage::Playing) host_->run(1);
    }
    finish(setup, session, result);
    return result;
}

BotGameResult BotWorld::play(const BotGameSetup& setup, Strategy& strategy) {
    BotGameResult result;
    BotSession session(*host_);
    if (!open(setup, session)) return result;
    eng::HeadlessHost& host = *host_;
    result.opened = true;

    Rand48 random;
    random.seed(setup.seed);
    int stalls = 0;
    while (session.settle(setup.maxFrames) && session.stage() == Stage::Playing) {
        host.runUntil(std::min(setup.maxFrames, host.frame() + strategy.thinkFrames()));
        if (!session.still()) continue;  // a timed level can end while the player looks
        BotBoard board{session.level(), *session.game->getConnect(), *session.game->getGame(), session.hud->counters(),
                       result.turns, {}};
        if (strategy.triesMoves()) {
            board.tryMove = [&](const BotMove& move) {
                const long refillSeed = setup.seed * 7919 + result.turns * 104729 + long(move.cells.size()) +
                                        long(move.cells.front().col) * 31 + move.cells.front().row;
                return tryInChild(session, move, refillSeed, setup.maxFrames);
            };
        }
        const BotMove move = strategy.choose(board, random);
        if (move.cells.empty()) {
            host.run(1);  // nothing seen: the game shuffles a board without chains
            continue;
        }
        const int movesBefore = session.hud->counters().moveLeft;
        const int scoreBefore = session.hud->counters().score;
        session.play(move);
        ++result.turns;
        result.moves.push_back(move);
        host.run(1);
        if (session.hud->counters().moveLeft == movesBefore && session.hud->counters().score == scoreBefore &&
            ++stalls > 20) {
            eng::logWarning("bot: level %d seed %ld: moves are not taken; giving up", setup.level, setup.seed);
            break;
        }
    }

    finish(setup, session, result);
    return result;
}
