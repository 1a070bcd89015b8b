/*
 * Runs the pause popup from its opening frames to one of its exits. Continue goes through hide,
 * which brings the Hud back, while replay and menu go through leave, which opens another screen
 * instead. When leaving would cost a life, those two open the quit confirmation first and do
 * nothing more themselves; the confirmation later calls replayAction or opens the map. The
 * isClosing checks keep a second exit from starting while one is under way.
 */
#include "src/session/LayerPause.h"

#include <cmath>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "src/board/Level.h"
#include "src/online/KivAdsManager.h"
#include "src/progress/DailyEvents.h"
#include "src/session/Hud.h"
#include "src/session/LayerQuitLevel.h"
#include "src/support/Kit.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {

void disable(Popup& popup, const char* name) {
    if (auto* button = dynamic_cast<ui::Widget*>(popup.find(name))) button->setEnabled(false);
}

// The screens whose banner sits below the board: tall phones and the common tablets.
bool bannerFits() {
    const float ratio = Kit::getRatio();
    // The ratios are rounded, so they are compared with a tolerance: 1280 by 720 is 1.7778, which
    // is 0.0008 from 1.777 and matches, while a 4:3 screen at 1.333 matches none.
    for (float shown : {1.777f, 1.6f, 1.666f}) {
        if (std::fabs(ratio - shown) < 0.001f) return true;
    }
    return false;
}

}  // namespace

LayerPause* LayerPause::create(Hud* hud, Level* level, bool moveMade) {
    return eng::createAutoreleased<LayerPause>(hud, level, moveMade);
}

bool LayerPause::init(Hud* hud, Level* level, bool moveMade) {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kPause;
    def.openEnd = 35;
    def.closeStart = 35;
    def.closeEnd = 70;
    def.closeSeconds = 0.6f;
    if (!initPopup(def)) return false;
    hud_ = hud;
    level_ = level;
    moveMade_ = moveMade;
    connectButton("continueBtn", [this] { continueBtn(); });
    connectButton("replayBtn", [this] { replayBtn(); });
    connectButton("menuBtn", [this] { menuBtn(); });
    connectButton("soundBtn", [this] { soundBtn(); });
    connectButton("musicBtn", [this] { musicBtn(); });
    showSwitches();
    KivAdsManager::getInstance()->showBanner();
    return true;
}

void LayerPause::dismiss() {
    // Both popups are found by name, as this is static. They are removed directly instead of
    // through hide, so the callback that shows the Hud does not run.
    if (Node* confirm = openScreen(ScreenNames::kQuitLevel)) confirm->removeFromParent();
    if (Node* pause = openScreen(ScreenNames::kPause)) pause->removeFromParent();
}

bool LayerPause::open() {
    if (!addToCurrentScene()) return false;
    show();
    return true;
}

void LayerPause::showSwitches() {
    Sound* sound = Sound::getInstance();
    // The crosses mark what is switched off, so each is visible when its sound or music is not on.
    if (Node* cross = find("iconCross")) cross->setVisible(!sound->isSoundOn());
    if (Node* cross = find("cross")) cross->setVisible(!sound->isMusicOn());
}

bool LayerPause::leavingCostsLife() const {
    // Timed levels never asked: only a move level with a move made does.
    const bool moveLevel = level_ && level_->move > 0;
    // With 20 moves and one made this is true unless lives are unlimited. With no level, or a move
    // limit of 0, it is false whatever was played.
    return moveLevel && moveMade_ && DailyEvents::getInstance().getBonusLifeMax() < DailyEvents::kUnlimitedLivesMax;
}

void LayerPause::continueBtn() {
    if (isClosing()) return;
    // This is not final: hide shows the banner again where bannerFits holds.
    KivAdsManager::getInstance()->hideBanner();
    disable(*this, "continueBtn");
    hide();
}

void LayerPause::hide() {
    if (isClosing()) return;
    // The back key closes the quit confirmation first; the pause stays.
    if (auto* confirm = dynamic_cast<Popup*>(openScreen(ScreenNames::kQuitLevel))) {
        confirm->hide();
        return;
    }
    if (Node* more = getChildByName("moreInters")) more->runAction(FadeOut::create(0.1f));
    KivAdsManager* ads = KivAdsManager::getInstance();
    if (bannerFits()) ads->showBanner();
    else ads->hideBanner();
    // Copied so that the callback holds the Hud pointer itself and does not read the popup after
    // closing.
    Hud* hud = hud_;
    hideThen(getDef().closeSeconds, [hud] {
        if (hud) hud->showHud();
    });
}

void LayerPause::leave(float seconds, std::function<void()> next) {
    if (isClosing()) return;
    hideThen(seconds, std::move(next));
}

void LayerPause::replayBtn() {
    // While the confirmation is open these buttons do nothing, so a second one cannot be stacked
    // on top.
    if (isClosing() || isOpen(ScreenNames::kQuitLevel)) return;
    if (leavingCostsLife()) {
        LayerQuitLevel::open(LayerQuitLevel::kReplay, this);
        return;
    }
    disable(*this, "replayBtn");
    // The number is taken now and captured by value; without a level it falls back to 1.
    const int n = level_ ? level_->levelNumber : 1;
    leave(0.7f, [n] { Navigation::get().openLevel(LevelStart{n, true, {}}); });
}

void LayerPause::menuBtn() {
    if (isClosing() || isOpen(ScreenNames::kQuitLevel)) return;
    if (leavingCostsLife()) {
        LayerQuitLevel::open("", this);
        return;
    }
    disable(*this, "menuBtn");
    leave(0.4f, [] { Navigation::get().openLevelMap(); });
}

void LayerPause::replayAction() {
    // Reached from the confirmation after the life was spent, so it must not ask leavingCostsLife
    // again as replayBtn does.
    Director::getInstance()->resume();
    const int n = level_ ? level_->levelNumber : 1;
    leave(0.4f, [n] { Navigation::get().openLevel(LevelStart{n, true, {}}); });
}

void LayerPause::soundBtn() {
    Sound::getInstance()->SoundOnOff();
    showSwitches();
}

void LayerPause::musicBtn() {
    Sound* sound = Sound::getInstance();
    sound->MusicOnOff();
    sound->setMusicVolume(0.5f);
    sound->PlayMusicF("sfx/background.mp3", true);
    showSwitches();
}
