/*
 * Plays one player action out on the board by asking the AlgorithmGame rules what is affected and
 * handing each answer to the effect helpers. A chain and a tapped bomb take separate paths, but
 * both end in one move off the Hud, moveMade set and the tutorial hidden. The obstacle queries
 * take the chain or the victims as input, so in both paths they run before PetRemoval gets those
 * pets.
 */
#include "src/game/TurnResolver.h"

#include "engine/platform/UserDefault.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/BombEffects.h"
#include "src/game/MainGame.h"
#include "src/game/ObstacleEffects.h"
#include "src/game/PetRemoval.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"

void TurnResolver::resolveChain(MainGame& game, const eng::RefVector<Pet*>& chain) {
    // One turn's daily counters and saves cost one write.
    eng::UserDefault::FlushBatch batch;
    AlgorithmGame& rules = *game.getGame();
    // The chain must not be empty, because front() is read without a check.
    game.turn().chainId = chain.front()->id;
    BombEffects::convert(game, rules.matchConvertPet(chain), false);
    ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(chain));
    ObstacleEffects::removeStumps(game, rules.matchesRemoveStumpsSurroundingPet(chain));
    ObstacleEffects::removeChains(game, rules.matchesRemoveChainSurroundingPet(chain));
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierHort(chain), true);
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierVert(chain), false);
    game.getConnect()->clearChain();
    // The chain is read again here after clearChain(), so callers must pass a list that
    // clearChain() does not empty.
    PetRemoval::removeChain(game, chain);
    game.getHud()->reduceMove(1);
    game.turn().moveMade = true;
    game.getTutorialNode()->hide();
}

void TurnResolver::tapBomb(MainGame& game, Pet* bomb) {
    const int kind = bomb->haveBomb();
    // Another value, such as 0 or 4, costs no move and leaves the board alone; the tutorial is
    // hidden all the same.
    if (kind >= 1 && kind <= 3) {
        eng::UserDefault::FlushBatch batch;
        blast(game, game.getGame()->matchesRemovePetByBomb(bomb));
        game.getHud()->reduceMove(1);
        game.turn().moveMade = true;
    }
    game.getTutorialNode()->hide();
}

void TurnResolver::blast(MainGame& game, const eng::RefVector<Pet*>& victims) {
    blastObstacles(game, victims);
    PetRemoval::removeByBomb(game, victims);
}

void TurnResolver::blastObstacles(MainGame& game, const eng::RefVector<Pet*>& victims) {
    AlgorithmGame& rules = *game.getGame();
    ObstacleEffects::removeMuds(game, rules.matchesRemoveMuds(victims));
    // Stumps and chains have their own bomb queries, while muds and barriers use the same ones as
    // a released chain.
    ObstacleEffects::removeStumps(game, rules.matchesRemoveStumpsWithBomb(victims));
    ObstacleEffects::removeChains(game, rules.matchesRemoveChainWithBomb(victims));
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierHort(victims), true);
    ObstacleEffects::removeBarriers(game, rules.matchesRemoveBarrierVert(victims), false);
}
