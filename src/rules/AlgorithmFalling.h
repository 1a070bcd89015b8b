#pragma once
// For one empty cell, which pet (if any) should move into it: a pet falling straight down
// (through cells that are not part of the board), a flower sliding off a blocked path, a new pet
// at the top, or a pet sliding in diagonally.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class Level;
class Pet;

class AlgorithmFalling : public eng::Ref {
public:
    static AlgorithmFalling* create(Level* level);
    bool init(Level* level);

    // Called with the cell above the empty cell; the pet that should move into the cell below.
    Pet* matchFallingStraightDown(int col, int row);
    // A new pet (autoreleased, not in the grid) for a top-row cell, else null.
    Pet* matchFallingNewPet(int col, int row);
    // Called with the up-left source of the empty cell (col + 1, row - 1).
    Pet* matchFallingLeftDown(int col, int row);
    // Called with the up-right source of the empty cell (col - 1, row - 1).
    Pet* matchFallingRightDown(int col, int row);

    Level* getLevel() const { return level_; }

private:
    // A flower on an unchained cell whose own way straight down is closed.
    bool isStuckFlower(int col, int row) const;
    // Some pet of the column above `row` is still busy or falling.
    bool columnBusyAbove(int col, int row) const;

    eng::RefPtr<Level> level_;
};
