/*
 * Scores each listed move for this turn alone and hands back the highest; the strict comparison
 * keeps the earlier of two equals, and an empty list gives a move without cells.
 */
#include "tools/bot/GreedyStrategy.h"

#include "src/board/BoardCell.h"
#include "tools/bot/BotChains.h"
#include "tools/bot/BotValue.h"

BotMove GreedyStrategy::choose(const BotBoard& board, Rand48&) {
    BotMove best;
    double bestValue = -1;
    for (BotMove& move : BotChains::find(board.level, board.connect, Board::kMaxCols * Board::kMaxRows)) {
        const double value = BotValue::move(board, move);
        if (value > bestValue) {
            bestValue = value;
            best = std::move(move);
        }
    }
    return best;
}
