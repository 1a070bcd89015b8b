#include "src/game/LayerGamePlay.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/game/MainGame.h"
#include "src/economy/StoreItem.h"
#include "src/session/Hud.h"
#include "src/session/LayerPause.h"
#include "src/session/MissionInfo.h"
#include "src/support/Popup.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"
#include "src/support/VisibleRect.h"

using namespace eng;

LayerGamePlay* LayerGamePlay::create() { return eng::createAutoreleased<LayerGamePlay>(); }

bool LayerGamePlay::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    if (Sprite* background = Sprite::create("res2/bg_1.png")) {
        background->setPosition(VisibleRect::center());
        addChild(background, 0);
    }
    mainGame_ = MainGame::create();
    addChild(mainGame_, 1);
    return true;
}

void LayerGamePlay::replaceScene() {
    Scene* scene = Scene::create();
    scene->addChild(this, 1);
    Director::getInstance()->replaceScene(scene);
}

void LayerGamePlay::newGame(Level* level, bool showBriefing) {
    Hud* hud = Hud::create();
    if (Scene* scene = dynamic_cast<Scene*>(getParent())) {
        scene->addChild(hud, 5, ScreenNames::kHud);
    } else {
        // Called before replaceScene: the Hud still needs an owner that lives as long as the board.
        logError("LayerGamePlay::newGame before replaceScene: the Hud goes on the layer");
        addChild(hud, 5, ScreenNames::kHud);
    }
    mainGame_->newGame(hud, level);
    hud->setBoard(mainGame_);
    if (showBriefing && openBriefing(hud, level)) return;
    hud->showHud();
}

bool LayerGamePlay::openBriefing(Hud* hud, Level* level) {
    MissionInfo* briefing = MissionInfo::createWithLevel(level);
    if (!briefing) return false;
    briefing->setHud(hud);
    MainGame* game = mainGame_;
    briefing->setStartLevel([game](const std::vector<StoreItem*>& boosters) {
        game->turn().boosters = boosters;
        game->start();
    });
    // Into this layer's scene: when a level is opened from another (a retry) the running scene
    // is still the old one, and a briefing there went with it.
    return briefing->open(getParent());
}

void LayerGamePlay::onKeyReleased(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode == EventKeyboard::KeyCode::KEY_BACK) backKey();
}

void LayerGamePlay::backKey() {
    for (const ScreenNames::BackKeyStep& step : ScreenNames::kBackKeyOrder) {
        Node* popup = openScreen(step.name);
        if (!popup) continue;
        if (step.action == ScreenNames::BackKeyAction::Hide) {
            // Each popup's own hide: the pause resumes, an offer is declined, a store closes.
            if (auto* shown = dynamic_cast<Popup*>(popup)) shown->hide();
            else popup->removeFromParent();
        } else {
            Navigation::get().openLevelMap();
        }
        return;
    }
    Hud* hud = mainGame_->getHud();
    if (!hud) return;
    if (hud->endGame() != 0 && hud->counters().timeLeft <= 0) return;
    hud->hideHud();
    if (LayerPause* pause = LayerPause::create(hud, mainGame_->getLevel(), mainGame_->isMoveMade())) pause->open();
}
