/*
 * Works out the effects of a finished chain or a blast on the board held by the level. The methods
 * for eaten pets take a list of pets, usually the chain or the victims found by the bomb search,
 * and look up the tiles on, beside or in the blast area of each one. Chain hits travel through
 * open edges only, while blasts ignore edges and take their cells from BlastArea. Most answers are
 * plain lists, but pet ids and barrier strengths are changed on the spot, so repeating such a call
 * is not harmless.
 */
#include "src/rules/AlgorithmGame.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "src/board/Factory.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/BlastArea.h"
#include "src/support/Kit.h"

namespace {
// Kinds 1 to 3 are the ones BlastArea gives cells for; an unset bomb has a kind above 0 but no
// area.
bool isSetBomb(const Pet& pet) { return pet.haveBomb() >= 1 && pet.haveBomb() <= 3; }
}  // namespace

AlgorithmGame* AlgorithmGame::create(Level* level) { return eng::createAutoreleased<AlgorithmGame>(level); }

bool AlgorithmGame::init(Level* level) {
    level_ = level;
    return level != nullptr;
}

bool AlgorithmGame::canCreateBomb() const { return level_->levelNumber > 1; }

Pet* AlgorithmGame::matchesCreateBomb(const eng::RefVector<Pet*>& chain) {
    // Level 1 never yields a bomb, and a chain of six is still too short.
    if (!canCreateBomb() || chain.size() < 7) return nullptr;
    const Pet* last = chain.back();
    return Factory::createPet(PetId::kBombUnset, last->col, last->row);
}

eng::RefVector<Pet*> AlgorithmGame::unsetBombsBeside(const eng::RefVector<Pet*>& chain) const {
    eng::RefVector<Pet*> found;
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};  // left, right, below, above
    for (const Pet* pet : chain) {
        // Barriers and tile chains are not considered here. A bomb touching two pets of the chain
        // is listed once.
        for (const auto& d : kNeighbours) {
            Pet* next = level_->petAt(pet->col + d[0], pet->row + d[1]);
            if (next && next->id == PetId::kBombUnset && !found.contains(next)) found.pushBack(next);
        }
    }
    return found;
}

int AlgorithmGame::bombKindOfChain(const eng::RefVector<Pet*>& chain) {
    // The chain must not be empty, or the starting limits would be subtracted from each other and
    // overflow. Columns 2 to 3 and rows 1 to 5 give spans 1 and 4, hence a column bomb.
    int minCol = INT_MAX, maxCol = INT_MIN, minRow = INT_MAX, maxRow = INT_MIN;
    for (const Pet* pet : chain) {
        minCol = std::min(minCol, pet->col);
        maxCol = std::max(maxCol, pet->col);
        minRow = std::min(minRow, pet->row);
        maxRow = std::max(maxRow, pet->row);
    }
    const int widthSpan = maxCol - minCol;
    const int heightSpan = maxRow - minRow;
    return widthSpan < heightSpan ? PetId::kBombColumn : heightSpan < widthSpan ? PetId::kBombRow : PetId::kBombAround;
}

eng::RefVector<Pet*> AlgorithmGame::matchConvertPet(const eng::RefVector<Pet*>& chain) {
    eng::RefVector<Pet*> found;
    if (chain.empty()) return found;
    found = unsetBombsBeside(chain);
    const int newId = bombKindOfChain(chain);
    // The bombs must be gathered before this, since unsetBombsBeside no longer finds them once
    // their id has changed.
    for (Pet* pet : found) pet->id = newId;
    return found;
}

eng::RefVector<Pet*> AlgorithmGame::matchesRemovePetByBomb(Pet* bomb) {
    eng::RefVector<Pet*> result;
    if (!bomb) return result;
    std::vector<Pet*> wave{bomb};
    while (!wave.empty()) {
        std::vector<Pet*> next;
        for (Pet* pet : wave) {
            // Only the first wave gets in here, to put the starting bomb at the head of the list.
            // Members of later waves were listed when they were hit.
            if (!result.contains(pet)) {
                for (Pet* member : wave)
                    if (!result.contains(member)) result.pushBack(member);
            }
            for (const BoardCell& cell : BlastArea::cells(*level_, *pet)) {
                const Tile1* tile = level_->tileAt(cell.col, cell.row);
                Pet* victim = level_->petAt(cell.col, cell.row);
                // A skipped cell does not stop the blast, and the cells behind it are still
                // visited.
                if (!tile || !tile->isSelectPet() || !victim) continue;
                if (victim->busy || victim->isPetMission() || result.contains(victim)) continue;
                // Listing a victim at once is what ends the search. If a row bomb reaches a column
                // bomb, that one joins the next wave, and when its column crosses the row bomb
                // again, the row bomb is already listed and not queued twice.
                result.pushBack(victim);
                // Unset bombs join too: they are taken, but their wave visits no cells.
                if (victim->haveBomb() > 0) next.push_back(victim);
            }
        }
        wave.swap(next);
    }
    return result;
}

template <typename Take>
void AlgorithmGame::collectTile(eng::RefVector<Tile1*>& list, int col, int row, Take take) const {
    Tile1* tile = level_->tileAt(col, row);
    if (tile && take(*tile) && !list.contains(tile)) list.pushBack(tile);
}

// The bottom and right edges are read from the pet's own tile, the top edge from the tile above
// and the left edge from the tile to the left.
template <typename Take>
void AlgorithmGame::collectNeighbours(eng::RefVector<Tile1*>& list, const Pet& pet, Take take) const {
    const Tile1* own = level_->tileAt(pet.col, pet.row);
    if (!own) return;
    const Tile1* above = level_->tileAt(pet.col, pet.row + 1);
    const Tile1* left = level_->tileAt(pet.col - 1, pet.row);
    if (own->isConnectPetBottom()) collectTile(list, pet.col, pet.row - 1, take);
    if (above && above->isConnectPetBottom()) collectTile(list, pet.col, pet.row + 1, take);
    if (left && left->isConnectPetRight()) collectTile(list, pet.col - 1, pet.row, take);
    if (own->isConnectPetRight()) collectTile(list, pet.col + 1, pet.row, take);
}

// Pets that are not set bombs add nothing, so a mixed list of victims can be passed in whole.
template <typename Take>
void AlgorithmGame::collectBlastAreas(eng::RefVector<Tile1*>& list, const eng::RefVector<Pet*>& pets,
                                      Take take) const {
    for (const Pet* pet : pets) {
        if (!isSetBomb(*pet)) continue;
        for (const BoardCell& cell : BlastArea::cells(*level_, *pet)) collectTile(list, cell.col, cell.row, take);
    }
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveMuds(const eng::RefVector<Pet*>& pets) {
    eng::RefVector<Tile1*> list;
    const auto hasMud = [](const Tile1& t) { return static_cast<bool>(t.mud); };
    const auto blastMud = [](const Tile1& t) { return t.mud && t.containPet() && t.isSelectPet(); };
    for (const Pet* pet : pets) {
        // Mud under a taken pet needs no further test, while mud elsewhere in a blast must lie on
        // an unchained cell that can hold a pet.
        collectTile(list, pet->col, pet->row, hasMud);
        if (!isSetBomb(*pet)) continue;
        for (const BoardCell& cell : BlastArea::cells(*level_, *pet)) collectTile(list, cell.col, cell.row, blastMud);
    }
    return list;
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveStumpsSurroundingPet(const eng::RefVector<Pet*>& chain) {
    eng::RefVector<Tile1*> list;
    // A stump beside several pets of the chain is listed once, so it counts as one hit for the
    // whole chain.
    for (const Pet* pet : chain) collectNeighbours(list, *pet, [](const Tile1& t) { return t.isRemoveStump(); });
    return list;
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveStumpsWithBomb(const eng::RefVector<Pet*>& pets) {
    eng::RefVector<Tile1*> list;
    collectBlastAreas(list, pets, [](const Tile1& t) { return t.isRemoveStump(); });
    return list;
}

// The parameter is the chain the player drew; the tiles listed are those whose pet cannot be
// selected.
eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveChainSurroundingPet(const eng::RefVector<Pet*>& chain) {
    eng::RefVector<Tile1*> list;
    for (const Pet* pet : chain) collectNeighbours(list, *pet, [](const Tile1& t) { return !t.isSelectPet(); });
    return list;
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveChainWithBomb(const eng::RefVector<Pet*>& pets) {
    eng::RefVector<Tile1*> list;
    collectBlastAreas(list, pets, [](const Tile1& t) { return !t.isSelectPet(); });
    return list;
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveBarrierHort(const eng::RefVector<Pet*>& pets) {
    eng::RefVector<Tile1*> list;
    // The list also guards against double hits. Pets at (2, 3) and (2, 4) share the bottom edge of
    // (2, 4), which the first pet weakens and the second finds listed. The guard lasts for one
    // call only.
    const auto weaken = [&list](Tile1* tile) {
        if (tile && tile->barrierHori && !list.contains(tile)) {
            tile->reduceBarrierHori();
            list.pushBack(tile);
        }
    };
    for (const Pet* pet : pets) {
        weaken(level_->tileAt(pet->col, pet->row));      // its bottom edge
        weaken(level_->tileAt(pet->col, pet->row + 1));  // its top edge
    }
    return list;
}

eng::RefVector<Tile1*> AlgorithmGame::matchesRemoveBarrierVert(const eng::RefVector<Pet*>& pets) {
    eng::RefVector<Tile1*> list;
    // As with the horizontal barriers, a shared edge is weakened once per call: pets at (4, 1) and
    // (5, 1) both reach the right edge of (4, 1).
    const auto weaken = [&list](Tile1* tile) {
        if (tile && tile->barrierVert && !list.contains(tile)) {
            tile->reduceBarrierVert();
            list.pushBack(tile);
        }
    };
    for (const Pet* pet : pets) {
        weaken(level_->tileAt(pet->col, pet->row));      // its right edge
        weaken(level_->tileAt(pet->col - 1, pet->row));  // its left edge
    }
    return list;
}

eng::RefVector<Pet*> AlgorithmGame::matchesRemovePetWithId(int id) {
    eng::RefVector<Pet*> list;
    for (int c = 0; c < level_->width; ++c) {
        for (int r = 0; r < level_->height; ++r) {
            Pet* pet = level_->petAt(c, r);
            const Tile1* tile = level_->tileAt(c, r);
            // Pets on chained tiles are passed over, but busy or falling ones are included.
            if (pet && tile && pet->id == id && tile->isSelectPet()) list.pushBack(pet);
        }
    }
    return list;
}

eng::RefVector<Pet*> AlgorithmGame::matchesConvertPetNormalToBombs(int count) {
    eng::RefVector<Pet*> list;
    for (int round = 0; round < count; ++round) {
        // When all 11 tries miss, the round adds nothing, so the list can be shorter than the
        // count asked for.
        for (int attempt = 0; attempt < 11; ++attempt) {
            // The picks span one past the last column and row; such picks simply fail. The column
            // is drawn first, into its own value: two draws as arguments of one call would leave
            // their order to the compiler.
            const int col = Kit::randomInt(0, level_->width);
            const int row = Kit::randomInt(0, level_->height);
            Pet* pet = level_->petAt(col, row);
            if (!pet || pet->busy || pet->fallDirection != 0 || pet->haveBomb() > 0 || !pet->isPetNormal()) continue;
            // The draw covers the whole range between the two ids, so the set bomb ids must stay
            // consecutive with these two at the ends.
            pet->id = Kit::randomInt(PetId::kBombRow, PetId::kBombAround);
            list.pushBack(pet);
            break;
        }
    }
    return list;
}

Pet* AlgorithmGame::matchCreateFlowerMission(int flowerLeft) {
    // A flower comes in about one call in three, and no number is drawn when none are left to
    // collect.
    if (flowerLeft <= 0 || Kit::randomInt(1, 3) != 1) return nullptr;
    // One flower already on the board, wherever it stands, rules out another.
    for (int c = 0; c < level_->width; ++c)
        for (int r = 0; r < level_->height; ++r)
            if (Pet* pet = level_->petAt(c, r); pet && pet->isPetMission()) return nullptr;
    std::vector<Pet*> entered;
    const int top = level_->height - 1;
    for (int c = 0; c < level_->width; ++c) {
        Pet* pet = level_->petAt(c, top);
        // A top-row pet with a fall direction is still on its way in; resting pets are never
        // changed into flowers.
        if (pet && pet->isPetNormal() && pet->fallDirection != 0) entered.push_back(pet);
    }
    // Must come before the draw, whose upper bound would otherwise be -1.
    if (entered.empty()) return nullptr;
    Pet* chosen = entered[static_cast<size_t>(Kit::randomInt(0, static_cast<int>(entered.size()) - 1))];
    chosen->id = PetId::kFlower;
    return chosen;
}

Pet* AlgorithmGame::matchesEatItemMission() {
    for (int c = 0; c < level_->width; ++c) {
        for (int r = 0; r < level_->height; ++r) {
            const Tile1* tile = level_->tileAt(c, r);
            // Cells that can never hold a pet are skipped. If rows 0 and 1 are such cells, a
            // flower at row 2 is ready and one at row 3 is not.
            if (!tile || !(tile->containPet() || tile->isTileBreak())) continue;
            // The lowest cell of the column that pets can reach decides.
            Pet* pet = level_->petAt(c, r);
            // At most one flower is returned per call, the leftmost, so several ready ones need
            // several calls.
            if (tile->isSelectPet() && pet && pet->isPetMission()) return pet;
            break;
        }
    }
    return nullptr;
}
