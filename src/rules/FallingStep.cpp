/*
 * Fills empty cells by moving pets one hop at a time, and reports whether the board is still in
 * motion. The scan runs from the top row down, so a hole is filled from cells already visited, and
 * the gap this leaves waits for the next frame. Straight falls come first, then new pets, then
 * diagonal slides. A pet that has just hopped has a non-zero fallDirection and cannot be pulled
 * again in the same pass.
 */
#include "src/rules/FallingStep.h"

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "src/board/BoardCell.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmFalling.h"

namespace {
bool isFree(const Pet* pet) { return !pet->busy && pet->fallDirection == 0; }
}  // namespace

void FallingStep::updatePet(Level& level, Pet* pet, int col, int row) {
    // Read before the pet is moved, because the glide distance below depends on where it came
    // from.
    const int oldCol = pet->col, oldRow = pet->row;
    level.removePet(pet);
    level.addPetAddCoord(pet, col, row);
    if (!pet->sprite) {
        level.addPetAddCoord(nullptr, col, row);
        pet->release();  // the grid's reference
        return;
    }
    const eng::Vec2 anchor = pet->sprite->getAnchorPoint();
    pet->targetPosition = Board::pointForCoord(col, row, anchor);
    const eng::Vec2 from = pet->sprite->getPosition();
    float distance = from.distance(pet->targetPosition);
    // A fall through cells off the board is timed as if it were at most two rows long.
    if (oldRow > row + 1) distance = from.distance(Board::pointForCoord(col, oldRow - 2, anchor));
    // A sideways hop is timed as 30 points shorter, so it glides more slowly than its real
    // distance would give.
    if (oldCol != col) distance -= 30;
    pet->setSpeed(distance);
}

void FallingStep::slideIn(Level& level, Pet* pet, int col, int row, int direction) {
    pet->fallDirection = direction;
    updatePet(level, pet, col, row);
}

FallingFlags FallingStep::run(AlgorithmFalling& falling, const Hooks& hooks) {
    Level& level = *falling.getLevel();
    FallingFlags flags;
    for (int r = level.height - 1; r >= 0; --r) {
        for (int c = 0; c < level.width; ++c) {
            Tile1* tile = level.tileAt(c, r);
            if (!tile) continue;
            if (Pet* pet = level.petAt(c, r)) {
                if (isFree(pet)) {
                    pet->transform();
                } else {
                    flags.moving = true;
                    // A pet that is falling but not busy counts as moving, yet does not unsettle
                    // the board.
                    if (pet->busy) flags.settled = false;
                    else pet->transform();
                }
                continue;
            }
            if (!tile->containPet()) continue;

            if (Pet* above = falling.matchFallingStraightDown(c, r + 1)) {
                // The direction records where the pet came from: 1 the same column, 2 the right, 3
                // the left. A pet that is not free stays put, and the hole waits.
                if (isFree(above)) slideIn(level, above, c, r, above->col == c ? 1 : above->col > c ? 2 : 3);
                flags.settled = false;
                flags.moving = true;
                continue;
            }
            if (Pet* entering = falling.matchFallingNewPet(c, r)) {
                if (hooks.onNewPet) hooks.onNewPet();
                entering->retain();  // the grid's reference, taken by the hop
                // The sprite starts one row above the top row; the grid never holds that place.
                entering->row = r + 1;
                if (hooks.addSpritePet) hooks.addSpritePet(entering);
                entering->fallDirection = 1;
                // Back to the target row before the hop, so updatePet sees no row change and keeps
                // the full distance from the sprite.
                entering->row = r;
                updatePet(level, entering, c, r);
                flags.settled = false;
                flags.moving = true;
                continue;
            }
            Pet* left = falling.matchFallingLeftDown(c - 1, r + 1);
            Pet* right = falling.matchFallingRightDown(c + 1, r + 1);
            // A hole that nothing can reach leaves both flags alone, so the board can settle
            // around it.
            if (!left && !right) continue;
            flags.settled = false;
            flags.moving = true;
            const bool leftFree = left && isFree(left);
            const bool rightFree = right && isFree(right);
            // Both free: the cell's toggle alternates between them.
            const bool takeRight = rightFree && (!leftFree || tile->slideToggle);
            if (takeRight) {
                tile->slideToggle = false;
                slideIn(level, right, c, r, 2);
            } else if (leftFree) {
                tile->slideToggle = true;
                slideIn(level, left, c, r, 3);
            }
        }
    }
    return flags;
}
