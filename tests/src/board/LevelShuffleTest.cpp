#include <gtest/gtest.h>

#include <vector>

#include "src/board/Factory.h"
#include "src/board/Level.h"
#include "src/support/Kit.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

class LevelShuffle : public boardtest::BoardTest {};

std::vector<BoardCell> cellsOf(const eng::RefVector<Pet*>& pets) {
    std::vector<BoardCell> cells;
    for (const Pet* pet : pets) cells.push_back({pet->col, pet->row});
    return cells;
}

TEST_F(LevelShuffle, InitialFillKeepsMapPetsAndLeavesNullFirstCellsEmpty) {
    Kit::seedRandom(11);
    auto level = loadLevel("load_layers.tmx");
    ASSERT_TRUE(level);
    Pet* bomb = level->pets[0][0];
    Pet* flower = level->pets[2][0];
    Pet* onMud = level->pets[0][2];
    const eng::RefVector<Pet*> drawn = level->shuffle(false);
    const std::vector<BoardCell> expected = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 2}};
    EXPECT_EQ(cellsOf(drawn), expected);  // bottom row first, left to right
    EXPECT_EQ(level->pets[0][0], bomb);
    EXPECT_EQ(level->pets[2][0], flower);
    EXPECT_EQ(level->pets[0][2], onMud);
    EXPECT_EQ(level->pets[1][1], nullptr);  // gid 19
    for (const Pet* pet : drawn) {
        if (pet == bomb || pet == flower || pet == onMud) continue;
        EXPECT_GE(pet->id, 1);
        EXPECT_LE(pet->id, 5);
    }
    boardtest::expectGridInvariants(*level);
}

TEST_F(LevelShuffle, RegeneratingReplacesUnchainedNonBombPetsOnly) {
    Kit::seedRandom(12);
    auto level = loadLevel("load_layers.tmx");
    ASSERT_TRUE(level);
    level->shuffle(false);
    level->clearTileNullFirst();
    Pet* bomb = level->pets[0][0];
    Pet* chainedFlower = level->pets[2][0];
    eng::RefPtr<Pet> replaced = level->pets[0][2];
    boardtest::drawPets(*level);
    eng::RefPtr<eng::Node> layer = eng::Node::create();
    layer->addChild(replaced->sprite);

    const eng::RefVector<Pet*> drawn = level->shuffle(true);
    const std::vector<BoardCell> expected = {{0, 0}, {1, 0}, {2, 1}, {0, 2}};
    EXPECT_EQ(cellsOf(drawn), expected);  // the chained cell is kept and not listed
    EXPECT_EQ(level->pets[0][0], bomb);
    EXPECT_EQ(level->pets[2][0], chainedFlower);
    EXPECT_NE(level->pets[0][2], replaced.get());
    EXPECT_EQ(replaced->sprite, nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);  // the old sprite left the display
    EXPECT_EQ(level->pets[1][1], nullptr);     // an empty cell stays empty
    boardtest::expectGridInvariants(*level);
}

TEST_F(LevelShuffle, BombListsAndNormalPetScans) {
    auto level = loadLevel("blast.tmx");
    ASSERT_TRUE(level);
    const eng::RefVector<Pet*> bombs = level->getBombs();
    ASSERT_EQ(bombs.size(), 2u);  // the unset bomb is not listed
    EXPECT_EQ(bombs[0]->id, 21);
    EXPECT_EQ(bombs[1]->id, 22);

    const eng::RefVector<Pet*> notTwo = level->getNornalPetDifferentId(2);
    for (const Pet* pet : notTwo) {
        EXPECT_TRUE(pet->isPetNormal());
        EXPECT_NE(pet->id, 2);
    }
    // Rows bottom to top, columns left to right: row 0 holds 5 1 _ 3 4 once the 2 is skipped.
    ASSERT_GE(notTwo.size(), 4u);
    EXPECT_EQ(cellsOf(notTwo)[0], (BoardCell{0, 0}));
    EXPECT_EQ(cellsOf(notTwo)[2], (BoardCell{3, 0}));
    // 24 pets less three bombs and the flower; pets on chained cells count.
    EXPECT_EQ(level->getNornalPetDifferentId(-1).size(), 20u);
}

TEST_F(LevelShuffle, OnlyAnUnsetBombGivesNoBombs) {
    auto level = loadLevel("plain_5x5.tmx");
    ASSERT_TRUE(level);
    level->pets[2][2]->id = 24;
    EXPECT_TRUE(level->getBombs().empty());
}

TEST_F(LevelShuffle, AddAndRemoveKeepCoordinatesInStep) {
    auto level = loadLevel("plain_5x5.tmx");
    ASSERT_TRUE(level);
    Pet* pet = level->pets[1][1];
    level->addPetAddCoord(nullptr, 1, 1);
    boardtest::removePetAt(*level, 3, 4);
    level->addPetAddCoord(pet, 3, 4);
    EXPECT_EQ(pet->col, 3);
    EXPECT_EQ(pet->row, 4);
    boardtest::expectGridInvariants(*level);
    // A pet that is not in the grid never clears the place its cell names.
    Pet* stranger = Factory::createPet(1, 3, 4);
    level->removePet(stranger);
    EXPECT_EQ(level->pets[3][4], pet);
    level->addPetAddCoord(stranger, 9, 9);  // off the grid: ignored
    EXPECT_EQ(stranger->col, 3);
    level->removePet(pet);
    EXPECT_EQ(level->pets[3][4], nullptr);
    pet->release();  // the grid's reference
}

}  // namespace
