#pragma once
// The board's outline: which of the four cells around a grid corner belong to the board, and the
// outline pieces drawn centred on that corner for each such mask.
#include <vector>

class Level;

class BoardOutline {
public:
    // Bit 0 up-left (j - 1, i), bit 1 up-right (j, i), bit 2 down-left (j - 1, i - 1), bit 3
    // down-right (j, i - 1); a cell counts when it is inside the board and not tileNull.
    static int cornerMask(const Level& level, int i, int j);
    // The frames of a mask, in drawing order; none for 0 and 15 (outside, or inside the board).
    static std::vector<const char*> framesForMask(int mask);
};
