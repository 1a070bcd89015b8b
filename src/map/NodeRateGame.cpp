/*
 * Builds the rating prompt from its layout, wires its two buttons and shows it after a short
 * delay.
 */
#include "src/map/NodeRateGame.h"

#include "engine/ui/ActionTimeline.h"
#include "src/online/KivUtils.h"
#include "src/support/ScreenNames.h"

NodeRateGame* NodeRateGame::create() { return eng::createAutoreleased<NodeRateGame>(); }

bool NodeRateGame::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kRateGame;
    def.bodyZ = 1;
    if (!initPopup(def)) return false;
    getBody()->setName(ScreenNames::kRateGame);
    connectButton("btnYes", [] { KivUtils::getInstance()->rateGame(); });
    connectButton("btnClose", [this] { hide(); });
    // The first frame of the opening holds until the prompt starts to open.
    if (getTimeline()) getTimeline()->gotoFrameAndPause(0);
    // show() comes 0.2 s later rather than here, so create() returns a prompt that has not opened
    // yet.
    scheduleOnce([this](float) { show(); }, kOpenAfter, "open");
    return true;
}
