/*
 * Builds the settings popup on the shared popup base and turns its buttons into calls on the
 * sound, score, rating and navigation services. The buttons are wired by their layout names and
 * the crosses are set before the popup is shown. The popup keeps no copy of the switches: a
 * handler changes Sound first, then the crosses are redrawn from it. Leaving for the menu waits
 * for the popup's closing callback instead of changing the scene at once.
 */
#include "src/shell/LayerSetting.h"

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivGameServices.h"
#include "src/online/KivUtils.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

LayerSetting* LayerSetting::create() { return createAutoreleased<LayerSetting>(); }

bool LayerSetting::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kSetting;
    if (!initPopup(def)) return false;
    getBody()->setName(ScreenNames::kSetting);  // the layout child carries the class name too
    connectButton("btnClose", [this] { closeCallback(); });
    connectButton("btnMainMenu", [this] { mainMenuCallback(); });
    connectButton("btnLeaderBoard", [this] { leaderBoardCallback(); });
    connectButton("btnRate", [this] { rateCallback(); });
    connectButton("btnMusic", [this] { musicCallback(); });
    connectButton("btnSound", [this] { soundCallback(); });
    showSwitches();
    show();
    return true;
}

// A visible cross means the switch is off. Both buttons hold a child named icon_cross, so each
// search starts from its own button; a node absent from the layout is skipped.
void LayerSetting::showSwitches() {
    if (Node* sound = find("btnSound")) {
        if (Node* cross = ui::seekNodeByName(sound, "icon_cross")) cross->setVisible(!Sound::getInstance()->isSoundOn());
    }
    if (Node* music = find("btnMusic")) {
        if (Node* cross = ui::seekNodeByName(music, "icon_cross")) cross->setVisible(!Sound::getInstance()->isMusicOn());
    }
}

void LayerSetting::closeCallback() { hide(); }

void LayerSetting::mainMenuCallback() {
    // A second tap during the closing would start the frames again and set the callback twice.
    if (isClosing()) return;
    // Played from the logged-in layout's timeline when logged in (the same nodes, its own frames).
    if (KivFacebook::getInstance()->isLoggedIn()) {
        if (ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(kLoggedInLayout)) {
            // Stopped first so that two timelines do not drive the same nodes at once.
            if (getTimeline()) getBody()->stopAction(getTimeline());
            getBody()->runAction(timeline);
            timeline->gotoFrameAndPlay(30, 60, false);
        }
    }
    // The menu replaces the scene once the popup has gone (the closing frames, then 0.5 s).
    setOnClosed([] { Navigation::get().openMenu(); });
    // Comes after setOnClosed, so the callback is in place before the closing starts.
    hide();
}

void LayerSetting::leaderBoardCallback() {
    // The total is submitted before the board opens, so the request to show it follows the newest
    // score.
    KivGameServices::submitScore(KivGameServices::kHighScoreBoard, SaveLoadData::getTotalScore());
    KivGameServices::showLeaderBoardIntent(KivGameServices::kHighScoreBoard);
}

void LayerSetting::rateCallback() { KivUtils::getInstance()->rateGame(); }

void LayerSetting::musicCallback() {
    Sound* sound = Sound::getInstance();
    // The switch is flipped first, so the volume and the play request below are made under the new
    // state.
    sound->MusicOnOff();
    sound->setMusicVolume(0.5f);
    sound->PlayMusicF(kMusic, true);
    showSwitches();
}

void LayerSetting::soundCallback() {
    Sound::getInstance()->SoundOnOff();
    showSwitches();
}
