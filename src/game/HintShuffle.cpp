#include "src/game/HintShuffle.h"

#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/BoardBanners.h"
#include "src/game/BoardDrawing.h"
#include "src/game/ItemUse.h"
#include "src/game/MainGame.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/BoardShuffle.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"

void HintShuffle::hint(MainGame& game, float) {
    if (!game.turn().hintPets.empty()) return;
    if (!game.getConnect()->getChain().empty()) return;
    TutorialNode* tutorial = game.getTutorialNode();
    if (tutorial->isVisible() || tutorial->hasStepsLeft()) return;
    if (game.getTutorialUseItem() && game.getTutorialUseItem()->isVisible()) return;
    game.turn().hintTimer -= kFrameSeconds;
    // 180 float steps of 1/60 leave a rounding crumb above 0; the hint is due on the 180th frame.
    if (game.turn().hintTimer > kDueTolerance) return;
    game.turn().hintTimer = TurnState::kHintSeconds;
    game.turn().hintPets = game.getConnect()->findHint();
    if (game.turn().hintPets.empty()) {
        game.shuffle(true);
        return;
    }
    for (Pet* pet : game.turn().hintPets) pet->animationHint();
}

void HintShuffle::unHint(MainGame& game) {
    for (Pet* pet : game.turn().hintPets) pet->animationUnHint();
    game.turn().hintPets.clear();
    game.turn().hintTimer = TurnState::kHintSeconds;
}

void HintShuffle::shuffle(MainGame& game, bool regenerate) {
    unHint(game);
    // The "refresh" item is used at once (no drop on a cell ends its tutorial): the shuffle it
    // asks for does. While the item tutorial shows, nothing else shuffles (the hint waits).
    TutorialUseItem* itemTutorial = game.getTutorialUseItem();
    if (regenerate && itemTutorial && itemTutorial->isVisible() && itemTutorial->getItemName() == "refresh") {
        itemTutorial->hide();
    }
    Level& level = *game.getLevel();
    const BoardShuffleResult result = BoardShuffle::shuffleUntilHint(level, *game.getConnect(), regenerate);
    BoardDrawing::addSpritePets(game, result.drawn);
    MainGame* board = &game;
    BoardBanners::shuffleNode(game, [board] {
        if (!board->getTutorialNode()->isVisible()) ItemUse::loadBooster(*board);
    });
    level.clearTileNullFirst();
}
