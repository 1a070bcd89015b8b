/*
 * Builds the gameplay layer, puts it in a new scene, prepares the level and hands over the chosen
 * boosters. The order matters: the layer needs its scene before newGame places the Hud there, and
 * newGame resets the turn state, so boosters are added after it. They must also be in place before
 * start, whose opening shuffle leads to loadBooster.
 */
#include "src/game/GamePlayScene.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "src/board/Level.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/support/ScreenNames.h"

using namespace eng;

namespace GamePlayScene {

bool open(const LevelStart& start) {
    RefPtr<Level> level = Level::create(start.level);
    if (!level) {
        logError("level %d could not be opened", start.level);
        return false;
    }
    return open(level, start);  // the board holds its own reference
}

bool open(Level* level, const LevelStart& start) {
    if (!level) return false;
    LayerGamePlay* layer = LayerGamePlay::create();
    if (!layer) return false;
    layer->replaceScene();
    layer->newGame(level, start.withBriefing);
    MainGame* game = layer->getMainGame();
    for (int id : start.boosters) {
        StoreItem* found = nullptr;
        for (StoreItem* item : ItemConfig::getInstance()->getItems()) {
            if (item && item->id == id) found = item;
        }
        if (found) game->turn().boosters.push_back(found);
        else logWarning("level %d: booster %d is not in the catalogue; left out", level->levelNumber, id);
    }
    // With a briefing on screen, play begins when its play button starts the board.
    Node* scene = layer->getParent();
    // The briefing is found by name in the layer's scene; if none opened, nothing else would start
    // the board.
    if (!(scene && scene->getChildByName(ScreenNames::kMissionInfo))) game->start();
    return true;
}

}  // namespace GamePlayScene
