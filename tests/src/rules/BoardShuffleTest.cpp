/*
 * Shuffles whole boards and checks how the retry loop ends, either with a drawable chain or at its
 * attempt limit. Each test loads a map, builds a connector on the same level and hands both to
 * shuffleUntilHint, which relies on the connector to judge each deal.
 */
#include <gtest/gtest.h>

#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/BoardShuffle.h"
#include "src/support/Kit.h"
#include "support/LogCapture.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

class Shuffle : public boardtest::BoardTest {};

TEST_F(Shuffle, RepeatsUntilAChainOfThreeCanBeDrawn) {
    Kit::seedRandom(3);
    auto level = loadLevel("full_8x9.tmx");
    ASSERT_TRUE(level);
    eng::RefPtr<AlgorithmConnectPet> connect = AlgorithmConnectPet::create(level);
    const BoardShuffleResult result = BoardShuffle::shuffleUntilHint(*level, *connect, false);
    EXPECT_TRUE(result.hintFound);
    EXPECT_GE(result.attempts, 1);
    // The map has 8 columns of 9 rows, and 8 * 9 = 72 pets are drawn, so no cell is left out.
    EXPECT_EQ(result.drawn.size(), 72u);
    EXPECT_EQ(connect->findHint().size() >= 3, true);
    EXPECT_TRUE(connect->getChain().empty());
    boardtest::expectGridInvariants(*level);
}

TEST_F(Shuffle, AMapThatCanNeverChainEndsWithAContentError) {
    auto level = loadLevel("no_chain.tmx");
    ASSERT_TRUE(level);
    eng::RefPtr<AlgorithmConnectPet> connect = AlgorithmConnectPet::create(level);
    hmtest::LogCapture log;
    const BoardShuffleResult result = BoardShuffle::shuffleUntilHint(*level, *connect, false);
    EXPECT_FALSE(result.hintFound);
    // A map without any possible chain uses up the whole limit before the loop gives up and logs.
    EXPECT_EQ(result.attempts, BoardShuffle::kMaxAttempts);
    EXPECT_TRUE(log.contains("content error")) << log.joined();
    EXPECT_EQ(result.drawn.size(), 4u);  // the four corner cells are still filled
    boardtest::expectGridInvariants(*level);
}

TEST_F(Shuffle, ATutorialThatRefusesEveryPetCannotLoopForEver) {
    auto level = loadLevel("plain_5x5.tmx");
    ASSERT_TRUE(level);
    eng::RefPtr<AlgorithmConnectPet> connect = AlgorithmConnectPet::create(level);
    // Refusing each pet at each place leaves the hint empty whatever the deal, so only the limit
    // of 20 passed below can end the loop.
    connect->setTutorialCheck([](Pet*, int) { return false; });
    hmtest::LogCapture log;
    EXPECT_FALSE(BoardShuffle::shuffleUntilHint(*level, *connect, true, 20).hintFound);
    EXPECT_TRUE(log.contains("content error"));
}

}  // namespace
