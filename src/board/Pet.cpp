/*
 * Gives a pet its pictures, its small animations and its movement, all derived from id and played
 * on a sprite the pet may not have. The frame lookups answer null where a kind has no picture, and
 * showFrame absorbs that, so the animations need no case for each kind. Looping animations carry
 * tags, by which the matching method later stops them. transform is meant to run once a frame and
 * moves the sprite toward targetPosition at the speed left by setSpeed.
 */
#include "src/board/Pet.h"

#include "engine/scene/Actions.h"
#include "src/support/Profile.h"
#include "src/support/Sound.h"

Pet* Pet::create() { return eng::createAutoreleased<Pet>(); }

bool Pet::init() { return true; }

bool Pet::isPet(int gid) {
    return (gid >= PetId::kFirstNormal && gid <= PetId::kLastNormal) || gid == PetId::kFlower ||
           (gid >= PetId::kBombRow && gid <= PetId::kBombUnset);
}

int Pet::haveBomb() const {
    switch (id) {
        case PetId::kBombRow: return 1;
        case PetId::kBombColumn: return 2;
        case PetId::kBombAround: return 3;
        case PetId::kBombUnset: return 4;
        default: return 0;
    }
}

// Only kinds 1 to 4 have a colour of their own; kind 5, the flower and the bombs share the white
// default.
eng::Color3B Pet::getColor() const {
    switch (id) {
        case 1: return {45, 159, 255};
        case 2: return {255, 128, 0};
        case 3: return {233, 60, 46};
        case 4: return {255, 248, 0};
        default: return {255, 255, 255};
    }
}

eng::SpriteFrame* Pet::petFrame() const {
    Profile* profile = Profile::getInstance();
    if (isPetNormal()) {
        // The profile key is built from the id, so kind 3 looks up "pet3"; renumbering the kinds
        // means renaming the profile entries too.
        const std::string name = "pet" + std::to_string(id);
        return profile->spriteFrameForKey(name.c_str(), "normal", "");
    }
    switch (id) {
        case PetId::kFlower: return profile->spriteFrameForKey("flower", "");
        case PetId::kBombRow: return profile->spriteFrameForKey("bomb", "bomb_r", "");
        case PetId::kBombColumn: return profile->spriteFrameForKey("bomb", "bomb_c", "");
        case PetId::kBombAround: return profile->spriteFrameForKey("bomb", "bomb_a", "");
        case PetId::kBombUnset: return profile->spriteFrameForKey("bomb", "bomb_w", "");
        default: return nullptr;
    }
}

eng::SpriteFrame* Pet::petFrameSelected() const {
    if (!isPetNormal()) return nullptr;
    const std::string name = "pet" + std::to_string(id);
    return Profile::getInstance()->spriteFrameForKey(name.c_str(), "selected", "");
}

// A null frame leaves the current picture in place, which is what lets callers pass a lookup
// result unchecked.
void Pet::showFrame(eng::SpriteFrame* frame) {
    if (sprite && frame) sprite->setSpriteFrame(frame);
}

// Loops a one-second squash under the given tag. The caller must have checked that the sprite
// exists. The scales are absolute, so repeated cycles do not drift.
void Pet::runSquash(int tag) {
    auto* squash = eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.95f, 1.05f), eng::ScaleTo::create(0.5f, 1.05f, 0.95f)));
    squash->setTag(tag);
    sprite->runAction(squash);
}

void Pet::animationSelected() {
    if (!sprite) return;
    runSquash(kTagSelected);
    // Bombs and the flower keep their own frame.
    showFrame(petFrameSelected());
    // The effect is a child of the sprite, so it follows the pet, and it removes itself after two
    // seconds. Unselecting does not cut it short.
    if (eng::Node* effect = Profile::getInstance()->csbNodeForKey("selectPet")) {
        const eng::Size size = sprite->getContentSize();
        effect->setPosition({size.width * 0.5f, size.height * 0.5f});
        sprite->addChild(effect, 10);
        effect->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::RemoveSelf::create()));
    }
}

void Pet::animationUnSelected() {
    if (!sprite) return;
    sprite->stopActionByTag(kTagSelected);
    // Stopping the action leaves the sprite at whatever scale the squash had reached, hence the
    // reset.
    sprite->setScale(1.0f);
    showFrame(petFrame());
}

void Pet::animationHint() {
    // The hint has its own tag, so ending it does not stop a selection squash. A busy pet is
    // skipped because its sprite is already in use by a removal or a bomb's flight.
    if (!sprite || busy) return;
    runSquash(kTagHint);
    showFrame(petFrameSelected());
}

void Pet::animationUnHint() {
    if (!sprite || busy) return;
    sprite->stopActionByTag(kTagHint);
    sprite->setScale(1.0f);
    showFrame(petFrame());
}

void Pet::runParticle() {
    if (!sprite || !isPetMission()) return;
    if (eng::Node* sparkle = Profile::getInstance()->csbNodeForKey("particleItemMission")) {
        const eng::Size size = sprite->getContentSize();
        sparkle->setPosition({size.width * 0.5f, size.height * 0.5f});
        sprite->addChild(sparkle, 10);
    }
}

void Pet::transform() {
    if (!sprite) return;
    // Direction and distance are measured afresh in each frame, so a target changed in mid-flight
    // is followed from where the sprite stands.
    const eng::Vec2 toTarget = targetPosition - sprite->getPosition();
    const float distance = toTarget.length();
    // Standing on the target restores the rest speed, which also keeps the landing effects below
    // from playing for a pet that is not moving.
    if (distance == 0) speed = kRestSpeed;
    // A new pet stays marked until it is close to its cell; a falling or sliding pet is
    // unmarked at its first step.
    if (!(fallDirection == 1 && distance >= 30)) fallDirection = 0;
    // A zero vector normalises to zero (no NaN position).
    eng::Vec2 step = toTarget.getNormalized() * speed;
    // The last step is shortened to end on the target: with speed 10 and 6 units left, the sprite
    // moves 6. Without this it would overshoot and swing back and forth.
    if (step.length() >= distance) {
        step = toTarget;
        // Speed still holds the value of the hop here, as it is reset only on a later frame. A hop
        // set up with distance 80 has speed 10 and bounces; one of 56 has exactly 7 and lands
        // silently. The tag keeps a second bounce from starting over a running one.
        if (speed > kRestSpeed && !sprite->getActionByTag(kTagLanding)) {
            auto* bounce = eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f, 0.9f),
                                                 eng::ScaleTo::create(0.1f, 0.9f, 1.1f),
                                                 eng::ScaleTo::create(0.05f, 1.0f, 1.0f));
            bounce->setTag(kTagLanding);
            sprite->runAction(bounce);
            Sound::getInstance()->PlaySoundEffect("sfx/jewel_drop.mp3");
        }
    }
    sprite->setPosition(sprite->getPosition() + step);
}

void Pet::removeSprite() {
    if (!sprite) return;
    // The sprite must leave its parent before the pet drops its reference; afterwards the null
    // sprite turns the animations and transform into no-ops.
    sprite->removeFromParent();
    sprite = nullptr;
}
