/*
 * Shows the stored invitation count and the state of the ads switch, and sends invitations from
 * its button. The reply goes to the analytics log and its recipients to GameServerRequest, which
 * keeps them for the lasting and the daily record.
 */
#include "src/online/InviteNode.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "src/online/Flurry.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/SocialRequests.h"
#include "src/support/ScreenNames.h"

InviteNode* InviteNode::create() { return eng::createAutoreleased<InviteNode>(); }

bool InviteNode::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kInvite;
    def.clickSound = false;
    // The texts and buttons below belong to the layout named in def, so init stops here if the
    // popup could not be set up.
    if (!initPopup(def)) return false;
    setText("lbFriendInvited", std::to_string(GameServerRequest::getInstance()->getNumberFriendInvited()));
    if (eng::Node* removed = find("lbAdsRemoved")) removed->setVisible(KivAdsManager::getInstance()->isRemoveAds());
    connectButton("btnInvite", [this] {
        Flurry::logAction("InviteNode", "press button invite");
        invite();
    });
    connectButton("btnClose", [this] {
        Flurry::logAction("InviteNode", "press button close");
        hide();
    });
    Flurry::logAction("InviteNode", "show");
    show();
    return true;
}

void InviteNode::invite() {
    if (inviting_) {
        eng::log("InviteNode: an invitation is under way; the press waits for its answer");
        return;
    }
    inviting_ = true;
    // The player may close the popup before the reply arrives; this reference keeps the object
    // alive, so the flag can be cleared and the recipients are still saved.
    eng::RefPtr<InviteNode> self(this);
    KivFacebook::getInstance()->sendRequest(SocialRequests::invite(true), [self](const eng::ValueMap& reply) {
        self->inviting_ = false;
        Flurry::logEvent("InviteNode", {{"sendInviteSuccess", SocialRequests::stringOf(reply, "data")}});
        GameServerRequest::getInstance()->saveFriendInvited(SocialRequests::recipientsOf(reply));
    });
}
