/*
 * Animates pets becoming bombs. createBomb flies one new bomb down from above the board, and
 * convert changes a list of pets one after another, with tails from the move counter when it is
 * the bonus. Both change the pet's id to kBombUnset or mark it busy first and finish the change in
 * callbacks, which hold references because the pets and sprites may leave the board meanwhile.
 * nodeLength supplies the times that convert plans with, and a bonus conversion ends by starting
 * LevelEnd's next step.
 */
#include "src/game/BombEffects.h"

#include <algorithm>
#include <cstdlib>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/ui/CustomProperty.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/LevelEnd.h"
#include "src/game/MainGame.h"
#include "src/game/PetRemoval.h"
#include "src/game/RunAfter.h"
#include "src/session/Hud.h"
#include "src/support/Profile.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {
const Vec2 kCentre(0.5f, 0.5f);
}  // namespace

// Reads the play time in seconds from the node's custom property: "1.5" gives 1.5, while no
// number, a negative one or one above 60 gives 0. Callers can use the result as a delay without
// checking it.
float BombEffects::nodeLength(const Node* node) {
    if (!node) return 0;
    const std::string text = ui::CustomProperty::of(node);
    char* end = nullptr;
    const float seconds = std::strtof(text.c_str(), &end);
    // An unmoved end pointer means no number was read. The negated comparison also catches NaN,
    // for which every comparison is false.
    if (end == text.c_str() || !(seconds >= 0) || seconds > 60) return 0;
    return seconds;
}

void BombEffects::createBomb(MainGame& game) {
    RefPtr<Pet> bomb = game.turn().newBomb;
    // A bomb put into an empty cell stays busy and stays in newBomb until it lands, so another
    // call during the flight stops here.
    if (!bomb || bomb->busy) return;
    Level& level = *game.getLevel();
    RefPtr<Pet> kept = level.petAt(bomb->col, bomb->row);
    if (kept) {
        kept->busy = true;
        // A pet already in the cell becomes the bomb. Its id changes now, but its picture only
        // when the flying sprite lands.
        kept->id = PetId::kBombUnset;
    } else {
        bomb->retain();  // the grid's reference
        level.addPetAddCoord(bomb.get(), bomb->col, bomb->row);
        // The cell is taken from this moment, although the bomb has no sprite of its own before
        // the landing.
        bomb->busy = true;
    }
    const Size board = game.getBoardSize();
    const Vec2 target = game.pointForCoord(bomb->col, bomb->row, kCentre);
    Sprite* flying = Sprite::createWithSpriteFrame(Profile::getInstance()->spriteFrameForKey("bomb", "bomb_w", ""));
    flying->setScale(0);
    flying->setPosition(target.x, board.height + 180);
    game.getEffectLayer()->addChild(flying, 100);
    // Flight time at 1500 units a second: 900 units take 0.6 s, and the delay below is 0.1 s, so
    // the landing comes at 0.7 s. Beyond 1050 units the delay is 0 and the landing comes later.
    const float d = flying->getPosition().distance(target) / 1500.0f;
    MainGame* board_ = &game;
    RefPtr<Sprite> flyingRef(flying);
    auto land = [board_, bomb, kept, flyingRef] {
        Sound::getInstance()->PlaySoundEffect("sfx/sound_create_bomb.mp3");
        Pet* pet = kept ? kept.get() : bomb.get();
        pet->busy = false;
        if (kept) {
            flyingRef->removeFromParent();
            if (kept->sprite) kept->sprite->setSpriteFrame(kept->petFrame());
        } else {
            // The flying sprite becomes the bomb's sprite on the clipped pet layer.
            flyingRef->removeFromParentAndCleanup(true);
            // Removal with clean-up stopped the scaling, so the size is set by hand. The captured
            // reference keeps the sprite alive between its two parents.
            flyingRef->setScale(1);
            flyingRef->setAnchorPoint(Vec2(0.5f, 0));
            const Vec2 position = board_->pointForCoord(pet->col, pet->row, Vec2(0.5f, 0));
            flyingRef->setPosition(position);
            pet->sprite = flyingRef;
            pet->targetPosition = position;
            board_->getPetLayer()->addChild(flyingRef.get());
        }
        // Cleared only if it is still this bomb, so one set during the flight is not lost.
        if (board_->turn().newBomb == bomb) board_->turn().newBomb = nullptr;
    };
    // It lands when the move ends; the last 0.1 s of scaling is cut short by the landing.
    flying->runAction(Sequence::create(
        DelayTime::create(std::max(0.0f, 0.7f - d)),
        Spawn::create(Sequence::create(ScaleTo::create(d / 4, 4), DelayTime::create(d / 4), ScaleTo::create(d / 2, 0.8f),
                                       ScaleTo::create(0.1f, 1)),
                      Sequence::create(MoveTo::create(d, target), CallFunc::create(land)))));
    // With a pet already in the cell the request is finished here, and the landing needs only the
    // captured references.
    if (kept) game.turn().newBomb = nullptr;
}

float BombEffects::convert(MainGame& game, const RefVector<Pet*>& pets, bool bonus) {
    Hud* hud = game.getHud();
    float start = bonus ? kBonusStart : kChainStart;
    float longest = 0;
    for (Pet* pet : pets) {
        // The caller has already put the wanted bomb id in the pet. It is held back here, and
        // `set` restores it when the animation reaches the pet.
        const int newId = pet->id;
        pet->id = PetId::kBombUnset;
        if (pet->sprite) pet->sprite->setSpriteFrame(pet->petFrame());

        Node* node = Profile::getInstance()->csbNodeForKey("convertPetToBomb");
        if (!node) node = Node::create();
        const float T = nodeLength(node);
        ParticleSystemQuad* tail = Profile::getInstance()->particleForKey("NewTail2");
        // A plain node replaces a missing tail, so the sequence that drives the callbacks has
        // something to run on.
        Node* particle = tail ? static_cast<Node*>(tail) : Node::create();
        const Vec2 centreWorld = game.getBoardNode()->convertToWorldSpace(game.pointForCoord(pet->col, pet->row, kCentre));
        const Vec2 centre = hud->convertToNodeSpace(centreWorld);
        Vec2 from = centre;
        if (bonus) {
            from = hud->convertToNodeSpace(hud->getMovePointInWorld());
            // Quiet until its turn: ten tails waiting on the move counter hid its number under a
            // white glow for the whole bonus.
            if (tail) tail->stopSystem();
        } else {
            // Outside the bonus the start is the pet's own centre, so the flight takes 0 s and the
            // hidden particle only carries the timing.
            particle->setVisible(false);
        }
        particle->setPosition(from);
        hud->addChild(particle, 100);
        // A tail 800 units away flies for 0.5 s.
        const float flight = from.distance(centre) / 1600.0f;
        const float B = start;
        start += kStagger;
        // The latest end counts, not the last pet's: an earlier tail with a longer flight can
        // finish after it.
        longest = std::max(longest, B + flight + T);

        RefPtr<Pet> keep(pet);
        // The node gets no parent until `arrive`, so this reference is what keeps it alive through
        // the delay and flight.
        RefPtr<Node> nodeRef(node);
        RefPtr<Node> particleRef(particle);
        auto arrive = [hud, keep, nodeRef, particleRef, centre] {
            if (!keep->busy && keep->fallDirection == 0) nodeRef->setPosition(centre);
            else nodeRef->setPosition(particleRef->getPosition());
            hud->addChild(nodeRef.get(), 100);
            particleRef->setVisible(false);
        };
        auto set = [keep, newId] {
            // The pet may have changed or lost its sprite on the way; then its id is left alone.
            if (keep->id != PetId::kBombUnset || !keep->sprite) return;
            keep->id = newId;
            keep->sprite->setSpriteFrame(keep->petFrame());
        };
        auto finish = [nodeRef, particleRef] {
            nodeRef->removeFromParent();
            particleRef->removeFromParent();
        };
        // With T = 0.9 s, the bomb picture appears 0.3 s after arrival and the nodes go 1.8 s
        // later, at 2.1 s. The returned time counts only 0.9 s after arrival, so the nodes can
        // outlast it.
        particle->runAction(Sequence::create(
            DelayTime::create(B), CallFunc::create([bonus, tail] {
                if (!bonus) return;
                Sound::getInstance()->PlaySoundEffect("sfx/sound_bonus.mp3");
                if (tail) tail->resetSystem();
            }),
            MoveTo::create(flight, centre), CallFunc::create(arrive), DelayTime::create(T / 3), CallFunc::create(set),
            DelayTime::create(2 * T), CallFunc::create(finish)));
    }
    if (bonus) {
        MainGame* board = &game;
        // With no pets `longest` is 0, so the next step is still scheduled, without a wait.
        runAfter(&game, longest, [board] { LevelEnd::animatePreWinGame(*board); });
    }
    return longest;
}
