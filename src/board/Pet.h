#pragma once
// A pet standing on a board cell: its kind, its cell, its falling state and its sprite, with the
// frame lookups, small animations and the per-frame glide toward its target.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace eng {
class SpriteFrame;
}

// Kind codes shared by the level file, the rules and the display's target counters.
namespace PetId {
constexpr int kFirstNormal = 1;
constexpr int kLastNormal = 5;
constexpr int kFlower = 18;
constexpr int kBombRow = 21;
constexpr int kBombColumn = 22;
constexpr int kBombAround = 23;
constexpr int kBombUnset = 24;
}  // namespace PetId

class Pet : public eng::Ref {
public:
    static Pet* create();
    bool init();

    // True for the gids that create a pet: 1..5, 18 and 21..24.
    static bool isPet(int gid);

    int fallDirection = 0;  // 0 rest; 1 straight down or entering; 2 down-left; 3 down-right
    bool busy = false;      // being removed or a bomb flying in: not selectable, not moved
    int col = -1;
    int row = -1;
    int id = 0;
    eng::RefPtr<eng::Sprite> sprite;  // null before drawing and once a removal took it over
    eng::Vec2 targetPosition;
    float speed = kRestSpeed;

    static constexpr float kRestSpeed = 7.0f;
    static constexpr int kTagSelected = 1256;
    static constexpr int kTagHint = 12556;
    static constexpr int kTagLanding = 81;

    bool isPetNormal() const { return id >= PetId::kFirstNormal && id <= PetId::kLastNormal; }
    bool isPetMission() const { return id == PetId::kFlower; }
    bool canSelected() const { return id != PetId::kFlower; }
    // 1 row, 2 column, 3 surrounding, 4 unset; 0 for every other id.
    int haveBomb() const;
    eng::Color3B getColor() const;

    eng::SpriteFrame* petFrame() const;
    // The selected frame of a normal pet; null for every other id.
    eng::SpriteFrame* petFrameSelected() const;

    // The animations do nothing while the pet has no sprite.
    void animationSelected();
    void animationUnSelected();
    void animationHint();
    void animationUnHint();
    // The flower's sparkle.
    void runParticle();

    // speed = distance / 8: a hop takes about eight frames whatever its length.
    void setSpeed(float distance) { speed = distance * 0.125f; }
    // One frame of movement of the sprite toward targetPosition.
    void transform();
    // Takes the sprite off the display and forgets it (a shuffle replacing the pet).
    void removeSprite();

private:
    void runSquash(int tag);
    void showFrame(eng::SpriteFrame* frame);
};
