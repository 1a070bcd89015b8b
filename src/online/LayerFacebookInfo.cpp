/*
 * Loads the popup from its layout, wires two buttons to hide() and shows it at once, unless
 * initPopup() fails.
 */
#include "src/online/LayerFacebookInfo.h"

#include "src/support/ScreenNames.h"

LayerFacebookInfo* LayerFacebookInfo::create() { return eng::createAutoreleased<LayerFacebookInfo>(); }

bool LayerFacebookInfo::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kFacebookInfo;
    if (!initPopup(def)) return false;
    connectButton("btnClose", [this] { hide(); });
    connectButton("btnYes", [this] { hide(); });
    show();
    return true;
}
