#pragma once
// The per-frame falling step over the whole board and the hop of one pet to a new cell. The board
// node runs `run` once per frame from the level's first removal; `updatePet` is its hop.
#include <functional>

class AlgorithmFalling;
class Level;
class Pet;

// What one frame of falling saw: settled lets a flower appear at the top; moving delays the hint
// and the end-of-turn checks.
struct FallingFlags {
    bool settled = true;
    bool moving = false;
};

class FallingStep {
public:
    struct Hooks {
        std::function<void(Pet*)> addSpritePet;  // creates a new pet's sprite at its cell
        std::function<void()> onNewPet;          // a pet entered from the top (clears flowerTried)
    };

    static FallingFlags run(AlgorithmFalling& falling, const Hooks& hooks);

    // One hop: the pet leaves its place for (col, row) and glides there at a speed of one eighth
    // of the distance per frame. A pet without a sprite cannot be shown and is dropped.
    static void updatePet(Level& level, Pet* pet, int col, int row);

private:
    static void slideIn(Level& level, Pet* pet, int col, int row, int direction);
};
