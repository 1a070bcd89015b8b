#pragma once
// Pets leaving the board: a chain's pets popping one after another, a blast's pets, and the
// pieces every removal shares (the sprite taken off the clipped layer, the effect node, the
// removal callback, the Hud told of each eaten pet).
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

namespace eng {
class Node;
class Sprite;
}
class Level;
class MainGame;
class Pet;

class PetRemoval {
public:
    static constexpr float kPopStep = 0.1f;       // between the pops of a chain
    static constexpr float kChainHold = 0.2f;     // a chain pet waits this long before leaving the grid
    static constexpr float kSpriteLinger = 0.5f;  // the faded sprite stays for its effect

    // Eats a chain in order; the pet on the new bomb's cell stays and becomes the bomb.
    static void removeChain(MainGame& game, const eng::RefVector<Pet*>& chain);
    // Removes a blast's pets (busy ones and those without a sprite are skipped).
    static void removeByBomb(MainGame& game, const eng::RefVector<Pet*>& pets);

    // Moves the pet's sprite from the clipped pet layer into the effect layer (same board
    // position), clears the pet's sprite and marks it busy. Returns the sprite (held by the layer).
    static eng::Sprite* takeOff(MainGame& game, Pet* pet);
    // The removal callback: the pet leaves the grid and the grid's reference goes.
    static void leaveGrid(Level& level, Pet* pet);
    // The point of a node of the board in the Hud's space.
    static eng::Vec2 hudPoint(MainGame& game, eng::Node* node);
    // Adds the profile's effect node under `key` at the centre of the sprite (z 10).
    static void addEffect(eng::Sprite* sprite, const std::string& key);
    // Fades the dimming overlay to 150 in 0.05, holds, back to 0 in 0.05.
    static void flashOverlay(MainGame& game, float hold);
    // Calls Hud::updateAllPetUI once the last flying pet has landed: `seconds` is the longest of
    // the flights eatPet returned (a cut flight returns 0, so the last one is not the longest).
    static void refreshHudAfter(MainGame& game, float seconds);
};
