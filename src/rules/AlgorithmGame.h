#pragma once
// What an eaten chain or an exploding bomb does to the board: bombs left and set, blast victims,
// obstacles hit, the power's sweep, the bonus bombs, and the flower's appearance and collection.
// It computes lists (changing only barrier strengths and bomb ids itself); the board applies them.
// Every list holds each pet or tile at most once, in order of discovery.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

class Level;
class Pet;
class Tile1;

class AlgorithmGame : public eng::Ref {
public:
    static AlgorithmGame* create(Level* level);
    bool init(Level* level);

    bool canCreateBomb() const;
    // A new unset bomb (autoreleased, not in the grid) on the last pet's cell of a chain of 7+.
    Pet* matchesCreateBomb(const eng::RefVector<Pet*>& chain);
    // The unset bombs beside the chain, given the kind the chain's shape sets.
    eng::RefVector<Pet*> matchConvertPet(const eng::RefVector<Pet*>& chain);
    // What matchConvertPet would do, changing nothing: the unset bombs beside the chain, and the
    // kind its shape sets (taller than wide a column bomb, wider than tall a row bomb, else a big one).
    eng::RefVector<Pet*> unsetBombsBeside(const eng::RefVector<Pet*>& chain) const;
    static int bombKindOfChain(const eng::RefVector<Pet*>& chain);
    // The pets a blast takes, the bomb first, bombs it reaches setting off theirs in waves.
    eng::RefVector<Pet*> matchesRemovePetByBomb(Pet* bomb);
    eng::RefVector<Tile1*> matchesRemoveMuds(const eng::RefVector<Pet*>& pets);
    eng::RefVector<Tile1*> matchesRemoveStumpsSurroundingPet(const eng::RefVector<Pet*>& chain);
    eng::RefVector<Tile1*> matchesRemoveStumpsWithBomb(const eng::RefVector<Pet*>& pets);
    eng::RefVector<Tile1*> matchesRemoveChainSurroundingPet(const eng::RefVector<Pet*>& chain);
    eng::RefVector<Tile1*> matchesRemoveChainWithBomb(const eng::RefVector<Pet*>& pets);
    // Tiles whose breakable barrier on the pets' bottom or top edge was weakened (already done).
    eng::RefVector<Tile1*> matchesRemoveBarrierHort(const eng::RefVector<Pet*>& pets);
    // Tiles whose breakable barrier on the pets' right or left edge was weakened (already done).
    eng::RefVector<Tile1*> matchesRemoveBarrierVert(const eng::RefVector<Pet*>& pets);
    // Every pet of that id on an unchained cell, columns then rows from 0.
    eng::RefVector<Pet*> matchesRemovePetWithId(int id);
    // Up to `count` resting normal pets turned into random set bombs (11 tries per pet).
    eng::RefVector<Pet*> matchesConvertPetNormalToBombs(int count);
    // A just-entered top-row pet turned into a flower, or null. `flowerLeft` is the display's
    // count of flowers still to collect.
    Pet* matchCreateFlowerMission(int flowerLeft);
    // A flower standing at the bottom of its column, ready to be collected, or null.
    Pet* matchesEatItemMission();

private:
    // Appends the tile of (col, row) when it passes `take` and is not yet listed.
    template <typename Take>
    void collectTile(eng::RefVector<Tile1*>& list, int col, int row, Take take) const;
    // The four neighbours a chain pet reaches through open edges: below, above, left, right.
    template <typename Take>
    void collectNeighbours(eng::RefVector<Tile1*>& list, const Pet& pet, Take take) const;
    template <typename Take>
    void collectBlastAreas(eng::RefVector<Tile1*>& list, const eng::RefVector<Pet*>& pets, Take take) const;

    eng::RefPtr<Level> level_;
};
