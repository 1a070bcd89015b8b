/*
 * Decides what follows when the Hud reports a result: 1 leads through the banner to the bonus, 2
 * to an offer to go on. The bonus works in passes, each doing one thing: blast the bombs on the
 * board, turn moves into bombs, or open the win screen. The preWin flag holds back the board's own
 * end check while a pass is under way.
 */
#include "src/game/LevelEnd.h"

#include <algorithm>

#include "engine/platform/UserDefault.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/game/BoardBanners.h"
#include "src/game/BombEffects.h"
#include "src/game/HintShuffle.h"
#include "src/game/MainGame.h"
#include "src/game/PetRemoval.h"
#include "src/game/TurnResolver.h"
#include "src/progress/SaveLoadData.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerOutOfMove.h"
#include "src/session/LayerOutOfTime.h"
#include "src/session/LayerPause.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace {

void offerToGoOn(MainGame& game, bool timed) {
    const char* offer = timed ? ScreenNames::kOutOfTime : ScreenNames::kOutOfMove;
    // The end check runs again on later frames, so an offer or game over screen already showing
    // must stop a second one.
    if (anyOpen({offer, ScreenNames::kGameOver})) return;
    LayerPause::dismiss();
    Hud* hud = game.getHud();
    if (timed) hud->stopUpdateTime();
    LevelOffer* popup = timed ? static_cast<LevelOffer*>(LayerOutOfTime::create()) : LayerOutOfMove::create();
    if (popup) popup->open(hud, game.getLevel());
    hud->hideHud();
}

}  // namespace

void LevelEnd::checkEndGame(MainGame& game) {
    Hud* hud = game.getHud();
    const int result = hud->endGame();
    if (result == 1) {
        BoardBanners::targetComplete(game);
        // While the banner is up the bonus waits; it also waits for as long as the Hud has time
        // left.
        if (game.getChildByName(ScreenNames::kTargetComplete)) return;
        if (hud->counters().timeLeft <= 0) LevelEnd::animatePreWinGame(game);
    } else if (result == 2) {
        offerToGoOn(game, game.getLevel()->move < 1);
    }
}

void LevelEnd::animatePreWinGame(MainGame& game) {
    game.turn().preWin = true;
    HintShuffle::unHint(game);
    Hud* hud = game.getHud();
    UserDefault::FlushBatch batch;
    // Passes repeat, so the flag keeps this to one count a level: 27 moves left become 17 after a
    // pass, which would pass the test again.
    if (hud->counters().moveLeft >= kManyMovesLeft && !game.turn().remain15Counted) {
        game.turn().remain15Counted = true;
        SaveLoadData::saveTotalCompleteMissionRemain15MovesDaily(
            SaveLoadData::loadTotalCompleteMissionRemain15MovesDaily(0) + 1);
    }
    LayerPause::dismiss();
    Level& level = *game.getLevel();
    AlgorithmGame& rules = *game.getGame();
    const RefVector<Pet*> bombs = level.getBombs();
    if (!bombs.empty()) {
        RefVector<Pet*> victims;
        for (Pet* bomb : bombs) {
            for (Pet* pet : rules.matchesRemovePetByBomb(bomb)) {
                // Blasts can overlap; a pet hit by two bombs is listed once, so it is removed
                // once.
                if (!victims.contains(pet)) victims.pushBack(pet);
            }
        }
        PetRemoval::removeByBomb(game, victims);
        TurnResolver::blastObstacles(game, victims);
        // Lets MainGame::update go on to its end check once the board has settled, which starts
        // the next pass. The other branches leave the flag set.
        game.turn().preWin = false;
        return;
    }
    if (hud->counters().moveLeft > 0) {
        // With 13 moves left, one pass converts 10 and a later one the remaining 3.
        const int n = std::min(hud->counters().moveLeft, kBonusBatch);
        hud->reduceMove(n);
        BombEffects::convert(game, rules.matchesConvertPetNormalToBombs(n), true);
        return;
    }
    if (!isOpen(ScreenNames::kEndGame)) {
        LayerEndGame::open(hud, game.getLevel());
        hud->hideHud();
    }
}
