/*
 * The space goes in before every cell but the first: "2,3 2,4"; no cells give an empty string.
 */
#include "tools/bot/BotMove.h"

std::string BotMove::text() const {
    std::string out;
    for (const BoardCell& cell : cells) {
        if (!out.empty()) out += ' ';
        out += std::to_string(cell.col) + "," + std::to_string(cell.row);
    }
    return out;
}
