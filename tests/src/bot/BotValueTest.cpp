// The bot's valuation of targets that take more than one move: the bombs a goal asks for (arming
// an unset bomb with the wanted kind, setting off wanted bombs, not wasting unset bombs in a
// blast) and flowers on their way down.
#include <gtest/gtest.h>

#include <initializer_list>

#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/HudCounters.h"
#include "tests/src/board/BoardFixtures.h"
#include "tools/bot/BotValue.h"

namespace {

class TargetValue : public boardtest::BoardTest {
protected:
    void SetUp() override {
        // Every pet blue: a chain's worth differs only by its bombs.
        level_ = boardtest::loadLevel("plain_5x5.tmx");
        ASSERT_TRUE(level_);
        level_->targetScore = 1;
        connect_ = AlgorithmConnectPet::create(level_);
        rules_ = AlgorithmGame::create(level_);
    }
    void put(int col, int row, int id) { level_->pets[col][row]->id = id; }
    double value(std::initializer_list<BoardCell> cells) {
        BotBoard board{*level_, *connect_, *rules_, counters_, 0, {}};
        return BotValue::move(board, BotMove{cells});
    }
    eng::RefPtr<Level> level_;
    eng::RefPtr<AlgorithmConnectPet> connect_;
    eng::RefPtr<AlgorithmGame> rules_;
    HudCounters counters_;
};

// An unset bomb at (2, 2); a row of three under it arms a row bomb, a column of three beside it a
// column bomb.
constexpr std::initializer_list<BoardCell> kRow = {{1, 1}, {2, 1}, {3, 1}};
constexpr std::initializer_list<BoardCell> kColumn = {{1, 1}, {1, 2}, {1, 3}};

TEST_F(TargetValue, AChainIsWorthMoreWhenItArmsTheKindTheGoalWants) {
    put(2, 2, PetId::kBombUnset);
    const double rowNoGoal = value(kRow), columnNoGoal = value(kColumn);
    EXPECT_DOUBLE_EQ(rowNoGoal, columnNoGoal) << "without a bomb goal the shape is worth nothing";

    counters_.bombRowLeft = 1;
    EXPECT_GT(value(kRow), rowNoGoal);
    EXPECT_LT(value(kColumn), columnNoGoal) << "a column bomb spends the unset bomb the row goal needs";

    counters_.bombRowLeft = 0;
    counters_.bombColumnLeft = 1;
    EXPECT_GT(value(kColumn), value(kRow));
}

TEST_F(TargetValue, ABombAlreadySetForTheGoalLeavesNothingToArm) {
    put(2, 2, PetId::kBombUnset);
    counters_.bombRowLeft = 1;
    const double wanted = value(kRow);
    put(4, 4, PetId::kBombRow);  // the one row bomb the goal asks for stands ready
    EXPECT_LT(value(kRow), wanted);
}

TEST_F(TargetValue, SettingOffAWantedBombBeatsAnUnwantedOneAndSparesUnsetBombs) {
    put(0, 4, PetId::kBombRow);
    put(4, 0, PetId::kBombColumn);
    put(0, 0, PetId::kBombAround);
    counters_.bombRowLeft = 1;
    const double wantedTap = value({{0, 4}});
    EXPECT_GT(wantedTap, value({{4, 0}}));
    EXPECT_GT(wantedTap, value({{0, 0}}));

    put(3, 4, PetId::kBombUnset);  // in the row bomb's blast: taken and lost to the goal
    EXPECT_LT(value({{0, 4}}), wantedTap);

    // The column bomb's blast reaches the row bomb, which goes off too.
    put(3, 4, PetId::kFirstNormal);
    put(4, 4, PetId::kBombRow);
    put(0, 4, PetId::kFirstNormal);
    counters_.bombColumnLeft = 1;
    EXPECT_GT(value({{4, 0}}), value({{0, 0}}) + 10);
}

// A flower that has come down is nearer its goal than one at the top, and both are worth less
// than one still to appear: the look-ahead sees the progress of the moves it tries.
TEST_F(TargetValue, AFlowerLowerOnTheBoardLeavesLessToDo) {
    level_->targetScore = 0;
    counters_.flowerLeft = 1;
    const double unseen = BotValue::targetsLeft(*level_, counters_);
    put(2, 4, PetId::kFlower);
    const double atTop = BotValue::targetsLeft(*level_, counters_);
    put(2, 4, PetId::kFirstNormal);
    put(2, 1, PetId::kFlower);
    const double low = BotValue::targetsLeft(*level_, counters_);
    EXPECT_GT(low, 0.0);
    EXPECT_LT(low, atTop);
    EXPECT_LE(atTop, unseen);
    counters_.flowerLeft = 0;
    EXPECT_EQ(BotValue::targetsLeft(*level_, counters_), 0.0);
}

}  // namespace
