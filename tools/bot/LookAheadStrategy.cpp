/*
 * Ranks the listed moves by their worth this turn, then has BotBoard::tryMove score the front of
 * that ranking and returns the one with the highest trial value.
 */
#include "tools/bot/LookAheadStrategy.h"

#include <algorithm>
#include <utility>

#include "src/board/BoardCell.h"
#include "tools/bot/BotChains.h"
#include "tools/bot/BotValue.h"

BotMove LookAheadStrategy::choose(const BotBoard& board, Rand48&) {
    std::vector<BotMove> moves = BotChains::find(board.level, board.connect, Board::kMaxCols * Board::kMaxRows);
    if (moves.empty()) return {};
    std::vector<std::pair<double, size_t>> ranked;
    ranked.reserve(moves.size());
    // Each value carries its index into moves, so the sort shifts small pairs and leaves the moves
    // in place.
    for (size_t i = 0; i < moves.size(); ++i) ranked.emplace_back(BotValue::move(board, moves[i]), i);
    // Best first; the listing order breaks ties, so the choice is fixed for a board.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (!board.tryMove || ranked.size() == 1) return std::move(moves[ranked.front().second]);
    size_t best = ranked.front().second;
    double bestValue = -1e18;
    // With 4 moves all are tried, with 30 the first 6; equal trials keep the better ranked.
    for (size_t k = 0; k < std::min(kTried, ranked.size()); ++k) {
        const double value = board.tryMove(moves[ranked[k].second]);
        if (value > bestValue) {
            bestValue = value;
            best = ranked[k].second;
        }
    }
    return std::move(moves[best]);
}
