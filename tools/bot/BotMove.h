#pragma once
// One move of the bot: the cells of a chain in drag order, or one cell of a set bomb to tap.
#include <string>
#include <vector>

#include "src/board/BoardCell.h"

struct BotMove {
    std::vector<BoardCell> cells;

    bool isTap() const { return cells.size() == 1; }
    // "c,r c,r ...": the form of the move logs and the determinism test.
    std::string text() const;
};
