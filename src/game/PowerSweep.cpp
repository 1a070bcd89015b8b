/*
 * Runs the power move: it checks the drawn power bar, resets it and removes the pets the rules
 * match to the turn's chainId. A swept pet gets a light trail from a point near the board's top,
 * and its sprite waits in the effect layer until the trail arrives, then swells, shows its score
 * and leaves the grid. The flight times tie the parts together, since they set the pops and the
 * length of the colour wash. Unlike the chain and bomb removals, fire builds its own action
 * sequence and uses only the shared pieces of PetRemoval.
 */
#include "src/game/PowerSweep.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/BoardBanners.h"
#include "src/game/HintShuffle.h"
#include "src/game/MainGame.h"
#include "src/game/ObstacleEffects.h"
#include "src/game/PetRemoval.h"
#include "src/game/RunAfter.h"
#include "src/progress/SaveLoadData.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"
#include "src/support/Sound.h"

using namespace eng;

bool PowerSweep::ready(const MainGame& game) {
    const Level* level = game.getLevel();
    const Hud* hud = game.getHud();
    return level && hud && level->power > 0 && hud->counters().powerShown >= level->power;
}

bool PowerSweep::fire(MainGame& game) {
    if (!ready(game)) return false;
    {
        UserDefault::FlushBatch batch;
        SaveLoadData::addCollectPowerDaily(1);
    }
    HintShuffle::unHint(game);
    Hud* hud = game.getHud();
    hud->resetPower();
    hud->updatePowerUI();
    AlgorithmGame& rules = *game.getGame();
    const RefVector<Pet*> pets = rules.matchesRemovePetWithId(game.turn().chainId);
    // Muds are matched from the whole list, before the loop skips any pet.
    ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(pets));
    game.turn().fallingStarted = true;

    Sound::getInstance()->PlaySoundEffect("sfx/sound_eat_all.mp3");
    const Size board = game.getBoardSize();
    // Trails and the colour wash live in the board's clipped sweep layer (board space), so they
    // stay on the board instead of crossing the bars; the banner stands in the Hud.
    const Vec2 topCentre(float(int(board.width) / 2), board.height - 90);
    if (Node* sweep = Profile::getInstance()->csbNodeForKey("eatPetById")) {
        sweep->setPosition(hud->convertToNodeSpace(game.getBoardNode()->convertToWorldSpace(topCentre)));
        hud->addChild(sweep, 10);
        sweep->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create()));
    }
    Node* layer = game.getSweepLayer();

    float longestFlight = 0;
    float lastPop = 0;
    int step = 0;
    for (Pet* pet : pets) {
        // Pets already busy or still falling are passed over, so they neither score nor get a
        // trail.
        if (!pet->sprite || pet->busy || pet->fallDirection != 0) continue;
        step += 10;
        hud->plusScore(step);
        pet->animationSelected();
        const Vec2 petHud = PetRemoval::hudPoint(game, pet->sprite.get());
        const Vec2 petCentre = game.pointForCoord(pet->col, pet->row, Vec2(0.5f, 0.5f));
        // The time comes from the straight distance at 800 board units a second: a pet 400 units
        // away gives 0.5, so D is 1.2 s. The curved trail covers its longer path in the same time.
        const float flight = topCentre.distance(petCentre) / 800.0f;
        // The 0.7 s matches the trail's own start delay below, so the trail reaches the pet just
        // as the sprite begins to swell; change both together.
        const float D = flight + 0.7f;
        lastPop = std::max(lastPop, D);
        longestFlight = std::max(longestFlight, hud->eatPet(pet->id, petHud, D, 1));

        MotionStreak* trail = MotionStreak::create(0.5f, 0.2f, kTrailWidth, pet->getColor(), "res2/point_white.png");
        if (trail) {
            trail->setPosition(topCentre);
            layer->addChild(trail, 1);
            // x before y, each drawn into its own value (argument order is the compiler's).
            const float wildX = Kit::randomFloat(-250, 250);
            const float wildY = Kit::randomFloat(-250, 250);
            const Vec2 wild = topCentre + Vec2(wildX, wildY);
            const float boardX = Kit::randomFloat(0, board.width);
            const float boardY = Kit::randomFloat(0, board.height);
            std::vector<Vec2> points{topCentre, wild, Vec2(boardX, boardY), petCentre};
            // After arriving the trail stays for 1.0 s, longer than its 0.5 s streak fade, so the
            // tail can die out before the node goes.
            trail->runAction(Sequence::create(DelayTime::create(0.7f), CardinalSplineTo::create(flight, points, 0.005f),
                                              DelayTime::create(1.0f), RemoveSelf::create()));
        }

        const int id = pet->id;
        const Color3B colour = pet->getColor();
        Sprite* sprite = PetRemoval::takeOff(game, pet);
        // Held by the callback, which runs D + 0.1 s from now and makes the grid give up its own
        // reference.
        RefPtr<Pet> keep(pet);
        RefPtr<Level> level(game.getLevel());
        MainGame* boardGame = &game;
        sprite->runAction(Sequence::create(
            DelayTime::create(D), ScaleTo::create(0.1f, 1.2f), CallFunc::create([boardGame, sprite, keep, level, id, step, colour] {
                Sound::getInstance()->PlaySoundEffect("sfx/sound_break.mp3");
                PetRemoval::addEffect(sprite, "eatPet" + std::to_string(id));
                BoardBanners::score(*boardGame, step, sprite->getPosition() - Vec2(0, 20), colour);
                PetRemoval::leaveGrid(*level, keep.get());
            }),
            FadeOut::create(0), DelayTime::create(PetRemoval::kSpriteLinger), RemoveSelf::create()));
    }
    washBoard(game, pets, lastPop);
    PetRemoval::refreshHudAfter(game, longestFlight);
    return true;
}

void PowerSweep::washBoard(MainGame& game, const RefVector<Pet*>& pets, float until) {
    if (pets.empty()) return;
    // The swept colour over the board, rising and falling smoothly (the black flash over the
    // whole screen read as the board flickering dark and bright).
    const Size board = game.getBoardSize();
    LayerColor* wash = LayerColor::create(Color4B(pets.front()->getColor(), 255), board.width, board.height);
    // Starts clear, since the colour is created with alpha 255 and would show at full strength
    // before the first fade step.
    wash->setOpacity(0);
    game.getSweepLayer()->addChild(wash, 0, kTagWash);
    const float rise = 0.25f;
    // The rise is part of the time until the last pop: with until at 1.2 the wash rises for 0.25
    // s, holds for 0.95 s and is gone at 1.7 s. The max keeps the hold from going negative when
    // every pet was skipped and until is 0.
    wash->runAction(Sequence::create(FadeTo::create(rise, kWashOpacity), DelayTime::create(std::max(0.0f, until - rise)),
                                     FadeTo::create(0.5f, 0), RemoveSelf::create()));
}
