/*
 * Picks the outline pieces for a grid corner in two steps: the four cells around it become a
 * four-bit mask, and the mask selects the frame names.
 */
#include "src/game/BoardOutline.h"

#include "src/board/Level.h"
#include "src/board/Tile1.h"

namespace {
bool partOfBoard(const Level& level, int col, int row) {
    // Corners on the rim ask for cells outside the grid, such as column -1, and count on getting
    // null for them.
    const Tile1* tile = level.tileAt(col, row);
    return tile && !tile->tileNull;
}
}  // namespace

// At corner (0, 0) of a full board only the up-right cell exists, so the mask is 2 and the piece
// is tile2_3_1.png.
int BoardOutline::cornerMask(const Level& level, int i, int j) {
    int mask = 0;
    if (partOfBoard(level, j - 1, i)) mask |= 1;
    if (partOfBoard(level, j, i)) mask |= 2;
    if (partOfBoard(level, j - 1, i - 1)) mask |= 4;
    if (partOfBoard(level, j, i - 1)) mask |= 8;
    return mask;
}

std::vector<const char*> BoardOutline::framesForMask(int mask) {
    switch (mask) {
        case 1: return {"tile2_4_1.png"};
        case 2: return {"tile2_3_1.png"};
        case 3: return {"tile2_5.png"};
        case 4: return {"tile2_2.png"};
        case 5: return {"tile2_7.png"};
        // Masks 6 and 9 have two cells that touch only diagonally, so each needs two pieces.
        case 6: return {"tile2_1_1.png", "tile2_4.png"};
        case 7: return {"tile2_1_1.png"};
        case 8: return {"tile2_1.png"};
        case 9: return {"tile2_2_1.png", "tile2_3.png"};
        case 10: return {"tile2_8.png"};
        case 11: return {"tile2_2_1.png"};
        case 12: return {"tile2_6.png"};
        case 13: return {"tile2_3.png"};
        case 14: return {"tile2_4.png"};
        default: return {};
    }
}
