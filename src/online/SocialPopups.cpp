/*
 * Fills the PopupOpeners table with one function per screen name, so a caller needs just the name
 * and a PopupRequest. The popups go through openOnce, which picks the holder node and creates the
 * popup unless the holder already has a child of that name. The ask popup also needs its data
 * checked before opening and handed over afterwards, while the inbox bar skips openOnce and goes
 * straight to the opener.
 */
#include "src/online/SocialPopups.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/AskLiveNode.h"
#include "src/online/InboxNode.h"
#include "src/online/InviteNode.h"
#include "src/online/LayerFacebookInfo.h"
#include "src/online/MoreGameNode.h"
#include "src/online/ReceiveRequestNode.h"
#include "src/online/SendLiveNode.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"

namespace {

// Opens a popup once: onto the request's opener, or into the running scene.
template <typename T>
void openOnce(const char* name, const PopupRequest& request) {
    eng::Node* holder = request.opener;
    if (!holder) holder = eng::Director::getInstance()->getRunningScene();
    if (!holder) {
        eng::logWarning("popup \"%s\": no scene to open in", name);
        return;
    }
    // Works only while the popup's node carries this same name; just the holder's direct children
    // are searched, so one open under another holder does not count.
    if (holder->getChildByName(name)) return;
    T* popup = T::create();
    if (!popup) return;
    if (request.opener) {
        popup->addToOpener(request.opener);
    } else {
        popup->addToCurrentScene();
    }
}

}  // namespace

void registerSocialPopups() {
    PopupOpeners::set(ScreenNames::kSendLive, [](const PopupRequest& r) { openOnce<SendLiveNode>(ScreenNames::kSendLive, r); });
    PopupOpeners::set(ScreenNames::kInvite, [](const PopupRequest& r) { openOnce<InviteNode>(ScreenNames::kInvite, r); });
    PopupOpeners::set(ScreenNames::kReceiveRequest,
                      [](const PopupRequest& r) { openOnce<ReceiveRequestNode>(ScreenNames::kReceiveRequest, r); });
    PopupOpeners::set(ScreenNames::kFacebookInfo,
                      [](const PopupRequest& r) { openOnce<LayerFacebookInfo>(ScreenNames::kFacebookInfo, r); });
    PopupOpeners::set(ScreenNames::kMoreGame, [](const PopupRequest& r) { openOnce<MoreGameNode>(ScreenNames::kMoreGame, r); });
    // The ask popup shows the asks of a get-requests reply: extra["requests"] holds them.
    PopupOpeners::set(ScreenNames::kAskLive, [](const PopupRequest& r) {
        auto it = r.extra.find("requests");
        // The type is tested before asValueVector reads the value, and an empty vector counts as
        // no asks.
        if (it == r.extra.end() || it->second.getType() != eng::Value::Type::VECTOR || it->second.asValueVector().empty()) {
            eng::log("ask popup: no asks, nothing opens");
            return;
        }
        openOnce<AskLiveNode>(ScreenNames::kAskLive, r);
        // openOnce returns nothing, so the popup, new or already open, is looked up again under
        // the same choice of holder.
        eng::Node* holder = r.opener ? r.opener : eng::Director::getInstance()->getRunningScene();
        if (auto* popup = holder ? dynamic_cast<AskLiveNode*>(holder->getChildByName(ScreenNames::kAskLive)) : nullptr) {
            // A popup that already shows asks keeps them, and the new list is dropped.
            if (popup->getAsks().empty()) popup->initWithData(it->second.asValueVector());
        }
    });
    PopupOpeners::set(ScreenNames::kInboxBar, [](const PopupRequest& r) {
        if (!r.opener) {
            eng::logWarning("inbox bar: no node to add it to");
            return;
        }
        InboxNode::addTo(r.opener);
    });
}
