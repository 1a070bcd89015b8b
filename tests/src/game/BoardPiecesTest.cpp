// The board's pieces that need no turn: coordinates, the outline, the item preview, the power's
// trigger and the bonus's daily counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/formats/TmxLoader.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/game/BoardOutline.h"
#include "src/game/BoardTouch.h"
#include "src/game/FindPets.h"
#include "src/game/ItemUse.h"
#include "src/game/LevelEnd.h"
#include "src/game/MainGame.h"
#include "src/game/PowerSweep.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

// Tests without a frame loop drain the autorelease pool themselves.
class BoardPieceTest : public ::testing::Test {
protected:
    // Runs after the test body, so raw pointers from create(), such as the game in
    // PointsMapToCellsAndBack, stay usable until the last expectation.
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }
};
using BoardCoordinatesTest = BoardPieceTest;
using BoardOutlineTest = BoardPieceTest;

// Cells are 90 points wide and high. A checked point off the 8 x 9 board gives (-1, -1), while an
// unchecked one is only divided and cut to a whole number.
TEST_F(BoardCoordinatesTest, PointsMapToCellsAndBack) {
    MainGame* game = MainGame::create();
    struct Case {
        eng::Vec2 point;
        bool check;
        eng::Vec2 cell;
    };
    // 719 / 90 is 7.98, so column 7 is the last one; 720 gives column 8 and is refused. Unchecked,
    // -0.5 / 90 is cut towards zero and lands in column 0, not -1, so only the checked form tells
    // a point just left of the board from one in its first column.
    const std::vector<Case> cases = {
        {{0, 0}, true, {0, 0}},          {{89.9f, 89.9f}, true, {0, 0}}, {{90, 180}, true, {1, 2}},
        {{719, 809}, true, {7, 8}},      {{720, 10}, true, {-1, -1}},    {{10, 810}, true, {-1, -1}},
        {{-0.5f, 10}, true, {-1, -1}},   {{-0.5f, 10}, false, {-0.0f, 0}}, {{900, 10}, false, {10, 0}},
    };
    for (const Case& c : cases) {
        const eng::Vec2 cell = game->convertPointToCoord(c.point, c.check);
        EXPECT_FLOAT_EQ(cell.x, c.cell.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(cell.y, c.cell.y) << c.point.x << "," << c.point.y;
    }
    // The last argument is the anchor inside the cell: (2 + 0.5) * 90 = 225 and (3 + 0.5) * 90 =
    // 315. With y anchor 0 the point sits on the cell's lower edge, 3 * 90 = 270.
    EXPECT_EQ(game->pointForCoord(2, 3, {0.5f, 0.5f}), eng::Vec2(225, 315));
    EXPECT_EQ(game->pointForCoord(2, 3, {0.5f, 0}), eng::Vec2(225, 270));
}

TEST_F(BoardOutlineTest, EveryMaskHasItsPieces) {
    // The index is the mask, one bit for each cell around a corner: 1 up-left, 2 up-right, 4
    // down-left, 8 down-right. Masks 0 and 15 have no edge to draw. Masks 6 (2 + 4) and 9 (1 + 8)
    // have two cells touching only diagonally, so they need two pieces.
    const std::vector<std::vector<std::string>> expected = {
        {}, {"tile2_4_1.png"}, {"tile2_3_1.png"}, {"tile2_5.png"}, {"tile2_2.png"}, {"tile2_7.png"},
        {"tile2_1_1.png", "tile2_4.png"}, {"tile2_1_1.png"}, {"tile2_1.png"}, {"tile2_2_1.png", "tile2_3.png"},
        {"tile2_8.png"}, {"tile2_2_1.png"}, {"tile2_6.png"}, {"tile2_3.png"}, {"tile2_4.png"}, {}};
    for (int mask = 0; mask < 16; ++mask) {
        std::vector<std::string> frames;
        // Copying into std::string makes the comparison below go by text and not by pointer.
        for (const char* frame : BoardOutline::framesForMask(mask)) frames.emplace_back(frame);
        EXPECT_EQ(frames, expected[size_t(mask)]) << "mask " << mask;
    }
}

TEST_F(BoardOutlineTest, CornerMasksSeeOnlyCellsOfTheBoard) {
    // A 5 x 5 fixture whose centre cell (2, 2) is not part of the board.
    const eng::TmxMap map = eng::TmxLoader::loadFile(hmtest::fixturePath("game/hole_5x5.tmx"));
    const eng::RefPtr<Level> level = Level::createWithMap(4, map);
    ASSERT_NE(level, nullptr);
    // The arguments are the corner's row, then its column, so a board of 5 x 5 cells has corners 0
    // to 5 each way. Cells outside the board leave their bit at 0.
    EXPECT_EQ(BoardOutline::cornerMask(*level, 0, 0), 2);    // bottom-left corner: only (0, 0) up-right
    EXPECT_EQ(BoardOutline::cornerMask(*level, 0, 5), 1);    // bottom-right
    EXPECT_EQ(BoardOutline::cornerMask(*level, 5, 0), 8);    // top-left
    EXPECT_EQ(BoardOutline::cornerMask(*level, 5, 5), 4);    // top-right
    EXPECT_EQ(BoardOutline::cornerMask(*level, 1, 1), 15);   // inside
    // Around the hole: each corner of cell (2, 2) misses one bit.
    EXPECT_EQ(BoardOutline::cornerMask(*level, 2, 2), 13);   // the hole is up-right
    EXPECT_EQ(BoardOutline::cornerMask(*level, 2, 3), 14);   // up-left
    EXPECT_EQ(BoardOutline::cornerMask(*level, 3, 2), 7);    // down-right
    EXPECT_EQ(BoardOutline::cornerMask(*level, 3, 3), 11);   // down-left
    EXPECT_EQ(BoardOutline::cornerMask(*level, 9, 9), 0);    // far off the board
}

TEST(BoardTouchTest, ThePetIsReachedInsideItsShrunkBox) {
    const eng::Rect box(0, 0, 90, 90);
    struct Case {
        eng::Vec2 point;
        bool reached;
    };
    // The box loses a tenth of its size on each side: 90 * 0.1 = 9, which leaves 9 to 81. So 9.5
    // reaches the pet and 8.9 does not, and 81 still counts while 81.2 is out.
    for (const Case& c : std::vector<Case>{{{45, 45}, true}, {{10, 45}, true}, {{9.5f, 45}, true}, {{8.9f, 45}, false},
                                          {{45, 81}, true}, {{45, 81.2f}, false}, {{-5, -5}, false}}) {
        EXPECT_EQ(BoardTouch::reachesPet(c.point, box), c.reached) << c.point.x << "," << c.point.y;
    }
}

class BoardPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can use h without
        // checking that the level opened.
        ASSERT_TRUE(h.open("open_8x9.tmx", 4));
        h.colourApart();
    }
    GameHarness h;
};

TEST_F(BoardPreviewTest, BombRowPreviewsTheWholeRowAndTheHammerOnlyItsPet) {
    FindPets* preview = h.game()->getFindPets();
    preview->findUseItem("bomb_r", {2, 4});
    EXPECT_EQ(preview->boxCount(), size_t(h.level()->width));
    EXPECT_EQ(preview->lastCol(), 2);
    EXPECT_EQ(preview->lastRow(), 4);
    // colourApart gave this pet 1 + (2 + 8) % 5 = 1, and the preview must leave that id as it
    // found it.
    EXPECT_EQ(h.pet(2, 4)->id, 1 + (2 + 8) % 5) << "the preview restores the pet's id";
    // There is no clear() in between: a new preview replaces the old boxes, otherwise the count
    // would be width plus height.
    preview->findUseItem("bomb_c", {2, 4});
    EXPECT_EQ(preview->boxCount(), size_t(h.level()->height));
    preview->findUseItem("breakpet", {2, 4});
    EXPECT_EQ(preview->boxCount(), 1u);
    preview->clear();
    EXPECT_EQ(preview->boxCount(), 0u);
    EXPECT_EQ(preview->lastCol(), -1);
}

TEST_F(BoardPreviewTest, NoPetNoBoxes) {
    FindPets* preview = h.game()->getFindPets();
    preview->findUseItem("bomb_r", {2, 4});
    // Makes sure there are boxes to lose, so the 0 below shows that a cell without a pet drops the
    // earlier preview.
    ASSERT_GT(preview->boxCount(), 0u);
    preview->findUseItem("breakpet", {7, 20});  // beyond the level: no pet there
    EXPECT_EQ(preview->boxCount(), 0u);
}

// With capacity 0 and 0 shown, a plain "shown >= capacity" would already hold, so readiness also
// needs a capacity above 0. At capacity 100, 99 is not enough and 100 is.
TEST_F(BoardPreviewTest, PowerNeverFiresAtCapacityZero) {
    ASSERT_EQ(h.level()->power, 0);
    h.hud()->setCounter(&HudCounters::powerShown, 0);
    EXPECT_FALSE(PowerSweep::ready(*h.game()));
    EXPECT_FALSE(PowerSweep::fire(*h.game()));
    h.level()->power = 100;
    h.hud()->setCounter(&HudCounters::powerShown, 99);
    EXPECT_FALSE(PowerSweep::ready(*h.game()));
    h.hud()->setCounter(&HudCounters::powerShown, 100);
    EXPECT_TRUE(PowerSweep::ready(*h.game()));
}

TEST_F(BoardPreviewTest, TheFifteenMovesCounterRisesOncePerLevel) {
    // The daily count is saved data and may not start at 0, so the test compares with the value
    // read first.
    const int before = SaveLoadData::loadTotalCompleteMissionRemain15MovesDaily(0);
    h.hud()->setCounter(&HudCounters::moveLeft, 16);
    LevelEnd::animatePreWinGame(*h.game());
    // The moves are set to 16 again so that the second call meets the same condition; only the
    // level having been counted already keeps the total at before + 1.
    h.hud()->setCounter(&HudCounters::moveLeft, 16);
    LevelEnd::animatePreWinGame(*h.game());
    EXPECT_EQ(SaveLoadData::loadTotalCompleteMissionRemain15MovesDaily(0), before + 1);
}

TEST_F(BoardPreviewTest, BoostersApplyOnceAndSpendOneEach) {
    StoreItem* moves = ItemConfig::getInstance()->getStoreItemByName("+5 Moves");
    StoreItem* bomb = ItemConfig::getInstance()->getStoreItemByName("bomb_s");
    ASSERT_TRUE(moves && bomb);
    SaveLoadData::saveItemAmount(moves->id, 3);
    // None in stock, yet the chosen bomb is still put on the board below; the stock just stays at
    // 0.
    SaveLoadData::saveItemAmount(bomb->id, 0);
    const int before = h.hud()->counters().moveLeft;
    h.game()->turn().boosters = {moves, bomb};
    ItemUse::loadBooster(*h.game());
    EXPECT_EQ(h.hud()->counters().moveLeft, before + 5);
    EXPECT_EQ(SaveLoadData::loadItemAmount(moves->id, 0), 2);
    EXPECT_EQ(SaveLoadData::loadItemAmount(bomb->id, 0), 0) << "never below 0";
    int surrounding = 0;
    for (int c = 0; c < h.level()->width; ++c)
        for (int r = 0; r < h.level()->height; ++r) surrounding += h.pet(c, r)->id == PetId::kBombAround;
    EXPECT_EQ(surrounding, 1);
    // Applying the boosters empties the turn's list, which is why the second loadBooster adds no
    // further moves.
    EXPECT_TRUE(h.game()->turn().boosters.empty());
    ItemUse::loadBooster(*h.game());
    EXPECT_EQ(h.hud()->counters().moveLeft, before + 5) << "applied once";
}

}  // namespace
