/*
 * Reshuffles the level and asks the connect algorithm for a hint after each draw, stopping at the
 * first layout that yields one.
 */
#include "src/rules/BoardShuffle.h"

#include "engine/base/Log.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/rules/AlgorithmConnectPet.h"

BoardShuffleResult BoardShuffle::shuffleUntilHint(Level& level, AlgorithmConnectPet& connect, bool regenerate,
                                                  int maxAttempts) {
    BoardShuffleResult result;
    bool regenerateNext = regenerate;
    // A limit of zero or less shuffles nothing and goes straight to the error, with no hint found.
    while (result.attempts < maxAttempts) {
        ++result.attempts;
        result.drawn = level.shuffle(regenerateNext);
        regenerateNext = true;
        if (!connect.findHint().empty()) {
            result.hintFound = true;
            return result;
        }
    }
    eng::logError("Level %d: no chain of three after %d shuffles; its map cannot form one (content error)",
                  level.levelNumber, result.attempts);
    return result;
}
