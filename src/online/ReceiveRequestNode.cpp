/*
 * Shows the rewards a player can collect from friends and pays them out. init() asks KivFacebook
 * for the waiting requests, and onAppRequests() turns the reply into two kinds of rows: coins for
 * invited friends and gifts of life. Coins are paid at once by collectInviteReward(). A gift goes
 * into pendingGifts_, where deleteNextGift() and giftDeleted() take turns until the queue is
 * empty, deleting one request at a time and granting the lives after its reply. deleting_ is true
 * while that chain runs.
 */
#include "src/online/ReceiveRequestNode.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/Flurry.h"
#include "src/online/RowList.h"
#include "src/online/AvatarSlot.h"
#include "src/online/GameServerRequest.h"
#include "src/online/InboxNode.h"
#include "src/online/KivFacebook.h"
#include "src/online/SocialRequests.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using eng::ui::Widget;
using SocialRequests::mapOf;
using SocialRequests::stringOf;
using SocialRequests::vectorOf;

namespace {
constexpr const char* kBuySound = "sfx/sound_buycomplete.mp3";
}

ReceiveRequestNode* ReceiveRequestNode::create() { return eng::createAutoreleased<ReceiveRequestNode>(); }

bool ReceiveRequestNode::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kReceiveRequest;
    if (!initPopup(def)) return false;
    rows_.bind(*this);
    if (eng::Node* none = find("lbNoMessage")) none->setVisible(false);
    connectButton("btnClose", [this] { hide(); });
    // The callback holds this reference, so the popup still exists when the reply comes, even if
    // it was closed meanwhile.
    eng::RefPtr<ReceiveRequestNode> self(this);
    KivFacebook::getInstance()->getAppRequest(this, [self](const eng::ValueMap& reply) { self->onAppRequests(reply); });
    show();
    return true;
}

void ReceiveRequestNode::onAppRequests(const eng::ValueMap& reply) {
    const eng::ValueMap& data = mapOf(reply, "data");
    eng::Node* none = find("lbNoMessage");
    if (data.empty()) {
        // Nothing waiting: say so rather than leave an empty list.
        if (none) none->setVisible(true);
        return;
    }
    const bool nothing = InboxNode::countFromReply(reply) < 1;

    GameServerRequest* requests = GameServerRequest::getInstance();
    KivFacebook* session = KivFacebook::getInstance();
    for (const std::string& id : session->getFriendIds()) {
        // Only a friend recorded as invited whose coins were not collected yet gets a row.
        if (!requests->getFriendInvitedById(id) || requests->isReceiveCoinFromFriendInvited(id)) continue;
        Widget* item = addRow(id, session->getFriendNameById(id), kInviteMessage);
        if (!item) continue;
        if (Widget* button = eng::ui::seekWidgetByName(item, "btnRecieve")) {
            button->addTouchEventListener([this, item, id](eng::Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) collectInviteReward(item, id);
            });
        }
    }
    std::set<std::string> listed;  // one gift a day per sender: a second one waits until tomorrow
    for (const eng::Value& request : vectorOf(data, "giftLive")) {
        if (request.getType() != eng::Value::Type::MAP) continue;
        const eng::ValueMap& map = request.asValueMap();
        const eng::ValueMap& from = mapOf(map, "from");
        // Two ids are needed later: the request's to delete it, the sender's for the daily limit.
        const Gift gift{stringOf(map, "id"), stringOf(from, "id")};
        // Skips entries whose own data names another kind, and senders whose gift was already
        // accepted.
        if (stringOf(map, "data") != "giftLive" || requests->isGiftLiveRecieveFromFriend(gift.fromId)) continue;
        // insert() reports false for a sender seen before, so gifts from A, A, B give one row for
        // A and one for B.
        if (!listed.insert(gift.fromId).second) continue;
        Widget* item = addRow(gift.fromId, stringOf(from, "name"), stringOf(map, "message"));
        if (!item) continue;
        if (Widget* button = eng::ui::seekWidgetByName(item, "btnRecieve")) {
            button->addTouchEventListener([this, item, gift](eng::Ref*, Widget::TouchEventType type) {
                if (type == Widget::TouchEventType::ENDED) acceptGift(item, gift);
            });
        }
    }
    // A count above 0 with no row to show (requests of another kind among the gifts) is empty too.
    if (none) none->setVisible(nothing || (rows_.list() && rows_.list()->getItems().empty()));
}

// Fills the parts both kinds of rows share. The caller adds the button's listener, and must expect
// null when no row could be made.
Widget* ReceiveRequestNode::addRow(const std::string& fromId, const std::string& name, const std::string& message) {
    Widget* item = rows_.add();
    if (!item) return nullptr;
    if (auto* label = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(item, "labelName"))) label->setString(name);
    if (auto* label = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(item, "labelMessage"))) label->setString(message);
    AvatarSlot::show(eng::ui::seekNodeByName(item, "avatar"), fromId, eng::Vec2(30, 30));
    if (Widget* button = eng::ui::seekWidgetByName(item, "btnRecieve")) button->setTouchEnabled(true);
    return item;
}

void ReceiveRequestNode::removeRow(Widget* item) {
    rows_.remove(item);
}

void ReceiveRequestNode::collectInviteReward(Widget* item, const std::string& friendId) {
    Flurry::logAction("ReceiveRequestNode", "press button receive coin");
    GameServerRequest* requests = GameServerRequest::getInstance();
    if (requests->isReceiveCoinFromFriendInvited(friendId)) {
        removeRow(item);  // collected meanwhile (another inbox): pay once
        return;
    }
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    removeRow(item);
    // Everything the reward changes is written first; the coins' save then pushes it all at once.
    requests->setFriendInvitedReceiveCoin(friendId);
    // Raises the stored total by one for this friend; the mark set just before keeps the same
    // friend from being counted again.
    requests->setTotalFriendInvited(requests->getNumberFriendInvited() + 1);
    SaveLoadData::addCoin(kInviteRewardCoins);
    lowerInboxCount();
}

void ReceiveRequestNode::acceptGift(Widget* item, const Gift& gift) {
    Flurry::logAction("ReceiveRequestNode", "press button receive life");
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    removeRow(item);
    // The row and the inbox count go at the press, before the request is deleted, so the gift
    // cannot be pressed twice while it waits.
    lowerInboxCount();
    pendingGifts_.push_back(gift);
    // A chain already running reaches the new gift by itself; starting another would send a second
    // deletion for the gift at the front.
    if (!deleting_) deleteNextGift();
}

void ReceiveRequestNode::deleteNextGift() {
    // The end of the chain: clearing the flag lets the next accepted gift start a new one.
    if (pendingGifts_.empty()) {
        deleting_ = false;
        return;
    }
    deleting_ = true;
    eng::RefPtr<ReceiveRequestNode> self(this);
    // The gift stays at the front of the queue until giftDeleted() removes it. The captured
    // reference keeps the popup alive through the whole chain, even after it is closed.
    KivFacebook::getInstance()->deleteRequest(pendingGifts_.front().requestId, "", [self](const eng::ValueMap&) {
        self->giftDeleted();
    });
}

void ReceiveRequestNode::giftDeleted() {
    if (pendingGifts_.empty()) return;
    // Copied, because pop_front() destroys the queued one.
    const Gift gift = pendingGifts_.front();
    pendingGifts_.pop_front();
    GameServerRequest* requests = GameServerRequest::getInstance();
    // Checked again because the sender's gift may have been accepted elsewhere since the row was
    // built.
    if (!requests->isGiftLiveRecieveFromFriend(gift.fromId)) {
        DailyEvents& daily = DailyEvents::getInstance();
        // Sets the lives to the bonus maximum rather than adding one: with a maximum of 7, 2 lives
        // become 7.
        daily.setCurrentLife(daily.getBonusLifeMax());
        requests->saveGiftLiveRecieveFromFriends(eng::ValueVector{eng::Value(gift.fromId)});
    } else {
        eng::log("ReceiveRequestNode: a gift from this friend was already accepted today");
    }
    // Has to run whether or not lives were granted; otherwise deleting_ would stay true and later
    // gifts would wait for ever.
    deleteNextGift();
}

void ReceiveRequestNode::lowerInboxCount() {
    // The popup may sit under some other parent; the cast then gives null and there is no count to
    // lower.
    if (auto* inbox = dynamic_cast<InboxNode*>(getParent())) inbox->changeLabelInbox(inbox->getInboxCount() - 1);
}
