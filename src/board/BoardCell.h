#pragma once
// A board cell: col 0 at the left, row 0 at the bottom.
#include "engine/base/Geometry.h"

struct BoardCell {
    int col = 0;
    int row = 0;
    bool operator==(const BoardCell& other) const { return col == other.col && row == other.row; }
};

namespace Board {
constexpr int kMaxCols = 8;
constexpr int kMaxRows = 9;
constexpr float kCellSize = 90.0f;  // design units per cell, whatever the map file declares
}  // namespace Board

namespace Board {
// Position of a cell's anchor point in the board node's space: (col x 90 + 90 ax, row x 90 + 90 ay).
// The board node's coordinate mapping delegates here so the rules and the display agree.
inline eng::Vec2 pointForCoord(int col, int row, eng::Vec2 anchor) {
    return {col * kCellSize + kCellSize * anchor.x, row * kCellSize + kCellSize * anchor.y};
}
}  // namespace Board
