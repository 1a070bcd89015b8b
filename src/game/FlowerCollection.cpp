/*
 * Takes a ready flower off the board, counts it in the Hud and flies its sprite to the centre,
 * where it bursts and fades. The flower leaves the grid 0.2 s into the flight sequence, or at once
 * when it has no sprite to animate.
 */
#include "src/game/FlowerCollection.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/HintShuffle.h"
#include "src/game/MainGame.h"
#include "src/game/PetRemoval.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"

using namespace eng;

void FlowerCollection::collect(MainGame& game) {
    Pet* flower = game.getGame()->matchesEatItemMission();
    if (!flower || flower->busy || flower->fallDirection != 0) return;
    game.getHud()->eatFlower(1);
    PetRemoval::flashOverlay(game, 1.0f);
    Sprite* sprite = PetRemoval::takeOff(game, flower);
    HintShuffle::unHint(game);
    if (!sprite) {
        PetRemoval::leaveGrid(*game.getLevel(), flower);
        return;
    }
    sprite->setLocalZOrder(10);
    const Size board = game.getBoardSize();
    const Vec2 centre(float(int(board.width) / 2), float(int(board.height) / 2));
    // The flight runs at 900 units a second whatever the distance: 450 units take 0.5 s.
    const float flight = sprite->getPosition().distance(centre) / 900.0f;
    // The sequence calls back after this function has returned, so its lambda holds references to
    // the pet and the level.
    RefPtr<Pet> keep(flower);
    RefPtr<Level> level(game.getLevel());
    sprite->runAction(Sequence::create(
        DelayTime::create(0.2f), CallFunc::create([keep, level] { PetRemoval::leaveGrid(*level, keep.get()); }),
        MoveTo::create(flight, centre), DelayTime::create(0.2f), ScaleTo::create(0.1f, 2),
        CallFunc::create([sprite] { PetRemoval::addEffect(sprite, "eatItemMission"); }), FadeOut::create(0.5f),
        DelayTime::create(1.0f), RemoveSelf::create()));
}
