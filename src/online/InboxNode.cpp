/*
 * Builds the social bar from its layout, connects its buttons and keeps the inbox count and the
 * gift button current. While it is set up it asks the social session for the app requests; the
 * reply reaches onAppRequests later, which sets the count and may open the ask popup. The gift's
 * visibility is worked out again on a timer, because the promotion data can arrive at any time.
 * Before opening one of its own popups the bar looks for a child of that name, so a repeated press
 * does not stack a second one.
 */
#include "src/online/InboxNode.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/AskLiveNode.h"
#include "src/online/Flurry.h"
#include "src/online/GameServerRequest.h"
#include "src/online/InviteNode.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/KivFacebook.h"
#include "src/online/MoreGameNode.h"
#include "src/online/ReceiveRequestNode.h"
#include "src/online/SendLiveNode.h"
#include "src/online/SocialRequests.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using SocialRequests::vectorOf;

InboxNode* InboxNode::create() { return eng::createAutoreleased<InboxNode>(); }

// A bar already under the parent is returned as it is, so calling this again does not add another
// or repeat the request for app requests.
InboxNode* InboxNode::addTo(eng::Node* parent) {
    if (!parent) return nullptr;
    if (auto* existing = dynamic_cast<InboxNode*>(parent->getChildByName(ScreenNames::kInboxBar))) return existing;
    InboxNode* bar = create();
    if (bar) parent->addChild(bar, 1, ScreenNames::kInboxBar);
    return bar;
}

bool InboxNode::init() {
    if (!Node::init()) return false;
    setName(ScreenNames::kInboxBar);
    layout_ = eng::ui::LayoutReader::createNode(kLayout);
    if (!layout_) {
        eng::logError("InboxNode: layout %s missing", kLayout);
        return false;
    }
    layout_->setPosition(VisibleRect::leftBottom());
    addChild(layout_, 1, "InboxNode");
    // Must come before the connect calls: connect takes the inbox button from this member and
    // finds the others by name.
    if (eng::Node* main = layout_->getChildByName("mainNode")) btnInbox_ = eng::ui::seekWidgetByName(main, "btnInbox");
    changeLabelInbox(0);
    connect("btnInbox", &InboxNode::openInbox);
    connect("btnSendLive", &InboxNode::openSendLive);
    connect("btnInvite", &InboxNode::invite);
    // The null action marks the settings button, whose press is handled inside connect's listener.
    connect("btnSetting", nullptr);
    connect("btnGift", &InboxNode::openMoreGame);
    refreshGift();
    schedule([this](float) { refreshGift(); }, kGiftCheckSeconds, "refreshGift");

    GameServerRequest::getInstance()->checkAndRemoveAds();
    // The reply can come after the bar has left the scene; the reference captured by the callback
    // keeps the bar alive until then.
    eng::RefPtr<InboxNode> self(this);
    KivFacebook::getInstance()->getAppRequest(this, [self](const eng::ValueMap& reply) { self->onAppRequests(reply); });
    return true;
}

void InboxNode::connect(const std::string& name, void (InboxNode::*action)()) {
    eng::ui::Widget* button = name == "btnInbox" ? btnInbox_ : eng::ui::seekWidgetByName(layout_, name);
    if (!button) {
        eng::logError("InboxNode: layout has no button \"%s\"", name.c_str());
        return;
    }
    button->setTouchEnabled(true);
    // The name and action are captured by value because the listener runs long after connect has
    // returned. Acting only on ENDED gives one action for a completed press, not another for its
    // beginning.
    button->addTouchEventListener([this, action, name](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        if (action) {
            (this->*action)();
        } else {
            Flurry::logAction("InboxNode", "press button setting");
            PopupOpeners::open(ScreenNames::kSetting);
        }
    });
}

// With 3 gift requests, 2 invited friends still to be rewarded and 1 gift already accepted today,
// the result is 3 + 2 - 1 = 4.
int InboxNode::countFromReply(const eng::ValueMap& reply) {
    const eng::ValueVector& gifts = vectorOf(SocialRequests::mapOf(reply, "data"), "giftLive");
    int requestsCount = 0;  // entries that are no request (not a map) count for nothing
    for (const eng::Value& gift : gifts) requestsCount += gift.getType() == eng::Value::Type::MAP ? 1 : 0;
    GameServerRequest* requests = GameServerRequest::getInstance();
    return requestsCount + requests->getNumberFriendInvitedNotReceiveCoin() - requests->getTotalFriendReceiveLife(gifts);
}

void InboxNode::onAppRequests(const eng::ValueMap& reply) {
    changeLabelInbox(countFromReply(reply));
    const eng::ValueVector& asks = vectorOf(SocialRequests::mapOf(reply, "data"), "askLive");
    if (asks.empty() || getChildByName(ScreenNames::kAskLive)) return;
    if (AskLiveNode* popup = AskLiveNode::create()) {
        popup->addToOpener(this);
        // The popup is filled after it has been attached, and only then is it known whether any
        // entry was usable, so an empty one is taken off again here.
        popup->initWithData(asks);
        if (popup->getAsks().empty()) popup->removeFromParent();  // none of them was a request
    }
}

// The count is kept even when the layout has no inbox button, so getInboxCount still answers
// correctly.
void InboxNode::changeLabelInbox(int n) {
    count_ = n < 0 ? 0 : n;
    if (!btnInbox_) return;
    eng::Node* circle = btnInbox_->getChildByName("circle_red");
    eng::Node* label = btnInbox_->getChildByName("lbInboxTotal");
    const bool shown = count_ >= 1;
    if (circle) circle->setVisible(shown);
    if (label) label->setVisible(shown);
    if (auto* text = dynamic_cast<eng::ui::Text*>(label)) text->setString(std::to_string(count_));
}

void InboxNode::openInbox() {
    Flurry::logAction("InboxNode", "press button mail (inbox)");
    if (getChildByName(ScreenNames::kReceiveRequest)) return;
    if (ReceiveRequestNode* popup = ReceiveRequestNode::create()) popup->addToOpener(this);
}

void InboxNode::openSendLive() {
    Flurry::logAction("InboxNode", "press button send live");
    if (getChildByName(ScreenNames::kSendLive)) return;
    if (SendLiveNode* popup = SendLiveNode::create()) popup->addToOpener(this);
}

void InboxNode::refreshGift() {
    eng::Node* gift = layout_->getChildByName("giftNode");
    if (!gift) return;
    // Live while the promotion's data has arrived and one of its apps is not installed yet.
    KivAppsLinked* apps = KivAppsLinked::getInstance();
    gift->setVisible(apps->isLoadedComplete() && apps->getTotalAppLink() > 0 && !MoreGameNode::isOutOfGame());
}

// The visibility set by refreshGift also decides whether a press counts: while the gift is hidden,
// nothing opens and no sound plays.
void InboxNode::openMoreGame() {
    eng::Node* gift = layout_->getChildByName("giftNode");
    if (!gift || !gift->isVisible()) return;
    Sound::getInstance()->PlaySoundEffect("sfx/button_click.mp3");
    PopupOpeners::open(ScreenNames::kMoreGame);
}

// If the promotion data switched the invitation popup on, the popup sends the invitation.
// Otherwise the bar sends a plain one itself, and inviting_ holds back further presses until the
// reply clears it. The click sounds in each case, even for a press that is held back.
void InboxNode::invite() {
    if (KivAppsLinked::getInstance()->isInviteFriendPopupOn()) {
        if (!getChildByName(ScreenNames::kInvite)) {
            if (InviteNode* popup = InviteNode::create()) popup->addToOpener(this);
        }
    } else if (inviting_) {
        eng::log("InboxNode: an invitation is under way; the press waits for its answer");
    } else {
        inviting_ = true;
        eng::RefPtr<InboxNode> self(this);
        KivFacebook::getInstance()->sendRequest(SocialRequests::invite(false), [self](const eng::ValueMap& reply) {
            self->inviting_ = false;
            GameServerRequest::getInstance()->saveFriendInvited(SocialRequests::recipientsOf(reply));
        });
    }
    Sound::getInstance()->PlaySoundEffect("sfx/button_click.mp3");
}
