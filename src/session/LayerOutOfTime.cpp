/*
 * Offers extra seconds through the shared offer flow, with the amount on sale read from the
 * "lbTime" label.
 */
#include "src/session/LayerOutOfTime.h"

#include "src/session/Hud.h"
#include "src/support/ScreenNames.h"

LayerOutOfTime* LayerOutOfTime::create() {
    return eng::createAutoreleased<LayerOutOfTime>();
}

bool LayerOutOfTime::init() {
    return initOffer("cos/mainUI/layer_gameplay_outof_time.csb", ScreenNames::kOutOfTime, "lbTime");
}

void LayerOutOfTime::grant(int amount) {
    // The seconds go in before startUpdateTime is called.
    hud_->plusTime(float(amount));
    hud_->startUpdateTime();
}
