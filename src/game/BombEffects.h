#pragma once
// Bombs appearing: the unset bomb a long chain leaves flying onto its cell, and unset bombs (or,
// in the bonus, normal pets) being set to their kinds with a tail and a conversion node.
#include <string>

#include "engine/base/RefVector.h"

namespace eng {
class Node;
}
class MainGame;
class Pet;

class BombEffects {
public:
    static constexpr float kChainStart = 0.5f;  // first conversion after a chain
    static constexpr float kBonusStart = 0.2f;  // first conversion in the bonus
    static constexpr float kStagger = 0.2f;     // between conversions of one batch

    static void createBomb(MainGame& game);
    // Returns the time until the batch's last conversion node is gone (B + flight + T of the
    // longest); the bonus runs its next pass after it.
    static float convert(MainGame& game, const eng::RefVector<Pet*>& pets, bool bonus);
    // The length in seconds a timed effect node carries as its custom property (0 when none).
    static float nodeLength(const eng::Node* node);
};
