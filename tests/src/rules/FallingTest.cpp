/*
 * Drives the falling step over small fixture boards and checks which pet fills a hole, how fast it
 * travels and when the board comes to rest. A test loads a level through the fixture, may change
 * tiles or remove pets, then runs frames one at a time or until nothing moves. The grid changes
 * within the step itself while the sprite travels over later frames, so cells can be checked after
 * a single step and sprite positions after settling. Some tests ask the matchers directly for
 * boundary cases, and the last ones refill randomly emptied boards from fixed seeds.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "src/board/Factory.h"
#include "src/rules/AlgorithmFalling.h"
#include "src/rules/FallingStep.h"
#include "src/support/Kit.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

// Runs the falling step as the board node does each frame, drawing new pets like it.
class Falling : public boardtest::BoardTest {
protected:
    // Prepares a playable board in a fixed order: fill, clear the non-board cells, draw the
    // sprites, then build the falling algorithm on that level. Sprites must exist before the first
    // step, because a hop without a sprite drops the pet. Returns false when the fixture can't be
    // loaded, so callers wrap it in ASSERT_TRUE before touching level_.
    bool load(const char* fixture) {
        level_ = loadLevel(fixture);
        if (!level_) return false;
        level_->shuffle(false);
        level_->clearTileNullFirst();
        boardtest::drawPets(*level_);
        falling_ = AlgorithmFalling::create(level_);
        hooks_.addSpritePet = [this](Pet* pet) {
            // The cell has to be noted here, during the call: a pet entering a five-row column
            // reports row 5 now but row 4 once the step has ended.
            entered_.push_back({pet->col, pet->row});
            boardtest::drawPet(pet);
        };
        hooks_.onNewPet = [this] { ++newPets_; };
        return true;
    }
    FallingFlags step() { return FallingStep::run(*falling_, hooks_); }
    // Steps until a frame is settled and still; the number of frames, or -1 past the bound.
    int settle(int bound = 2000) {
        // Both flags are needed, since a frame counts as the end only when it is settled and
        // nothing moves. A board already at rest returns 1, not 0, and the grid is checked after
        // each frame on the way.
        for (int frame = 1; frame <= bound; ++frame) {
            const FallingFlags flags = step();
            boardtest::expectGridInvariants(*level_);
            if (flags.settled && !flags.moving) return frame;
        }
        return -1;
    }
    // Column first, row second, with row 0 at the bottom. There is no bounds check.
    Pet* at(int c, int r) { return level_->pets[c][r]; }

    eng::RefPtr<Level> level_;
    eng::RefPtr<AlgorithmFalling> falling_;
    FallingStep::Hooks hooks_;
    std::vector<BoardCell> entered_;  // the cell each new pet's sprite was created at
    int newPets_ = 0;
};

TEST_F(Falling, APetCrossesARunOfNonBoardCellsInOneHopTimedAsTwoRows) {
    ASSERT_TRUE(load("fall_null_run.tmx"));
    Pet* top = at(0, 4);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(at(0, 0), nullptr);
    step();
    // One step puts the pet in its final cell, four rows down at 90 units a row, which gives the
    // 360 units. Timed as two rows, its speed is 180 / 8 = 22.5.
    EXPECT_EQ(at(0, 0), top);
    EXPECT_EQ(at(0, 4), nullptr);
    EXPECT_EQ(top->fallDirection, 1);
    EXPECT_FLOAT_EQ(top->speed, 180.0f / 8);  // 360 units away, timed as 180
    EXPECT_GT(settle(), 0);
    EXPECT_NE(at(0, 0), nullptr);
    EXPECT_NE(at(0, 4), nullptr);
    // Sprites stand at x = 45 + 90 * column and y = 90 * row, so cell (0, 0) is at (45, 0).
    EXPECT_EQ(top->sprite->getPosition(), eng::Vec2(45, 0));
}

TEST_F(Falling, NewPetsEnterAboveTheTopRowWithoutTakingThatPlace) {
    ASSERT_TRUE(load("fall_null_run.tmx"));
    // The first step only empties the top cell; the second finds it empty and lets a new pet in.
    step();
    step();  // the top cell is empty now: a new pet enters
    ASSERT_EQ(newPets_, 1);
    ASSERT_EQ(entered_.size(), 1u);
    EXPECT_EQ(entered_[0], (BoardCell{0, 5}));  // its sprite starts one row above the board
    Pet* entering = at(0, 4);
    ASSERT_NE(entering, nullptr);
    EXPECT_EQ(entering->row, 4);
    EXPECT_EQ(entering->fallDirection, 1);
    EXPECT_FLOAT_EQ(entering->speed, 90.0f / 8);
    // Row 5 would be at y = 5 * 90 = 450, so the sprite has not moved yet although the grid
    // already holds the pet in row 4.
    EXPECT_EQ(entering->sprite->getPosition(), eng::Vec2(45, 450));
    for (int r = 5; r < Board::kMaxRows; ++r) EXPECT_EQ(level_->pets[0][r], nullptr);
}

TEST_F(Falling, AColumnUnderANonBoardTopIsFilledOnlyBySlides) {
    ASSERT_TRUE(load("fall_null_top.tmx"));
    ASSERT_EQ(at(1, 1), nullptr);
    ASSERT_GT(settle(), 0);
    EXPECT_NE(at(1, 1), nullptr);
    EXPECT_NE(at(1, 0), nullptr);
    for (const BoardCell& cell : entered_) EXPECT_NE(cell.col, 1);
    // Without this, the loop above would also pass on a board that no new pet had entered.
    EXPECT_GT(newPets_, 0);
}

TEST_F(Falling, ABarrierUnderTheCellAboveMakesTheHoleFillBySlide) {
    ASSERT_TRUE(load("fall_barrier.tmx"));
    Pet* above = at(1, 1);
    Pet* left = at(0, 1);
    // One step only: a later one could refill (0, 1) and hide where the sliding pet came from.
    step();
    EXPECT_EQ(at(1, 0), left);
    EXPECT_EQ(at(1, 1), above);
    EXPECT_EQ(at(0, 1), nullptr);
    // A slide is a diagonal of one cell, timed 30 units shorter.
    EXPECT_FLOAT_EQ(left->speed, (eng::Vec2(45, 90).distance(eng::Vec2(135, 0)) - 30) / 8);
    // The slide covers about 127.3 units, so its speed is (127.3 - 30) / 8, roughly 12.2.
    EXPECT_EQ(left->targetPosition, eng::Vec2(135, 0));
}

TEST_F(Falling, ChainedPetsNeitherFallNorLetAnythingThrough) {
    ASSERT_TRUE(load("fall_chained.tmx"));
    Pet* chained = at(0, 1);
    Pet* top = at(0, 2);
    for (int i = 0; i < 30; ++i) {
        const FallingFlags flags = step();
        // Settled means that nothing can move, not that the board is full: the hole at (0, 0)
        // stays open below the chained pet in all 30 frames.
        EXPECT_TRUE(flags.settled);
        EXPECT_FALSE(flags.moving);
    }
    EXPECT_EQ(at(0, 1), chained);
    EXPECT_EQ(at(0, 2), top);
    EXPECT_EQ(at(0, 0), nullptr);
}

// Which side goes first is left open; only the change of side from one fill to the next is
// checked. Directions are 1 for straight down, 2 for a slide from the right neighbour and 3 for
// one from the left.
TEST_F(Falling, BothDiagonalNeighboursTakeTurnsFillingTheHole) {
    ASSERT_TRUE(load("fall_alternate.tmx"));
    std::vector<int> sources;
    for (int fill = 0; fill < 4; ++fill) {
        if (fill > 0) boardtest::removePetAt(*level_, 1, 0);
        // Both neighbours are read again in each round, because settling has refilled the place of
        // the pet that slid last time.
        Pet* left = at(0, 1);
        Pet* right = at(2, 1);
        step();
        ASSERT_NE(at(1, 0), nullptr);
        ASSERT_TRUE(at(1, 0) == left || at(1, 0) == right);
        sources.push_back(at(1, 0) == left ? 0 : 2);
        EXPECT_EQ(at(1, 0)->fallDirection, at(1, 0) == left ? 3 : 2);  // down-right from the left
        ASSERT_GT(settle(), 0);
    }
    for (size_t i = 1; i < sources.size(); ++i) EXPECT_NE(sources[i], sources[i - 1]) << "fill " << i;
}

// Here the flower at (0, 1) wins the hole at (1, 0) although the pet right above it at (1, 1)
// could fall. That reverses the usual preference for a straight fall.
TEST_F(Falling, AStuckFlowerSlidesInBeforeThePetAboveTheHoleFalls) {
    ASSERT_TRUE(load("flower_stuck.tmx"));
    Pet* flower = at(0, 1);
    Pet* above = at(1, 1);
    ASSERT_TRUE(flower->isPetMission());
    step();
    EXPECT_EQ(at(1, 0), flower);
    EXPECT_EQ(at(1, 1), above);
    EXPECT_EQ(at(0, 1), nullptr);
}

TEST_F(Falling, ASlideWaitsWhileAPetHigherInTheColumnIsFalling) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    boardtest::removePetAt(*level_, 2, 0);
    level_->tiles[2][1]->setGidTile(11);  // A's way down is closed: only slides can fill D
    // Marks the pet three rows above the hole as falling by hand. It will reach the hole's column
    // first, so both slides must hold back until the direction is 0 again.
    at(2, 3)->fallDirection = 1;
    EXPECT_EQ(falling_->matchFallingStraightDown(2, 1), nullptr);
    EXPECT_EQ(falling_->matchFallingLeftDown(1, 1), nullptr);
    EXPECT_EQ(falling_->matchFallingRightDown(3, 1), nullptr);
    at(2, 3)->fallDirection = 0;
    // The matchers take the cell the pet would leave: from (1, 1) the slide goes one column right,
    // from (3, 1) one column left, and both end at (2, 0).
    EXPECT_EQ(falling_->matchFallingLeftDown(1, 1), at(1, 1));
    EXPECT_EQ(falling_->matchFallingRightDown(3, 1), at(3, 1));
}

// Valid columns and rows run from 0 to 4 on this board. A matcher answers null when the source or
// the target lies outside, and new pets are matched only for the top row, such as (4, 4).
TEST_F(Falling, MatchersRefuseCellsOffTheBoard) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    EXPECT_EQ(falling_->matchFallingStraightDown(0, 0), nullptr);  // no cell below
    EXPECT_EQ(falling_->matchFallingStraightDown(-1, 3), nullptr);
    EXPECT_EQ(falling_->matchFallingStraightDown(5, 3), nullptr);
    EXPECT_EQ(falling_->matchFallingStraightDown(2, 5), nullptr);
    EXPECT_EQ(falling_->matchFallingNewPet(2, 3), nullptr);
    EXPECT_EQ(falling_->matchFallingNewPet(5, 4), nullptr);
    EXPECT_NE(falling_->matchFallingNewPet(4, 4), nullptr);
    EXPECT_EQ(falling_->matchFallingLeftDown(4, 2), nullptr);  // D would be column 5
    EXPECT_EQ(falling_->matchFallingRightDown(0, 2), nullptr);
    EXPECT_EQ(falling_->matchFallingLeftDown(1, 0), nullptr);  // D would be row -1
}

TEST_F(Falling, AHopWithoutASpriteDropsThePet) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    // Made after load() had drawn the board and not passed through the hook, so this pet has no
    // sprite.
    Pet* pet = Factory::createPet(3, 2, 2);
    pet->retain();  // the grid's reference, which the hop gives up
    boardtest::removePetAt(*level_, 2, 2);
    FallingStep::updatePet(*level_, pet, 2, 2);
    EXPECT_EQ(at(2, 2), nullptr);
}

TEST_F(Falling, ABusyPetHoldsTheBoardUnsettled) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    at(3, 3)->busy = true;
    const FallingFlags flags = step();
    EXPECT_FALSE(flags.settled);
    EXPECT_TRUE(flags.moving);
    at(3, 3)->busy = false;
    // One frame is enough once the flag is cleared, so the busy pet alone kept the board
    // unsettled.
    EXPECT_EQ(settle(), 1);
}

// Where every pet stands, to compare one frame with the next.
std::map<const Pet*, BoardCell> places(const Level& level) {
    // Keyed by pet, with no entry for an empty cell. A pet that entered during a step is therefore
    // missing from the map taken before it.
    std::map<const Pet*, BoardCell> map;
    for (int c = 0; c < level.width; ++c)
        for (int r = 0; r < level.height; ++r)
            if (const Pet* pet = level.pets[c][r]) map[pet] = {c, r};
    return map;
}

TEST_F(Falling, RefillsEveryReachableCellAndNeverMovesThroughChains) {
    for (long seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seeded before load(), because the fill draws from the same generator.
        Kit::seedRandom(seed);
        ASSERT_TRUE(load("full_8x9.tmx"));
        // Chains low on the board so that every cell stays reachable from the top row.
        const bool chains = seed % 2 == 0;
        if (chains) {
            level_->tiles[2][0]->setGidTile(8);
            level_->tiles[5][1]->setGidTile(9);
        }
        // The same cell can be drawn more than once, so up to 30 cells are emptied, chained ones
        // included.
        for (int i = 0; i < 30; ++i) boardtest::removePetAt(*level_, Kit::randomInt(0, 7), Kit::randomInt(0, 8));
        bool settled = false;
        for (int frame = 0; frame < 2000 && !settled; ++frame) {
            const auto before = places(*level_);
            const FallingFlags flags = step();
            settled = flags.settled && !flags.moving;
            for (const auto& [pet, cell] : places(*level_)) {
                auto it = before.find(pet);
                if (it == before.end() || it->second == cell) continue;
                const BoardCell from = it->second;
                ASSERT_TRUE(level_->tiles[from.col][from.row]->isSelectPet()) << "a chained pet moved";
                // Checks the rows strictly between the two cells in the column the pet landed in.
                // A hop from row 4 to row 0 checks rows 1 to 3; a one-row fall or slide has none
                // to check.
                for (int r = cell.row + 1; r < from.row; ++r)
                    ASSERT_TRUE(level_->tiles[cell.col][r]->isSelectPet()) << "a fall passed a chained cell";
            }
            boardtest::expectGridInvariants(*level_);
        }
        ASSERT_TRUE(settled);
        // The chained cells were empty or held their pets; every other cell is refilled.
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 9; ++r)
                if (level_->tiles[c][r]->isSelectPet()) {
                    EXPECT_NE(at(c, r), nullptr) << c << "," << r;
                }
    }
}

}  // namespace

namespace {

// The ids of every cell after a seeded fill, thirty removals and the refill, as one text.
std::string seededRun(long seed) {
    // The seed must come first, as both the fill and the removals depend on it. The setup repeats
    // the fixture's load() because the caller is a plain TEST.
    Kit::seedRandom(seed);
    eng::RefPtr<Level> level = boardtest::loadLevel("full_8x9.tmx");
    level->shuffle(false);
    level->clearTileNullFirst();
    boardtest::drawPets(*level);
    eng::RefPtr<AlgorithmFalling> falling = AlgorithmFalling::create(level);
    FallingStep::Hooks hooks;
    hooks.addSpritePet = boardtest::drawPet;
    for (int i = 0; i < 30; ++i) boardtest::removePetAt(*level, Kit::randomInt(0, 7), Kit::randomInt(0, 8));
    for (int frame = 0; frame < 2000; ++frame) {
        const FallingFlags flags = FallingStep::run(*falling, hooks);
        if (flags.settled && !flags.moving) break;
    }
    std::string ids;
    // Writes one character per cell, row by row from the bottom: id 3 becomes '3' and an empty
    // cell '.', 72 characters in all.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c) ids += level->pets[c][r] ? char('0' + level->pets[c][r]->id) : '.';
    return ids;
}

TEST(FallingDeterminism, ASeedGivesTheSameBoardEveryTime) {
    const std::string first = seededRun(20261223);
    EXPECT_EQ(seededRun(20261223), first);
    // Another seed has to give another board, or equal runs would prove nothing about the seed.
    EXPECT_NE(seededRun(20261224), first);
    // The run gives no error when it reaches its frame limit, so this check for holes shows that
    // the refill was completed.
    EXPECT_EQ(first.find('.'), std::string::npos);
    // No fixture cleans up after this test, so it empties the autorelease pool itself.
    eng::AutoreleasePool::getInstance().clear();
}

}  // namespace
