/*
 * Checks what each map code does to a tile, and how the tile's obstacles then answer the questions
 * of whether it holds a pet, lets it be selected, or connects to the right and downwards. Codes go
 * in through setGidTile, which may be called several times on one tile to stack parts. The later
 * tests take chains and barriers apart step by step and read the predicates after each step, since
 * weakening an obstacle and removing it are separate events.
 */
#include <gtest/gtest.h>

#include "src/board/Tile1.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

class Tile1Codes : public boardtest::BoardTest {};

// One row of the table: the code and the six predicate answers expected from it. Parts that belong
// to a single code are compared with the gid directly in the loop instead.
struct Expected {
    int gid;
    bool containPet, selectPet, right, bottom, tileBreak, removeStump;
};

TEST_F(Tile1Codes, EveryCodeSetsItsPartAndThePredicatesFollow) {
    const Expected cases[] = {
        // gid  contain select right  bottom break  removeStump
        {0, true, true, true, true, false, false},
        {1, true, true, true, true, false, false},  // pet codes leave the tile alone
        {6, false, true, true, true, false, false},
        {7, false, true, true, true, false, false},
        {8, true, false, true, true, false, false},
        {9, true, false, true, true, false, false},
        {10, true, true, true, true, false, false},
        {11, true, true, true, false, false, false},
        {12, true, true, true, false, false, false},
        {13, true, true, false, true, false, false},
        {14, true, true, false, true, false, false},
        {15, true, true, true, false, false, false},
        {16, true, true, false, true, false, false},
        {17, false, true, true, true, true, true},
        {18, true, true, true, true, false, false},
        {19, true, true, true, true, false, false},
        {20, true, true, true, true, false, false},
        {24, true, true, true, true, false, false},
        {25, true, true, true, true, false, false},  // codes above 24 do nothing
        {1000000, true, true, true, true, false, false},
        {-1, true, true, true, true, false, false},
    };
    for (const Expected& e : cases) {
        // A fresh tile for each code, because parts add up and an earlier code would colour the
        // next answers.
        Tile1* tile = Tile1::create();
        tile->setGidTile(e.gid);
        SCOPED_TRACE(testing::Message() << "gid " << e.gid);
        EXPECT_EQ(tile->containPet(), e.containPet);
        EXPECT_EQ(tile->isSelectPet(), e.selectPet);
        EXPECT_EQ(tile->isConnectPetRight(), e.right);
        EXPECT_EQ(tile->isConnectPetBottom(), e.bottom);
        EXPECT_EQ(tile->isTileBreak(), e.tileBreak);
        EXPECT_EQ(tile->isRemoveStump(), e.removeStump);
        EXPECT_EQ(tile->isTileNull(), e.gid == 6);
        EXPECT_EQ(tile->block, e.gid == 7);
        EXPECT_EQ(tile->nullFirst, e.gid == 19);
        EXPECT_EQ(static_cast<bool>(tile->mud), e.gid == 10);
    }
}

TEST_F(Tile1Codes, ObstaclesAlwaysHaveASpriteVerticalOnesTurned) {
    Tile1* tile = Tile1::create();
    // All eight codes go onto the same tile, so this also shows that a later code leaves the
    // obstacles set before it in place.
    for (int gid : {8, 9, 10, 11, 13, 15, 16, 17}) tile->setGidTile(gid);
    for (const TileObstacle* o : {&tile->chainGold, &tile->chainSilver, &tile->mud, &tile->barrierHori,
                                  &tile->barrierVert, &tile->barrierBlockHori, &tile->barrierBlockVert, &tile->stumps}) {
        EXPECT_TRUE(o->present);
        EXPECT_NE(o->sprite, nullptr);
    }
    EXPECT_EQ(tile->barrierVert.sprite->getRotation(), -90.0f);
    EXPECT_EQ(tile->barrierBlockVert.sprite->getRotation(), -90.0f);
    EXPECT_EQ(tile->barrierHori.sprite->getRotation(), 0.0f);
    // A barrier from code 13 starts at strength 2, so it takes two reductions to reach 0.
    EXPECT_EQ(tile->barrierVert.strength, 2);
}

TEST_F(Tile1Codes, BothChainsNeedTwoHitsGoldFirst) {
    Tile1* tile = Tile1::create();
    tile->setGidTile(8);
    tile->setGidTile(9);
    EXPECT_FALSE(tile->isSelectPet());
    // Each call takes off one chain and returns something for it. With both chains on, the gold
    // one goes first and the silver one still blocks selection; once none is left the call returns
    // null.
    EXPECT_NE(tile->removeOneChain(), nullptr);
    EXPECT_FALSE(tile->chainGold);
    EXPECT_TRUE(tile->chainSilver);
    EXPECT_FALSE(tile->isSelectPet());
    EXPECT_NE(tile->removeOneChain(), nullptr);
    EXPECT_TRUE(tile->isSelectPet());
    EXPECT_EQ(tile->removeOneChain(), nullptr);
}

TEST_F(Tile1Codes, AWeakenedBarrierStillBlocksUntilRemoved) {
    Tile1* tile = Tile1::create();
    tile->setGidTile(11);
    tile->reduceBarrierHori();
    EXPECT_EQ(tile->barrierHori.strength, 1);
    // The predicate looks at whether the barrier is there, not at its strength, so neither
    // strength 1 nor 0 opens the way down; clear does.
    EXPECT_FALSE(tile->isConnectPetBottom());
    tile->reduceBarrierHori();
    EXPECT_EQ(tile->barrierHori.strength, 0);
    EXPECT_FALSE(tile->isConnectPetBottom());  // the board removes it after its delay
    tile->barrierHori.clear();
    EXPECT_TRUE(tile->isConnectPetBottom());
    tile->reduceBarrierVert();  // no barrier: nothing happens
    EXPECT_FALSE(tile->barrierVert);
}

TEST_F(Tile1Codes, SlideToggleStartsRandomBothWays) {
    bool sawSet = false, sawClear = false;
    // If both values are equally likely, 64 tiles all starting alike has a chance of 2 in 2^64, so
    // the test does not fail by bad luck.
    for (int i = 0; i < 64; ++i) {
        const bool toggle = Tile1::create()->slideToggle;
        sawSet |= toggle;
        sawClear |= !toggle;
    }
    EXPECT_TRUE(sawSet && sawClear);
}

}  // namespace
