#pragma once
// Levels loaded through the real TMX loader from tests/fixtures/board, and the small board
// helpers the board and rules tests share (drawing pets as the board node does, invariants).
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/Sprite.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "support/Fixtures.h"

namespace boardtest {

inline eng::RefPtr<Level> loadLevel(const std::string& fixture, int levelNumber = 2) {
    const eng::TmxMap map = eng::TmxLoader::loadFile(hmtest::fixturePath("board/" + fixture));
    return Level::createWithMap(levelNumber, map);
}

// Gives a pet a bare sprite standing at its cell, as the board node draws it.
inline void drawPet(Pet* pet) {
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(Board::pointForCoord(pet->col, pet->row, {0.5f, 0.0f}));
    pet->sprite = sprite;
    pet->targetPosition = sprite->getPosition();
}

inline void drawPets(Level& level) {
    for (int c = 0; c < level.width; ++c)
        for (int r = 0; r < level.height; ++r)
            if (Pet* pet = level.petAt(c, r); pet && !pet->sprite) drawPet(pet);
}

// Takes a pet off the grid and drops the grid's reference, as a removal callback does.
inline void removePetAt(Level& level, int col, int row) {
    Pet* pet = level.petAt(col, row);
    if (!pet) return;
    level.removePet(pet);
    pet->release();
}

// Every pet's own cell is the place that holds it, and no pet stands where none may.
inline void expectGridInvariants(const Level& level) {
    for (int c = 0; c < Board::kMaxCols; ++c) {
        for (int r = 0; r < Board::kMaxRows; ++r) {
            const Pet* pet = level.pets[c][r];
            if (!pet) continue;
            ASSERT_TRUE(level.isInside(c, r)) << "pet outside the board at " << c << "," << r;
            EXPECT_EQ(pet->col, c);
            EXPECT_EQ(pet->row, r);
            ASSERT_NE(level.tiles[c][r], nullptr);
            EXPECT_TRUE(level.tiles[c][r]->containPet()) << "pet on a cell that holds none: " << c << "," << r;
        }
    }
}

// Drains autoreleased objects after each test so leaks and early frees show under ASan.
class BoardTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }
};

}  // namespace boardtest
