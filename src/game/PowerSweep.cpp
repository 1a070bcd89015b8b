#include "src/game/PowerSweep.h"

#include <algorithm>
#include <string>
#include <vector>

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
    ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(pets));
    game.turn().fallingStarted = true;

    Sound::getInstance()->PlaySoundEffect("sfx/sound_eat_all.mp3");
    PetRemoval::flashOverlay(game, 0.4f);
    const Size board = game.getBoardSize();
    const Vec2 topCentre = hud->convertToNodeSpace(
        game.getBoardNode()->convertToWorldSpace(Vec2(float(int(board.width) / 2), board.height - 90)));
    if (Node* sweep = Profile::getInstance()->csbNodeForKey("eatPetById")) {
        sweep->setPosition(topCentre);
        hud->addChild(sweep, 10);
        sweep->runAction(Sequence::create(DelayTime::create(2.0f), RemoveSelf::create()));
    }

    float longestFlight = 0;
    int step = 0;
    for (Pet* pet : pets) {
        if (!pet->sprite || pet->busy || pet->fallDirection != 0) continue;
        step += 10;
        hud->plusScore(step);
        pet->animationSelected();
        const Vec2 petHud = PetRemoval::hudPoint(game, pet->sprite.get());
        const Vec2 petCentre = hud->convertToNodeSpace(game.getBoardNode()->convertToWorldSpace(
            game.pointForCoord(pet->col, pet->row, Vec2(0.5f, 0.5f))));
        const float flight = topCentre.distance(petCentre) / 800.0f;
        const float D = flight + 0.7f;
        longestFlight = std::max(longestFlight, hud->eatPet(pet->id, petHud, D, 1));

        MotionStreak* trail = MotionStreak::create(0.5f, 0.2f, 20, pet->getColor(), "res2/point_white.png");
        if (trail) {
            trail->setPosition(topCentre);
            hud->addChild(trail, 11);
            // x before y, each drawn into its own value (argument order is the compiler's).
            const float wildX = Kit::randomFloat(-250, 250);
            const float wildY = Kit::randomFloat(-250, 250);
            const Vec2 wild = topCentre + Vec2(wildX, wildY);
            const float boardX = Kit::randomFloat(0, board.width);
            const float boardY = Kit::randomFloat(0, board.height);
            const Vec2 onBoard =
                hud->convertToNodeSpace(game.getBoardNode()->convertToWorldSpace(Vec2(boardX, boardY)));
            std::vector<Vec2> points{topCentre, wild, onBoard, petCentre};
            trail->runAction(Sequence::create(DelayTime::create(0.7f), CardinalSplineTo::create(flight, points, 0.005f),
                                              DelayTime::create(1.0f), RemoveSelf::create()));
        }

        const int id = pet->id;
        const Color3B colour = pet->getColor();
        Sprite* sprite = PetRemoval::takeOff(game, pet);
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
    PetRemoval::refreshHudAfter(game, longestFlight);
    return true;
}
