// GameServer's outcome popups: success (with its spinner), failure, network problem and the
// first-login bonus, each added once under its name to the node given.
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInterval.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/GameServer.h"
#include "src/online/GameServerPopup.h"

namespace {

// The name doubles as the guard against duplicates: a second call while the popup is on the node
// returns null, as do a null node and a failed creation. A non-null result is therefore always a
// new popup.
GameServerPopup* addPopup(eng::Node* node, const char* layout, const char* name, int z, GameServerPopup::Finish finish) {
    if (!node || node->getChildByName(name)) return nullptr;
    GameServerPopup* popup = GameServerPopup::create(layout, finish);
    if (!popup) return nullptr;
    node->addChild(popup, z, name);
    return popup;
}

void removePopup(GameServerPopup* popup) { popup->removeFromParent(); }

}  // namespace

void GameServer::addFirstLoginToLayer(eng::Node* node) {
    addPopup(node, "cos/gameserverUI/fb_first_login.csb", "fbFirstLogin", 10, [](GameServerPopup* popup) {
        // Paid on dismissal, before the popup goes; saveLoginBonus itself refuses a second
        // payment.
        GameServer::getInstance()->saveLoginBonus();
        popup->removeFromParent();
    });
}

void GameServer::addFbFailedToLayer(eng::Node* node) {
    if (!node) return;
    // A failure takes the place of a success popup still showing. This call needs the null check
    // above, as addPopup makes its own too late.
    node->removeChildByName("fbSuccess");
    addPopup(node, "cos/gameserverUI/fb_failed.csb", "fbFailed", 10, removePopup);
}

void GameServer::addFbSuccessToLayer(eng::Node* node) {
    GameServerPopup* popup = addPopup(node, "cos/gameserverUI/fb_successed.csb", "fbSuccess", 10, removePopup);
    // Stopping here keeps a popup already showing from getting a second rotation on its spinner.
    if (!popup) return;
    if (eng::Node* spinner = eng::ui::seekNodeByName(popup->getBody(), "imageLoading")) {
        spinner->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
    }
}

void GameServer::addNetWorkProblemToLayer(eng::Node* node) {
    addPopup(node, "cos/gameserverUI/server_internet_prolem.csb", "fbProblem", 0, removePopup);
}

void GameServer::runActionFbSuccessInLayer(eng::Node* node) {
    if (!node) return;
    // The cast gives null for a missing child or another type, so nothing is replayed then.
    if (auto* popup = dynamic_cast<GameServerPopup*>(node->getChildByName("fbSuccess"))) popup->replayOpening();
}
