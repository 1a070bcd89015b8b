/*
 * Shows itself from init and turns a press of the send button into one gift request, whose reply
 * supplies the recipients saved through GameServerRequest. The flag sending_ spans the two steps,
 * so a press made before the reply is logged and dropped.
 */
#include "src/online/SendLiveNode.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "src/online/Flurry.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivFacebook.h"
#include "src/online/SocialRequests.h"
#include "src/support/ScreenNames.h"

SendLiveNode* SendLiveNode::create() { return eng::createAutoreleased<SendLiveNode>(); }

bool SendLiveNode::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kSendLive;
    def.clickSound = false;
    if (!initPopup(def)) return false;
    connectButton("btnSendLive", [this] {
        Flurry::logAction("SendLiveNode", "press button senve live");
        send();
    });
    connectButton("btnClose", [this] {
        Flurry::logAction("SendLiveNode", "press button close");
        hide();
    });
    Flurry::logAction("SendLiveNode", "show");
    show();
    return true;
}

void SendLiveNode::send() {
    if (sending_) {
        eng::log("SendLiveNode: lives are being sent; the press waits for the answer");
        return;
    }
    // Set before the call: if the reply came inside sendRequest, setting it afterwards would leave
    // it true for good.
    sending_ = true;
    // The callback keeps a reference, so the node still exists when the reply comes after the
    // popup was closed.
    eng::RefPtr<SendLiveNode> self(this);
    KivFacebook::getInstance()->sendRequest(SocialRequests::giftLive(), [self](const eng::ValueMap& reply) {
        self->sending_ = false;
        Flurry::logEvent("SendLiveNode", {{"sendLiveSuccess", 1}});
        GameServerRequest::getInstance()->saveGiftLiveSentFriends(SocialRequests::recipientsOf(reply));
    });
}
