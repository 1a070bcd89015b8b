/*
 * Asks whether to leave the level and spends a life on yes. The pause popup is attached as the
 * node's user object, and btnYesAction reads it back once the closing frames are over to choose
 * between replay and the map. No only logs the click and closes.
 */
#include "src/session/LayerQuitLevel.h"

#include "engine/ui/Widget.h"
#include "src/online/Flurry.h"
#include "src/progress/DailyEvents.h"
#include "src/session/LayerPause.h"
#include "src/support/Navigation.h"
#include "src/support/ScreenNames.h"

using namespace eng;

LayerQuitLevel* LayerQuitLevel::create(const std::string& tag, LayerPause* pause) {
    return eng::createAutoreleased<LayerQuitLevel>(tag, pause);
}

bool LayerQuitLevel::init(const std::string& tag, LayerPause* pause) {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kQuitLevel;
    def.bodyZ = 10;
    if (!initPopup(def)) return false;
    tag_ = tag;
    setUserObject(pause);
    connectButton("btnYes", [this] { btnYes(); });
    connectButton("btnNo", [this] { btnNo(); });
    return true;
}

LayerQuitLevel* LayerQuitLevel::open(const std::string& tag, LayerPause* pause) {
    LayerQuitLevel* popup = create(tag, pause);
    if (!popup || !popup->addToCurrentScene()) return nullptr;
    popup->show();
    return popup;
}

void LayerQuitLevel::btnYes() {
    // Without this check a second click during the closing frames would spend another life.
    if (isClosing()) return;
    DailyEvents& daily = DailyEvents::getInstance();
    daily.setCurrentLife(daily.getCurrentLife() - 1);
    hideThen(kCloseSeconds, [this] { btnYesAction(); });
}

void LayerQuitLevel::btnYesAction() {
    // The cast gives null when no pause popup was attached, and a replay request then ends on the
    // map like any other tag.
    auto* pause = dynamic_cast<LayerPause*>(getUserObject());
    if (tag_ == kReplay && pause) {
        pause->replayAction();
        return;
    }
    Navigation::get().openLevelMap();
}

void LayerQuitLevel::btnNo() {
    if (isClosing()) return;
    Flurry::logEvent("LayerQuitLevel", {{"Action", Value("press button no")}});
    hide();
}
