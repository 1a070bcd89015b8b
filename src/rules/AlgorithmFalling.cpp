/*
 * Answers, for one empty cell, which pet should move into it, without moving anything itself. Each
 * match method takes the position of a possible source, except the new-pet one, which takes the
 * empty cell. A candidate is returned only if its own tile lets it go and the edges on its way are
 * open. As each tile stores only its right and bottom edges, mirrored moves read them from
 * different tiles.
 */
#include "src/rules/AlgorithmFalling.h"

#include "src/board/Factory.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/support/Kit.h"

AlgorithmFalling* AlgorithmFalling::create(Level* level) { return eng::createAutoreleased<AlgorithmFalling>(level); }

bool AlgorithmFalling::init(Level* level) {
    level_ = level;
    return level != nullptr;
}

bool AlgorithmFalling::isStuckFlower(int col, int row) const {
    const Pet* pet = level_->petAt(col, row);
    const Tile1* tile = level_->tileAt(col, row);
    if (!pet || !tile || !pet->isPetMission() || !tile->isSelectPet()) return false;
    // In the bottom row there is no tile below, so a flower there counts as stuck as well.
    const Tile1* below = level_->tileAt(col, row - 1);
    const bool belowTakesIt = below && (below->containPet() || below->isTileBreak());
    return !belowTakesIt || !tile->isConnectPetBottom();
}

Pet* AlgorithmFalling::matchFallingStraightDown(int a, int b) {
    const Tile1* source = level_->tileAt(a, b);
    if (!source || !level_->isInside(a, b - 1)) return nullptr;
    // The flower passes through the source cell on its way, so that cell must be able to hold a
    // pet, be unchained and have an open bottom edge.
    const bool sourcePassable = source->isSelectPet() && source->containPet() && source->isConnectPetBottom();
    // A flower whose own path is blocked slides into the cell before the pet above it falls.
    if (a > 0 && sourcePassable && isStuckFlower(a - 1, b) && level_->tileAt(a - 1, b)->isConnectPetRight())
        return level_->petAt(a - 1, b);
    // The edge between the source and its right neighbour belongs to the source, while for the
    // left neighbour above it belonged to the flower's tile.
    if (sourcePassable && source->isConnectPetRight() && isStuckFlower(a + 1, b)) return level_->petAt(a + 1, b);

    if (source->isTileNull()) {
        // A pet falls through any run of cells that are not part of the board in one hop.
        for (int r = b + 1; r < level_->height; ++r) {
            const Tile1* tile = level_->tileAt(a, r);
            if (!tile || tile->isTileNull()) continue;
            Pet* pet = level_->petAt(a, r);
            return pet && tile->isSelectPet() && tile->isConnectPetBottom() ? pet : nullptr;
        }
        return nullptr;
    }
    Pet* pet = level_->petAt(a, b);
    return pet && source->isSelectPet() && source->isConnectPetBottom() ? pet : nullptr;
}

Pet* AlgorithmFalling::matchFallingNewPet(int col, int row) {
    // Only the top row is fed from outside the board; lower cells must be filled from above or
    // from the side.
    if (col < 0 || col >= level_->width || row != level_->height - 1) return nullptr;
    return Factory::createPet(Kit::randomInt(1, level_->numColors), col, row);
}

bool AlgorithmFalling::columnBusyAbove(int col, int row) const {
    for (int r = row + 1; r < level_->height; ++r) {
        const Pet* pet = level_->petAt(col, r);
        if (pet && (pet->busy || pet->fallDirection != 0)) return true;
    }
    return false;
}

Pet* AlgorithmFalling::matchFallingLeftDown(int a, int b) {
    // Source (a, b), destination D = (a + 1, b - 1), A = (a + 1, b) above D, L = (a, b - 1).
    Pet* pet = level_->petAt(a, b);
    const Tile1* source = level_->tileAt(a, b);
    // While a pet higher in the destination's column is still busy or falling, no diagonal slide
    // is offered.
    if (!pet || !source || !level_->isInside(a + 1, b - 1) || columnBusyAbove(a + 1, b)) return nullptr;
    if (!source->isSelectPet()) return nullptr;
    const Tile1* above = level_->tileAt(a + 1, b);
    const Tile1* below = level_->tileAt(a, b - 1);
    // A slide takes one of two routes, over then down or down then over, and the corner cell must
    // be unchained and able to hold a pet. From (2, 5) to (3, 4) the corners are (3, 5) and (2,
    // 4).
    const bool overA = above && above->containPet() && above->isSelectPet() && above->isConnectPetBottom() &&
                       source->isConnectPetRight();
    const bool overL = below && below->isConnectPetRight() && below->isSelectPet() && below->containPet() &&
                       source->isConnectPetBottom();
    return overA || overL ? pet : nullptr;
}

Pet* AlgorithmFalling::matchFallingRightDown(int a, int b) {
    // Source (a, b), destination D = (a - 1, b - 1), A = (a - 1, b) above D, R = (a, b - 1).
    Pet* pet = level_->petAt(a, b);
    const Tile1* source = level_->tileAt(a, b);
    if (!pet || !source || !level_->isInside(a - 1, b - 1) || columnBusyAbove(a - 1, b)) return nullptr;
    if (!source->isSelectPet()) return nullptr;
    const Tile1* above = level_->tileAt(a - 1, b);
    const Tile1* dest = level_->tileAt(a - 1, b - 1);
    const Tile1* below = level_->tileAt(a, b - 1);
    // Going left, the side edges belong to the tiles on the left: from (4, 5) to (3, 4) they are
    // the right edges of (3, 5) and (3, 4), not of the source.
    const bool overA = above && above->containPet() && above->isSelectPet() && above->isConnectPetBottom() &&
                       above->isConnectPetRight();
    const bool overR = dest && dest->isConnectPetRight() && below && below->isSelectPet() && below->containPet() &&
                       source->isConnectPetBottom();
    return overA || overR ? pet : nullptr;
}
