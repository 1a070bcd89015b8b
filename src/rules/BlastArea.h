#pragma once
// The cells a set bomb's blast visits, in visiting order: a row bomb its row left to right, a
// column bomb its column bottom to top, a surrounding bomb the 3 x 3 square around it. Cells off
// the board are never listed; unset bombs and other pets have no area.
#include <vector>

#include "src/board/BoardCell.h"

class Level;
class Pet;

class BlastArea {
public:
    static std::vector<BoardCell> cells(const Level& level, const Pet& bomb);
};
