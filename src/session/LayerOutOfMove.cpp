#include "src/session/LayerOutOfMove.h"

#include "src/session/Hud.h"
#include "src/support/ScreenNames.h"

LayerOutOfMove* LayerOutOfMove::create() {
    auto* popup = new LayerOutOfMove();
    if (popup->init()) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool LayerOutOfMove::init() {
    return initOffer("cos/mainUI/layer_gameplay_outof_move.csb", ScreenNames::kOutOfMove, "lbMove");
}

void LayerOutOfMove::grant(int amount) { hud_->plusMove(amount); }
