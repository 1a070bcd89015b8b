#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "src/board/Factory.h"
#include "src/rules/AlgorithmGame.h"
#include "src/support/Kit.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

class ChainEffects : public boardtest::BoardTest {
protected:
    bool load(const char* fixture, int levelNumber = 2) {
        level_ = loadLevel(fixture, levelNumber);
        if (!level_) return false;
        game_ = AlgorithmGame::create(level_);
        return true;
    }
    Pet* at(int c, int r) { return level_->pets[c][r]; }
    eng::RefVector<Pet*> pets(std::initializer_list<BoardCell> cells) {
        eng::RefVector<Pet*> list;
        for (const BoardCell& cell : cells) list.pushBack(at(cell.col, cell.row));
        return list;
    }
    eng::RefPtr<Level> level_;
    eng::RefPtr<AlgorithmGame> game_;
};

template <typename T>
std::vector<BoardCell> cellsOf(const eng::RefVector<T*>& list) {
    std::vector<BoardCell> cells;
    std::set<const T*> seen;
    for (const T* item : list) {
        EXPECT_TRUE(seen.insert(item).second) << "listed twice: " << item->col << "," << item->row;
        cells.push_back({item->col, item->row});
    }
    return cells;
}

using Cells = std::vector<BoardCell>;

TEST_F(ChainEffects, LongChainsLeaveAnUnsetBombFromLevelTwoOn) {
    struct Case {
        int level;
        size_t length;
        bool bomb;
    };
    for (const Case& c : {Case{2, 6, false}, Case{2, 7, true}, Case{3, 12, true}, Case{1, 7, false}, Case{1, 12, false}}) {
        ASSERT_TRUE(load("plain_5x5.tmx", c.level));
        eng::RefVector<Pet*> chain;
        for (size_t i = 0; i < c.length; ++i) chain.pushBack(at(static_cast<int>(i % 5), static_cast<int>(i / 5)));
        Pet* bomb = game_->matchesCreateBomb(chain);
        EXPECT_EQ(game_->canCreateBomb(), c.level > 1);
        ASSERT_EQ(bomb != nullptr, c.bomb) << "level " << c.level << " length " << c.length;
        if (!bomb) continue;
        EXPECT_EQ(bomb->id, 24);
        EXPECT_EQ(bomb->col, chain.back()->col);
        EXPECT_EQ(bomb->row, chain.back()->row);
        EXPECT_NE(at(bomb->col, bomb->row), bomb);  // not in the grid yet
    }
}

TEST_F(ChainEffects, TheChainsShapeSetsTheUnsetBombsBesideIt) {
    struct Case {
        const char* shape;
        Cells chain;
        Cells unset;  // in the order the walk finds them
        int expectedId;
    };
    const Case cases[] = {
        {"L three wide, three tall", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}, {{0, 1}, {3, 0}, {1, 2}}, 23},
        {"wide row", {{0, 2}, {1, 2}, {2, 2}}, {{1, 3}}, 21},
        {"tall column", {{4, 0}, {4, 1}, {4, 2}}, {{3, 1}}, 22},
        {"diagonal", {{0, 0}, {1, 1}, {2, 2}}, {{1, 0}, {0, 1}}, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ASSERT_TRUE(load("plain_5x5.tmx"));
        for (const BoardCell& cell : c.unset) at(cell.col, cell.row)->id = 24;
        at(4, 4)->id = 24;  // far from every chain: stays unset
        eng::RefVector<Pet*> chain;
        for (const BoardCell& cell : c.chain) chain.pushBack(at(cell.col, cell.row));
        const eng::RefVector<Pet*> set = game_->matchConvertPet(chain);
        EXPECT_EQ(cellsOf(set), c.unset);
        for (const Pet* pet : set) EXPECT_EQ(pet->id, c.expectedId);
        EXPECT_EQ(at(4, 4)->id, 24);
    }
}

TEST_F(ChainEffects, ARowBombSetsOffAColumnBombInTheSameResult) {
    ASSERT_TRUE(load("blast.tmx"));
    Pet* rowBomb = at(0, 2);
    Pet* unset = at(1, 2);
    Pet* flower = at(2, 2);
    const eng::RefVector<Pet*> victims = game_->matchesRemovePetByBomb(rowBomb);
    // The unset bomb is taken but has no blast; the flower and the chained pet stay; the column
    // bomb's column joins (its chained cell and the empty stumps cell excepted).
    EXPECT_EQ(cellsOf(victims), (Cells{{0, 2}, {1, 2}, {3, 2}, {3, 0}, {3, 4}}));
    EXPECT_FALSE(victims.contains(flower));
    EXPECT_TRUE(victims.contains(unset));
    EXPECT_EQ(unset->id, 24);

    EXPECT_EQ(cellsOf(game_->matchesRemovePetByBomb(unset)), (Cells{{1, 2}}));
    EXPECT_EQ(cellsOf(game_->matchesRemoveMuds(victims)), (Cells{{0, 2}, {3, 4}}));
    EXPECT_EQ(cellsOf(game_->matchesRemoveStumpsWithBomb(victims)), (Cells{{3, 3}}));
    EXPECT_EQ(cellsOf(game_->matchesRemoveChainWithBomb(victims)), (Cells{{4, 2}, {3, 1}}));
}

TEST_F(ChainEffects, SurroundingBlastsWaveOnAndSkipBusyPetsAndTheEdges) {
    ASSERT_TRUE(load("blast.tmx"));
    at(1, 2)->id = 23;
    at(0, 3)->busy = true;
    const eng::RefVector<Pet*> victims = game_->matchesRemovePetByBomb(at(1, 2));
    EXPECT_EQ(cellsOf(victims), (Cells{{1, 2}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 2}, {3, 0}, {3, 4}}));

    ASSERT_TRUE(load("plain_5x5.tmx"));
    at(0, 0)->id = 23;
    EXPECT_EQ(cellsOf(game_->matchesRemovePetByBomb(at(0, 0))), (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(ChainEffects, AChainOfFourBombsListsEachPetOnce) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    at(0, 0)->id = 21;  // row 0 reaches the column bomb at (4,0)
    at(4, 0)->id = 22;  // column 4 reaches the surrounding bomb at (4,4)
    at(4, 4)->id = 23;  // its square reaches the row bomb at (3,3)
    at(3, 3)->id = 21;
    const eng::RefVector<Pet*> victims = game_->matchesRemovePetByBomb(at(0, 0));
    const Cells cells = cellsOf(victims);  // also checks uniqueness
    EXPECT_EQ(cells.front(), (BoardCell{0, 0}));
    EXPECT_EQ(cells.size(), 5u + 4u + 2u + 3u);  // row 0, column 4 less (4,0), square less taken, row 3 rest
    for (BoardCell bomb : {BoardCell{4, 0}, BoardCell{4, 4}, BoardCell{3, 3}}) EXPECT_TRUE(victims.contains(at(bomb.col, bomb.row)));
}

TEST_F(ChainEffects, BarriersAreWeakenedOncePerChainAndNeverBelowTheirHits) {
    ASSERT_TRUE(load("obstacles.tmx"));
    Tile1* hori = level_->tiles[1][1];
    // (1,1) touches the barrier with its bottom edge and (1,0) with its top edge.
    EXPECT_EQ(cellsOf(game_->matchesRemoveBarrierHort(pets({{1, 1}, {1, 0}, {0, 1}}))), (Cells{{1, 1}}));
    EXPECT_EQ(hori->barrierHori.strength, 1);
    EXPECT_FALSE(hori->isConnectPetBottom());
    EXPECT_EQ(cellsOf(game_->matchesRemoveBarrierHort(pets({{1, 0}}))), (Cells{{1, 1}}));
    EXPECT_EQ(hori->barrierHori.strength, 0);

    Tile1* vert = level_->tiles[1][0];
    eng::RefVector<Pet*> sides = pets({{1, 0}});
    sides.pushBack(Factory::createPet(1, 2, 0));  // a pet right of the barrier (the stumps cell)
    EXPECT_EQ(cellsOf(game_->matchesRemoveBarrierVert(sides)), (Cells{{1, 0}}));
    EXPECT_EQ(vert->barrierVert.strength, 1);
    EXPECT_TRUE(game_->matchesRemoveBarrierVert(pets({{0, 1}, {3, 1}})).empty());
}

TEST_F(ChainEffects, ChainsHitStumpsAndChainsOnlyThroughOpenEdgesBlastsThroughBarriers) {
    ASSERT_TRUE(load("obstacles.tmx"));
    // (1,0)'s right edge carries the barrier: the stumps at (2,0) are not hit from there ...
    EXPECT_TRUE(game_->matchesRemoveStumpsSurroundingPet(pets({{0, 0}, {1, 0}})).empty());
    // ... but from above, through (2,1)'s open bottom edge.
    EXPECT_EQ(cellsOf(game_->matchesRemoveStumpsSurroundingPet(pets({{2, 1}}))), (Cells{{2, 0}}));
    EXPECT_EQ(cellsOf(game_->matchesRemoveChainSurroundingPet(pets({{1, 1}, {2, 1}}))), (Cells{{3, 1}}));
    // A row bomb on row 0 reaches the stumps and the silver chain whatever the barriers.
    at(0, 0)->id = 21;
    EXPECT_EQ(cellsOf(game_->matchesRemoveStumpsWithBomb(pets({{0, 0}}))), (Cells{{2, 0}}));
    EXPECT_EQ(cellsOf(game_->matchesRemoveChainWithBomb(pets({{0, 0}}))), (Cells{{3, 0}}));
    // Normal pets among blast victims add no area.
    EXPECT_TRUE(game_->matchesRemoveChainWithBomb(pets({{1, 1}})).empty());
}

TEST_F(ChainEffects, PowerTakesEveryPetOfTheIdOnUnchainedCellsColumnByColumn) {
    ASSERT_TRUE(load("blast.tmx"));
    const Cells cells = cellsOf(game_->matchesRemovePetWithId(3));
    // 3s at (2,4) (1,3) (3,0) (4,1) and (4,2), the last on a gold chain.
    EXPECT_EQ(cells, (Cells{{1, 3}, {2, 4}, {3, 0}, {4, 1}}));
}

// The bonus draws the column, then the row, then the kind: scripted draws land on the cell they
// name, and a pick past the board's edge fails and draws again.
TEST_F(ChainEffects, BonusBombsDrawTheColumnBeforeTheRow) {
    struct Draw {
        int a, b;
        bool operator==(const Draw& o) const { return a == o.a && b == o.b; }
    };
    struct Case {
        std::vector<int> values;
        BoardCell cell;
        int bomb;
        std::vector<Draw> calls;
    } cases[] = {
        {{2, 5, 21}, {2, 5}, 21, {{0, 8}, {0, 9}, {21, 23}}},
        {{7, 0, 23}, {7, 0}, 23, {{0, 8}, {0, 9}, {21, 23}}},
        {{0, 8, 22}, {0, 8}, 22, {{0, 8}, {0, 9}, {21, 23}}},
        // Column 8 is off the board: the pick fails and the next one is drawn.
        {{8, 3, 1, 6, 22}, {1, 6}, 22, {{0, 8}, {0, 9}, {0, 8}, {0, 9}, {21, 23}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load("full_8x9.tmx"));
        Kit::seedRandom(5);
        level_->shuffle(false);  // every cell a resting normal pet
        std::vector<Draw> calls;
        size_t next = 0;
        Kit::setRandomIntSource([&](int a, int b) {
            calls.push_back({a, b});
            return next < c.values.size() ? c.values[next++] : a;
        });
        const eng::RefVector<Pet*> bombs = game_->matchesConvertPetNormalToBombs(1);
        Kit::setRandomIntSource(nullptr);
        ASSERT_EQ(bombs.size(), 1u);
        EXPECT_EQ(bombs.at(0), at(c.cell.col, c.cell.row)) << "drew " << bombs.at(0)->col << "," << bombs.at(0)->row;
        EXPECT_EQ(at(c.cell.col, c.cell.row)->id, c.bomb);
        EXPECT_TRUE(calls == c.calls) << calls.size() << " calls, first (" << calls[0].a << ", " << calls[0].b << ")";
    }
}

TEST_F(ChainEffects, BonusTurnsRestingNormalPetsIntoSetBombs) {
    Kit::seedRandom(5);
    ASSERT_TRUE(load("full_8x9.tmx"));
    level_->shuffle(false);
    const eng::RefVector<Pet*> bombs = game_->matchesConvertPetNormalToBombs(10);
    EXPECT_EQ(cellsOf(bombs).size(), 10u);
    for (const Pet* pet : bombs) {
        EXPECT_GE(pet->id, 21);
        EXPECT_LE(pet->id, 23);
    }
    EXPECT_TRUE(game_->matchesConvertPetNormalToBombs(0).empty());

    // With every pet busy, falling or a bomb, nothing can be converted.
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 9; ++r) {
            Pet* pet = at(c, r);
            if (!pet->isPetNormal()) continue;
            if (c % 2) pet->busy = true;
            else pet->fallDirection = 1;
        }
    EXPECT_TRUE(game_->matchesConvertPetNormalToBombs(5).empty());
}

TEST_F(ChainEffects, AFlowerAppearsOnlyOnAJustEnteredTopRowPetWhileFlowersAreDue) {
    ASSERT_TRUE(load("plain_5x5.tmx"));
    EXPECT_EQ(game_->matchCreateFlowerMission(0), nullptr);
    // Nothing has entered: no candidate.
    bool anyFlower = false;
    for (long seed = 0; seed < 30; ++seed) {
        Kit::seedRandom(seed);
        anyFlower |= game_->matchCreateFlowerMission(2) != nullptr;
    }
    EXPECT_FALSE(anyFlower);
    at(1, 4)->fallDirection = 1;
    at(3, 4)->fallDirection = 1;
    at(2, 3)->fallDirection = 1;  // not the top row
    int made = 0;
    for (long seed = 0; seed < 30 && made == 0; ++seed) {
        Kit::seedRandom(seed);
        if (Pet* flower = game_->matchCreateFlowerMission(2)) {
            ++made;
            EXPECT_EQ(flower->id, 18);
            EXPECT_EQ(flower->row, 4);
            EXPECT_TRUE(flower->col == 1 || flower->col == 3);
        }
    }
    ASSERT_EQ(made, 1);
    // One flower on the board: no second one, even with two still to collect.
    for (long seed = 0; seed < 30; ++seed) {
        Kit::seedRandom(seed);
        EXPECT_EQ(game_->matchCreateFlowerMission(2), nullptr);
    }
}

TEST_F(ChainEffects, AFlowerIsCollectedAtTheBottomOfItsColumn) {
    ASSERT_TRUE(load("flower_stuck.tmx"));
    // The block under it makes (0,1) the lowest cell of its column.
    EXPECT_EQ(game_->matchesEatItemMission(), at(0, 1));

    ASSERT_TRUE(load("plain_5x5.tmx"));
    EXPECT_EQ(game_->matchesEatItemMission(), nullptr);
    at(2, 1)->id = 18;
    EXPECT_EQ(game_->matchesEatItemMission(), nullptr);  // not at the bottom yet
    at(3, 0)->id = 18;
    EXPECT_EQ(game_->matchesEatItemMission(), at(3, 0));
    level_->tiles[3][0]->setGidTile(8);
    EXPECT_EQ(game_->matchesEatItemMission(), nullptr);  // chained
    level_->tiles[2][0]->setGidTile(17);  // stumps count as the bottom: the flower above waits
    EXPECT_EQ(game_->matchesEatItemMission(), nullptr);
}

}  // namespace
