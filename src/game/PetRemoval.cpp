/*
 * Takes pets off the board in two stages: the sprite leaves at once for the effect layer, while
 * the pet keeps its grid cell, marked busy, until its pop has played. removeChain and removeByBomb
 * score each pet, send it to the Hud, then call takeOff and hand the sprite to runRemoval, whose
 * timed actions include leaveGrid. Both set the turn's fallingStarted first and finish by
 * scheduling one Hud refresh after the longest flight.
 */
#include "src/game/PetRemoval.h"

#include <algorithm>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/BoardBanners.h"
#include "src/game/BombEffects.h"
#include "src/game/MainGame.h"
#include "src/game/RunAfter.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/support/Profile.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

bool sameCell(const Pet* a, const Pet* b) { return a && b && a->col == b->col && a->row == b->row; }

const char* blastEffectKey(int id) {
    switch (id) {
        case PetId::kBombRow: return "bombRow";
        case PetId::kBombColumn: return "bombColumn";
        case PetId::kBombAround: return "bombAround";
        default: return nullptr;
    }
}

// The common skeleton: wait, swell, vanish, the effect, then (after `hold`) leave the grid, and
// the faded sprite goes 0.5 s later.
void runRemoval(MainGame& game, Sprite* sprite, Pet* pet, float delay, float hold, std::function<void()> effect) {
    // The actions outlive this call, so the callback owns a reference to both pet and level. A
    // chain's third pet has delay 0.2: its effect starts at 0.3 s, it leaves the grid at 0.5 s and
    // the sprite goes at 1.0 s.
    RefPtr<Pet> keep(pet);
    RefPtr<Level> level(game.getLevel());
    sprite->runAction(Sequence::create(
        DelayTime::create(delay), ScaleTo::create(0.1f, 1.2f), FadeOut::create(0), CallFunc::create(std::move(effect)),
        DelayTime::create(hold), CallFunc::create([keep, level] { PetRemoval::leaveGrid(*level, keep.get()); }),
        DelayTime::create(PetRemoval::kSpriteLinger), RemoveSelf::create()));
}

}  // namespace

Sprite* PetRemoval::takeOff(MainGame& game, Pet* pet) {
    // This reference keeps the sprite alive between the pet letting go of it and the effect layer
    // taking it.
    RefPtr<Sprite> sprite = pet->sprite;
    pet->sprite = nullptr;
    pet->busy = true;
    if (!sprite) return nullptr;
    const Vec2 position = sprite->getPosition();
    // Whatever the pet was playing (the selected squash) stops; the removal starts from rest.
    sprite->removeFromParentAndCleanup(true);
    sprite->setScale(1);
    sprite->setPosition(position);
    game.getEffectLayer()->addChild(sprite.get(), 1);
    return sprite.get();
}

void PetRemoval::leaveGrid(Level& level, Pet* pet) {
    // A pet that already left its place gave up the grid's reference with it.
    if (level.petAt(pet->col, pet->row) != pet) return;
    // Must come before the release, which gives up the grid's reference and could free a pet
    // nobody else holds.
    level.removePet(pet);
    pet->release();
}

Vec2 PetRemoval::hudPoint(MainGame& game, Node* node) {
    Hud* hud = game.getHud();
    const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    return hud ? hud->convertToNodeSpace(world) : world;
}

void PetRemoval::addEffect(Sprite* sprite, const std::string& key) {
    Node* effect = Profile::getInstance()->csbNodeForKey(key);
    if (!effect) return;
    const Size size = sprite->getContentSize();
    effect->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(effect, 10);
}

void PetRemoval::flashOverlay(MainGame& game, float hold) {
    Sprite* overlay = game.getOverlay();
    if (!overlay) return;
    // A second flash during the first replaces it, so two fades never drive the opacity together.
    overlay->stopAllActions();
    overlay->runAction(Sequence::create(FadeTo::create(0.05f, 150), DelayTime::create(hold), FadeTo::create(0.05f, 0)));
}

void PetRemoval::refreshHudAfter(MainGame& game, float seconds) {
    Hud* hud = game.getHud();
    runAfter(&game, seconds, [hud] { hud->updateAllPetUI(); });
}

void PetRemoval::removeChain(MainGame& game, const RefVector<Pet*>& chain) {
    game.turn().fallingStarted = true;
    // Chosen before the loop, which must know which pet to leave on the board.
    game.turn().newBomb = game.getGame()->matchesCreateBomb(chain);
    Hud* hud = game.getHud();
    float delay = 0;
    float longestFlight = 0;
    int step = 0;
    for (Pet* pet : chain) {
        if (!pet->sprite) continue;
        const float popDelay = delay;
        // Pets without a sprite take no slot in the popping order, but the new bomb's pet does.
        delay += kPopStep;
        // The Hud point has to be read before takeOff, which clears pet->sprite.
        longestFlight = std::max(longestFlight, hud->eatPet(pet->id, hudPoint(game, pet->sprite.get()), popDelay, 1));
        if (sameCell(pet, game.turn().newBomb.get())) continue;
        // Each removed pet is worth 10 more than the one before: three give 10, 20 and 30, so 60
        // to both score and power.
        step += 10;
        hud->plusScore(step);
        hud->plusPower(step);
        const bool normal = pet->isPetNormal();
        const int id = pet->id;
        const Color3B colour = pet->getColor();
        Sprite* sprite = takeOff(game, pet);
        MainGame* board = &game;
        runRemoval(game, sprite, pet, popDelay, kChainHold, [board, sprite, normal, id, step, colour] {
            if (!normal) return;
            Sound::getInstance()->PlaySoundEffect("sfx/sound_break.mp3");
            addEffect(sprite, "eatPet" + std::to_string(id));
            BoardBanners::score(*board, step, sprite->getPosition() - Vec2(0, 20), colour);
        });
    }
    BombEffects::createBomb(game);
    refreshHudAfter(game, longestFlight);
}

void PetRemoval::removeByBomb(MainGame& game, const RefVector<Pet*>& pets) {
    game.turn().fallingStarted = true;
    bool lineBomb = false, aroundBomb = false;
    // The kinds are gathered first so that each sound plays at most once, however many bombs are
    // in the blast.
    for (Pet* pet : pets) {
        const int kind = pet->haveBomb();
        lineBomb = lineBomb || kind == 1 || kind == 2;
        aroundBomb = aroundBomb || kind == 3;
    }
    if (lineBomb) Sound::getInstance()->PlaySoundEffect("sfx/elec.mp3");
    if (aroundBomb) Sound::getInstance()->PlaySoundEffect("sfx/bomb.mp3");
    if (!pets.empty()) flashOverlay(game, 0.5f);

    Hud* hud = game.getHud();
    float longestFlight = 0;
    int step = 0;
    const Pet* reference = nullptr;
    for (Pet* pet : pets) {
        if (pet->busy || !pet->sprite) continue;
        longestFlight = std::max(longestFlight, hud->eatPet(pet->id, hudPoint(game, pet->sprite.get()), kPopStep, 1));
        // The score climbs while pets share a row or column with the reference pet and restarts at
        // 10 otherwise. Cells (1,1), (2,1), (3,1), (4,5) give 10, 20, 30, 10, and (4,5) becomes
        // the new reference.
        if (!reference) {
            reference = pet;
            step = 10;
        } else if (pet->row == reference->row || pet->col == reference->col) {
            step += 10;
        } else {
            step = 10;
            reference = pet;
        }
        hud->plusScore(step);
        const int id = pet->id;
        const bool normal = pet->isPetNormal();
        const Color3B colour = pet->getColor();
        Sprite* sprite = takeOff(game, pet);
        MainGame* board = &game;
        // With no hold the pet leaves the grid as its effect starts, 0.2 s from now.
        runRemoval(game, sprite, pet, kPopStep, 0, [board, sprite, id, normal, step, colour] {
            if (const char* key = blastEffectKey(id)) {
                addEffect(sprite, key);
            } else if (normal) {
                addEffect(sprite, "eatPet" + std::to_string(id));
            }
            BoardBanners::score(*board, step, sprite->getPosition() - Vec2(0, 20), colour);
        });
    }
    refreshHudAfter(game, longestFlight);
}
