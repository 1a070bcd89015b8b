#include "tools/bot/CasualStrategy.h"

#include "src/support/Rand48.h"
#include "tools/bot/BotChains.h"
#include "tools/bot/BotValue.h"

BotMove CasualStrategy::choose(const BotBoard& board, Rand48& random) {
    std::vector<BotMove> moves = BotChains::find(board.level, board.connect, kLongestSeen);
    if (moves.empty()) return {};
    // Every move's worth blurred by as much again at random: the best is likely, not certain.
    size_t best = 0;
    double bestValue = -1;
    for (size_t i = 0; i < moves.size(); ++i) {
        const double value = BotValue::move(board, moves[i]) * (0.5 + random.nextDouble());
        if (value > bestValue) {
            bestValue = value;
            best = i;
        }
    }
    return std::move(moves[best]);
}
