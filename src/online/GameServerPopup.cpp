/*
 * Fits the login popups to the shared Popup timeline: init sets the frames and opens at once, the
 * button hides, and closed passes the popup to its finish.
 */
#include "src/online/GameServerPopup.h"

#include "engine/base/Ref.h"

GameServerPopup* GameServerPopup::create(const std::string& layout, const Finish& finish) {
    return eng::createAutoreleased<GameServerPopup>(layout, finish);
}

bool GameServerPopup::init(const std::string& layout, const Finish& finish) {
    Def def;
    def.layout = layout;
    def.openStart = 0;
    def.openEnd = kOpenEnd;
    def.closeStart = kOpenEnd;
    def.closeEnd = kCloseEnd;
    def.bodyZ = 0;
    def.closeSeconds = kFinishSeconds;
    if (!initPopup(def)) return false;
    finish_ = finish;
    show();
    connectButton("okBtn", [this] { hide(); });
    return true;
}

void GameServerPopup::closed() {
    // With an empty finish, nothing is done here.
    if (finish_) finish_(this);
}
