// The bot on the real game: a seeded game is the same game every time, every move it makes is
// one the game takes, and what it played replays to the same end.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/app/ScriptEvent.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "src/board/Level.h"
#include "tools/bot/BotGame.h"
#include "tools/bot/BotRunner.h"
#include "tools/bot/Strategy.h"

namespace {

std::vector<std::string> movesOf(const BotGameResult& game) {
    std::vector<std::string> out;
    for (const BotMove& move : game.moves) out.push_back(move.text());
    return out;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

BotGameResult playOnce(int level, long seed, const std::string& strategy) {
    std::unique_ptr<Strategy> player = Strategy::create(strategy);
    EXPECT_NE(player, nullptr) << strategy;
    if (!player) return {};
    return BotGame::play(BotGameSetup{level, seed}, *player);
}

}  // namespace

// Level 1 is short; level 5 has pet targets and holes. Casual draws from the seeded generator and
// look-ahead tries moves in child processes, so both must still repeat.
TEST(BotGame, ASeededGamePlayedTwiceGivesTheSameMovesAndEnd) {
    const struct {
        int level;
        long seed;
        const char* strategy;
    } cases[] = {{1, 3, "greedy"}, {5, 11, "casual"}, {5, 4, "lookahead"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.strategy) + " on level " + std::to_string(c.level));
        const BotGameResult first = playOnce(c.level, c.seed, c.strategy);
        const BotGameResult second = playOnce(c.level, c.seed, c.strategy);
        ASSERT_TRUE(first.opened);
        ASSERT_GT(first.turns, 0);
        EXPECT_EQ(movesOf(first), movesOf(second));
        EXPECT_EQ(first.won, second.won);
        EXPECT_EQ(first.score, second.score);
        EXPECT_EQ(first.frames, second.frames);
        EXPECT_EQ(first.finalBoard, second.finalBoard);
    }
}

// Every chain the bot draws is one the rules accept: each costs the level exactly one move.
TEST(BotGame, EveryMoveItPlaysIsTakenByTheGame) {
    const BotGameResult game = playOnce(1, 7, "greedy");
    ASSERT_TRUE(game.won);
    // Read after the game: its start-up is what tells the loader where the levels are.
    const eng::RefPtr<Level> level = Level::create(1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(game.turns + game.movesLeft, level->move);
    EXPECT_GE(game.stars, 1);
    EXPECT_GE(game.score, level->targetScore);
    // A different seed is a different board, so a different game.
    EXPECT_NE(movesOf(game), movesOf(playOnce(1, 8, "greedy")));
}

// The parallel runner's games match the same games played one by one in this process.
TEST(BotGame, RunsInSeparateProcessesMatchTheSameGamesPlayedHere) {
    const std::vector<BotRun> runs = {{1, "casual", 2}, {1, "greedy", 2}, {2, "casual", 5}};
    const std::vector<BotRunResult> results = BotRunner::runAll(runs, 3);
    ASSERT_EQ(results.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        const BotGameResult here = playOnce(runs[i].level, runs[i].seed, runs[i].strategy);
        EXPECT_TRUE(results[i].score.opened);
        EXPECT_EQ(results[i].run.strategy, runs[i].strategy);
        EXPECT_EQ(results[i].score.won, here.won) << i;
        EXPECT_EQ(results[i].score.score, here.score) << i;
        EXPECT_EQ(results[i].score.turns, here.turns) << i;
        EXPECT_GT(results[i].score.cpuSeconds, 0.0) << i;
    }
}

// Games played one after another in one process, as the runner plays them, end exactly as the
// same games each played in a process of its own that had played nothing: nothing a game leaves
// behind (its saves, the lives it spent, the engine's caches) changes the next. The list mixes
// wins and losses (level 71 is a timed level casual loses on seed 1), the three strategies, and
// plays two games again after others.
TEST(BotGame, GamesPlayedInOneProcessMatchGamesEachInAFreshProcess) {
    const std::vector<BotRun> runs = {{5, "casual", 11}, {1, "greedy", 3},  {71, "casual", 1},
                                      {13, "greedy", 2}, {5, "lookahead", 4}, {5, "casual", 11}, {1, "greedy", 3}};
    const std::vector<BotRunResult> together = BotRunner::runAll(runs, 1);
    const std::vector<BotRunResult> apart = BotRunner::runAll(runs, 3, true);
    ASSERT_EQ(together.size(), runs.size());
    ASSERT_EQ(apart.size(), runs.size());
    int wins = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].strategy + " on level " + std::to_string(runs[i].level));
        const BotScore& a = together[i].score;
        const BotScore& b = apart[i].score;
        ASSERT_TRUE(a.opened);
        ASSERT_TRUE(b.opened);
        EXPECT_GT(a.turns, 0);
        EXPECT_EQ(a.fingerprint, b.fingerprint);
        EXPECT_EQ(a.won, b.won);
        EXPECT_EQ(a.stars, b.stars);
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.turns, b.turns);
        EXPECT_EQ(a.frames, b.frames);
        EXPECT_EQ(a.targetsLeft, b.targetsLeft);
        EXPECT_GT(a.cpuSeconds, 0.0);
        wins += a.won;
    }
    // Both ends are in the list, so a win's saves and a loss's spent life come before other games.
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, int(runs.size()));
    EXPECT_EQ(together[0].score.fingerprint, together[5].score.fingerprint);
    EXPECT_NE(together[0].score.fingerprint, together[1].score.fingerprint);
}

// A run plays in folders of its own: the saved game it starts from (the player's) is read and
// never written, and the process goes on with its own folder and store afterwards.
TEST(BotGame, ARunLeavesTheSavedGameItStartsFromAsItWas) {
    eng::UserDefault& store = eng::UserDefault::getInstance();
    // The binary's other tests run beside this one in the same writable folder and write the
    // store there: this one watches a folder and store of its own.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setWritablePath(files.getWritablePath() + "run-leaves-" + std::to_string(::getpid()) + "/");
    store.setFilePath(files.getWritablePath() + eng::UserDefault::kFileName);
    store.setIntegerForKey("botTestMark", 7);
    ASSERT_TRUE(store.flush());
    const std::string path = store.getFilePath();
    const std::string writable = eng::FileUtils::getInstance().getWritablePath();
    const std::string before = fileText(path);
    ASSERT_FALSE(before.empty());
    const std::vector<BotRunResult> results = BotRunner::runAll({{1, "greedy", 2}, {1, "casual", 2}}, 2);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].score.opened);
    EXPECT_TRUE(results[1].score.opened);
    EXPECT_EQ(fileText(path), before);
    EXPECT_EQ(store.getFilePath(), path);
    EXPECT_EQ(eng::FileUtils::getInstance().getWritablePath(), writable);
    EXPECT_EQ(store.getIntegerForKey("botTestMark"), 7);
}

// A level that does not exist is reported as not played, not as a loss or a crash.
TEST(BotGame, ALevelThatDoesNotOpenIsNotPlayed) {
    const BotGameResult game = playOnce(9999, 1, "greedy");
    EXPECT_FALSE(game.opened);
    EXPECT_EQ(game.turns, 0);
}

// A game's touches, written out as a recording holds them and replayed in a fresh game with its
// seed, end on the same board with the same score.
TEST(BotGame, ARecordedGameReplaysToTheSameBoardAndScore) {
    for (const char* strategy : {"greedy", "casual"}) {
        SCOPED_TRACE(strategy);
        const BotGameResult played = playOnce(5, 2, strategy);
        ASSERT_FALSE(played.events.empty());
        const std::vector<eng::ScriptEvent> events = eng::parseScript(eng::formatScript(played.events));
        const BotGameResult replayed = BotGame::replay(BotGameSetup{5, 2}, events);
        ASSERT_TRUE(replayed.opened);
        EXPECT_EQ(replayed.finalBoard, played.finalBoard);
        EXPECT_EQ(replayed.score, played.score);
        EXPECT_EQ(replayed.won, played.won);
        EXPECT_EQ(replayed.frames, played.frames);
        // The seed decides the board: the same touches on another seed end elsewhere.
        EXPECT_NE(BotGame::replay(BotGameSetup{5, 3}, events).finalBoard, played.finalBoard);
    }
}
