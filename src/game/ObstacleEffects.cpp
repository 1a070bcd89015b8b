/*
 * Plays the breaking of obstacles that the rules have already picked, given as lists of tiles.
 * Muds, stumps and chains are taken out of their tile during the call, and the detached sprite
 * then runs its own fading action and removes itself. Barriers differ: the tile is touched only in
 * a callback on the board node, delayed by up to 0.2 s. The Hud is told the number of muds and
 * stumps, while chains and barriers are not reported here.
 */
#include "src/game/ObstacleEffects.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/board/Tile1.h"
#include "src/game/MainGame.h"
#include "src/game/PetRemoval.h"
#include "src/session/Hud.h"
#include "src/support/Kit.h"

using namespace eng;

namespace {

// Moves a sprite into the effect layer keeping its place in board space.
void moveToEffectLayer(MainGame& game, Sprite* sprite) {
    const Vec2 position = sprite->getPosition();
    // Leaving the parent drops that parent's reference, so this one keeps the sprite alive until
    // the effect layer takes its own.
    RefPtr<Sprite> keep(sprite);
    if (sprite->getParent()) sprite->removeFromParentAndCleanup(true);
    sprite->setPosition(position);
    game.getEffectLayer()->addChild(sprite, 2);
}

}  // namespace

void ObstacleEffects::removeMuds(MainGame& game, const RefVector<Tile1*>& tiles) {
    if (tiles.empty()) return;
    game.getHud()->eatMud(int(tiles.size()));
    for (Tile1* tile : tiles) {
        RefPtr<Sprite> sprite = tile->mud.clear();
        if (sprite && sprite->getParent()) sprite->runAction(Sequence::create(FadeOut::create(1.5f), RemoveSelf::create()));
    }
}

void ObstacleEffects::removeStumps(MainGame& game, const RefVector<Tile1*>& tiles) {
    if (tiles.empty()) return;
    game.getHud()->eatStump(int(tiles.size()));
    for (Tile1* tile : tiles) {
        RefPtr<Sprite> sprite = tile->stumps.clear();
        if (!sprite || !sprite->getParent()) continue;
        moveToEffectLayer(game, sprite.get());
        PetRemoval::addEffect(sprite.get(), "eatStumps");
        // The sprite is invisible after 0.5 s but stays 1.0 s more, as the parent of the effect
        // node added above.
        sprite->runAction(Sequence::create(ScaleTo::create(0.2f, 1.1f), DelayTime::create(0.2f), FadeOut::create(0.1f),
                                           DelayTime::create(1.0f), RemoveSelf::create()));
    }
}

void ObstacleEffects::removeChains(MainGame& game, const RefVector<Tile1*>& tiles) {
    for (Tile1* tile : tiles) {
        RefPtr<Sprite> sprite = tile->removeOneChain();
        if (!sprite || !sprite->getParent()) continue;
        moveToEffectLayer(game, sprite.get());
        sprite->runAction(Sequence::create(DelayTime::create(Kit::randomFloat(0, 0.2f)), FadeOut::create(0.1f),
                                           RemoveSelf::create()));
    }
}

void ObstacleEffects::removeBarriers(MainGame& game, const RefVector<Tile1*>& tiles, bool horizontal) {
    for (Tile1* tile : tiles) {
        // The tile is held until the callback runs, and strength is read then, not now: 0 removes
        // the barrier, 2 draws the frame for 2.
        RefPtr<Tile1> keep(tile);
        game.runAction(Sequence::create(DelayTime::create(Kit::randomFloat(0, 0.2f)), CallFunc::create([keep, horizontal] {
            TileObstacle& barrier = horizontal ? keep->barrierHori : keep->barrierVert;
            if (!barrier) return;
            if (barrier.strength < 1) {
                RefPtr<Sprite> sprite = barrier.clear();
                if (sprite) sprite->removeFromParent();
            } else if (barrier.sprite) {
                barrier.sprite->setSpriteFrame(Tile1::barrierFrame(barrier.strength));
            }
        })));
    }
}
