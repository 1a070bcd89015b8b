#pragma once
// Shuffles the board until a chain of three can be drawn, as the board does after its initial
// fill and whenever no hint is left. Bounded: a map whose cells can never form a chain is a
// content error, reported once instead of looping for ever.
#include "engine/base/RefVector.h"

class AlgorithmConnectPet;
class Level;
class Pet;

struct BoardShuffleResult {
    eng::RefVector<Pet*> drawn;  // the last shuffle's pets (those without a sprite need drawing)
    bool hintFound = false;
    int attempts = 0;
};

class BoardShuffle {
public:
    static constexpr int kMaxAttempts = 1000;

    // The first shuffle regenerates as asked, every later one regenerates.
    static BoardShuffleResult shuffleUntilHint(Level& level, AlgorithmConnectPet& connect, bool regenerate,
                                               int maxAttempts = kMaxAttempts);
};
