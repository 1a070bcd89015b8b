/*
 * Turns a bomb's kind and position into the cells it hits: its row, its column or the square
 * around it, clipped to the board. Other kinds give an empty list.
 */
#include "src/rules/BlastArea.h"

#include "src/board/Level.h"
#include "src/board/Pet.h"

std::vector<BoardCell> BlastArea::cells(const Level& level, const Pet& bomb) {
    std::vector<BoardCell> area;
    switch (bomb.haveBomb()) {
        case 1:
            if (bomb.row < 0 || bomb.row >= level.height) break;
            for (int c = 0; c < level.width; ++c) area.push_back({c, bomb.row});
            break;
        case 2:
            if (bomb.col < 0 || bomb.col >= level.width) break;
            for (int r = 0; r < level.height; ++r) area.push_back({bomb.col, r});
            break;
        case 3:
            // The bomb's own cell is included; at corner (0, 0) four cells remain.
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if (level.isInside(bomb.col + dc, bomb.row + dr)) area.push_back({bomb.col + dc, bomb.row + dr});
            break;
        default: break;
    }
    return area;
}
