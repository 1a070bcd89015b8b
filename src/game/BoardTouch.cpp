/*
 * Turns touches on the board into chains of pets. began decides whether the touch is taken and may
 * select the first pet, moved adds the pets the finger reaches and shows the bomb indicator, and
 * ended either drops the chain or passes it to TurnResolver. The chain itself is kept by the
 * game's connect object between these calls. Each step checks for blocking screens again, because
 * one can open while the finger is down.
 */
#include "src/game/BoardTouch.h"

#include <algorithm>

#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Touch.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/HintShuffle.h"
#include "src/game/ItemUse.h"
#include "src/game/MainGame.h"
#include "src/game/TurnResolver.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/Kit.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {

// A released chain shorter than this is dropped without a turn.
constexpr size_t kMinChain = 3;
// From this length on, the bomb indicator shows on the last pet of the chain.
constexpr size_t kBombChain = 7;

// The cell under the touch, or (-1, -1) off the largest board.
Vec2 cellOf(MainGame& game, Touch* touch) {
    return game.convertPointToCoord(game.getBoardNode()->convertToNodeSpace(touch->getLocation()), true);
}

void dropChain(MainGame& game) {
    game.getConnect()->unSelectPet();
    game.getConnect()->removeLine();
}

}  // namespace

bool BoardTouch::reachesPet(Vec2 point, const Rect& spriteBox) {
    const Rect box = Kit::rectInset(spriteBox, 10, 10);
    // A sprite box 20 or less wide or high has nothing left after the inset, so it cannot be
    // reached.
    if (box.size.width <= 0 || box.size.height <= 0) return false;
    // The touch is a circle of radius 1: the nearest point of the box lies within 1 of it.
    const float nearestX = std::clamp(point.x, box.getMinX(), box.getMaxX());
    // Clamping gives the nearest point of the box, or the point itself when it is inside. For a
    // box from x 10 to 70, a touch level with it at x 9.5 is 0.5 away and counts; one at x 8 is 2
    // away and does not.
    const float nearestY = std::clamp(point.y, box.getMinY(), box.getMaxY());
    const float dx = point.x - nearestX, dy = point.y - nearestY;
    return dx * dx + dy * dy <= 1.0f;
}

bool BoardTouch::began(MainGame& game, Touch* touch) {
    if (!game.getLevel() || anyOpen(ScreenNames::kBlockPlayInput)) return false;
    if (game.getTutorialUseItem() && game.getTutorialUseItem()->isVisible()) return false;
    TutorialNode* tutorial = game.getTutorialNode();
    // A touch closes a box without cells; when it lands on a pet it also starts a chain, so the
    // player's first drag is not lost. It never sets off a bomb it happens to land on.
    bool closedBox = false;
    if (tutorial->isVisible() && tutorial->currentStepSize() == 0) {
        tutorial->hide();
        ItemUse::loadBooster(game);
        closedBox = true;
    }
    const Vec2 cell = cellOf(game, touch);
    // Leaving here keeps the hint: a touch off the grid does not clear it.
    if (cell.x < 0) return false;
    HintShuffle::unHint(game);
    Level& level = *game.getLevel();
    const int col = int(cell.x), row = int(cell.y);
    Tile1* tile = level.tileAt(col, row);
    // A drag from here starts a chain at the first pet it reaches.
    if (!tile || !tile->isSelectPet()) return true;
    Pet* pet = level.petAt(col, row);
    // Refuses pets that are busy or falling, pets the tutorial does not allow as its first, and
    // mission pets.
    if (!pet || pet->busy || pet->fallDirection != 0 || !tutorial->checkPetInTut(pet, 0) || pet->isPetMission()) {
        return false;
    }
    const int bomb = pet->haveBomb();
    if (bomb == 0) {
        game.getConnect()->matchesConnectPet(pet, true);
        return true;
    }
    if (closedBox) return false;
    // The bomb acts at once, so the touch is refused and does not go on to build a chain.
    TurnResolver::tapBomb(game, pet);
    return false;
}

void BoardTouch::moved(MainGame& game, Touch* touch) {
    HintShuffle::unHint(game);
    if (!game.getLevel() || anyOpen(ScreenNames::kBlockPlayInput)) return;
    Hud* hud = game.getHud();
    // Time can run out during a drag. The chain is then dropped instead of growing further.
    if (hud->endGame() != 0 && hud->counters().timeLeft <= 0) {
        dropChain(game);
        return;
    }
    const Vec2 cell = cellOf(game, touch);
    if (cell.x < 0) return;
    Level& level = *game.getLevel();
    const int col = int(cell.x), row = int(cell.y);
    Tile1* tile = level.tileAt(col, row);
    Pet* pet = level.petAt(col, row);
    if (tile && tile->isSelectPet() && pet && !pet->isPetMission() && pet->sprite) {
        const Vec2 point = game.getPetLayer()->convertToNodeSpace(touch->getLocation());
        // Being in the pet's cell is not enough: the finger must reach the shrunk sprite box, so a
        // diagonal drag that clips a cell's corner does not pick up that pet.
        if (reachesPet(point, pet->sprite->getBoundingBox())) {
            game.getConnect()->matchesConnectPet(pet, true);
            game.getConnect()->addLine(game.getBackLayer());
        }
    }
    if (game.getGame()->canCreateBomb()) {
        const RefVector<Pet*>& chain = game.getConnect()->getChain();
        Sprite* indicator = game.getBombIndicator();
        if (chain.size() < kBombChain) {
            indicator->setVisible(false);
        } else {
            const Pet* last = chain.back();
            const Vec2 centre = game.pointForCoord(last->col, last->row, Vec2(0.5f, 0.5f));
            // The cell's centre is in board space but the indicator is placed in the controller's
            // space, so the point goes through world space.
            indicator->setPosition(game.convertToNodeSpace(game.getBoardNode()->convertToWorldSpace(centre)));
            indicator->setVisible(true);
        }
    }
}

void BoardTouch::ended(MainGame& game, Touch*) {
    HintShuffle::unHint(game);
    if (!game.getLevel()) return;
    if (anyOpen(ScreenNames::kBlockPlayInput)) {
        dropChain(game);
        return;
    }
    game.getBombIndicator()->setVisible(false);
    AlgorithmConnectPet& connect = *game.getConnect();
    // The line goes whatever happens to the chain; only the selection depends on the checks below.
    connect.removeLine();
    if (connect.getChain().size() < kMinChain) {
        connect.unSelectPet();
        return;
    }
    TutorialNode* tutorial = game.getTutorialNode();
    // A box without cells (one fading out after the touch that closed it) takes any chain.
    if (tutorial->isVisible() && tutorial->currentStepSize() > 0 && connect.getChain().size() != tutorial->currentStepSize()) {
        // A tutorial step takes only its exact length: with 4 cells shown, a chain of 3 or 5 is
        // unselected and the step stays.
        connect.unSelectPet();
        return;
    }
    // A copy with its own references, so the list passed on stays whole if the connect object's
    // chain is cleared while the turn is resolved.
    const RefVector<Pet*> chain = connect.getChain();
    TurnResolver::resolveChain(game, chain);
}
