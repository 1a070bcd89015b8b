#include "src/game/TurnResolver.h"

#include "engine/platform/UserDefault.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/MainGame.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"

void TurnResolver::resolveChain(MainGame& game, const eng::RefVector<Pet*>& chain) {
    // One turn's daily counters and saves cost one write.
    eng::UserDefault::FlushBatch batch;
    AlgorithmGame& rules = *game.getGame();
    game.chainId = chain.front()->id;
    game.animateConvertPet(rules.matchConvertPet(chain), false);
    game.animateRemoveMuds(rules.matchesRemoveMuds(chain));
    game.animateRemoveStumps(rules.matchesRemoveStumpsSurroundingPet(chain));
    game.animateRemoveChains(rules.matchesRemoveChainSurroundingPet(chain));
    game.animateRemoveBarrierHori(rules.matchesRemoveBarrierHort(chain));
    game.animateRemoveBarrierVert(rules.matchesRemoveBarrierVert(chain));
    game.getConnect()->clearChain();
    game.animateRemovePet(chain);
    game.getHud()->reduceMove(1);
    game.moveMade = true;
    game.getTutorialNode()->hide();
}

void TurnResolver::tapBomb(MainGame& game, Pet* bomb) {
    const int kind = bomb->haveBomb();
    if (kind >= 1 && kind <= 3) {
        eng::UserDefault::FlushBatch batch;
        blast(game, game.getGame()->matchesRemovePetByBomb(bomb));
        game.getHud()->reduceMove(1);
        game.moveMade = true;
    }
    game.getTutorialNode()->hide();
}

void TurnResolver::blast(MainGame& game, const eng::RefVector<Pet*>& victims) {
    blastObstacles(game, victims);
    game.animateRemovePetByBomb(victims);
}

void TurnResolver::blastObstacles(MainGame& game, const eng::RefVector<Pet*>& victims) {
    AlgorithmGame& rules = *game.getGame();
    game.animateRemoveMuds(rules.matchesRemoveMuds(victims));
    game.animateRemoveStumps(rules.matchesRemoveStumpsWithBomb(victims));
    game.animateRemoveChains(rules.matchesRemoveChainWithBomb(victims));
    game.animateRemoveBarrierHori(rules.matchesRemoveBarrierHort(victims));
    game.animateRemoveBarrierVert(rules.matchesRemoveBarrierVert(victims));
}
