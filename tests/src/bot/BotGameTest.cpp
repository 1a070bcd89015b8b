// The bot on the real game: a seeded game is the same game every time, every move it makes is
// one the game takes, and what it played replays to the same end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"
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
