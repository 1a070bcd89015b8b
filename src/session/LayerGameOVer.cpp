/*
 * Builds the lose popup in two stages: init spends a life, wires the two leave buttons and asks
 * for an interstitial, and setup fills in the scores, so it must run after the Hud and level are
 * set. open keeps that order and attaches the popup to the scene before the count-up starts. The
 * buttons stay off until the count-up ends.
 */
#include "src/session/LayerGameOVer.h"

#include <algorithm>
#include <climits>

#include "src/board/Level.h"
#include "src/online/Flurry.h"
#include "src/online/KivAdsManager.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

LayerGameOVer* LayerGameOVer::create() {
    return eng::createAutoreleased<LayerGameOVer>();
}

bool LayerGameOVer::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kGameOver;
    if (!initPopup(def)) return false;
    DailyEvents& daily = DailyEvents::getInstance();
    daily.setCurrentLife(daily.getCurrentLife() - 1);
    connectLeave("Button_2", [this] {
        // Read at the click, because the level is not set yet when init connects the button. The
        // inner callback gets its own copy of the number.
        const int n = levelNumber();
        Flurry::logEvent("LayerEndGame", {{"Action", Value("ppress button replay level " + std::to_string(n))}});
        leave([n] { Navigation::get().openLevel(LevelStart{n, true, {}}); });
    });
    connectLeave("Button_1", [this] { leave([] { Navigation::get().openLevelMap(); }); });
    enableButtons(false);
    KivAdsManager::getInstance()->showInterstitial();
    return true;
}

LayerGameOVer* LayerGameOVer::open(Hud* hud, Level* level) {
    LayerGameOVer* popup = create();
    if (!popup) return nullptr;
    popup->setHud(hud);
    popup->setLevel(level);
    if (!popup->addToCurrentScene()) return nullptr;
    Sound* sound = Sound::getInstance();
    sound->StopMusic();
    sound->PlaySoundEffect("sfx/failed.mp3");
    popup->setup();
    popup->show();
    return popup;
}

void LayerGameOVer::setup() {
    // Without a Hud the score counts as 0, and a negative score is shown as 0.
    const int score = hud_ ? std::max(0, hud_->counters().score) : 0;
    setText("Text_4", "0");
    setText("Text_5", std::to_string(SaveLoadData::loadBestScore(levelNumber(), 0)));
    countUp(score, "Text_4");
    if (hud_ && hud_->counters().starCount == 3) {
        const int count = SaveLoadData::loadTotalPlayWith3StarDaily(0);
        // A counter at INT_MAX stays there, since adding one would overflow.
        SaveLoadData::saveTotalPlayWith3StarDaily(count == INT_MAX ? count : count + 1);
    }
    addFriendScores();
}
