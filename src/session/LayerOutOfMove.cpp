/*
 * Offers extra moves through the shared offer flow, with the amount on sale read from the "lbMove"
 * label.
 */
#include "src/session/LayerOutOfMove.h"

#include "src/session/Hud.h"
#include "src/support/ScreenNames.h"

LayerOutOfMove* LayerOutOfMove::create() {
    return eng::createAutoreleased<LayerOutOfMove>();
}

bool LayerOutOfMove::init() {
    return initOffer("cos/mainUI/layer_gameplay_outof_move.csb", ScreenNames::kOutOfMove, "lbMove");
}

// Uses hud_ unchecked, because granted calls it only with a Hud.
void LayerOutOfMove::grant(int amount) { hud_->plusMove(amount); }
