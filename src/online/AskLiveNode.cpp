/*
 * Lists incoming requests for a life as tappable rows and answers the checked ones in one go.
 * init() builds the popup and its buttons, and initWithData() then fills the rows. The check state
 * lives only in the visibility of each row's "cb_checked" node, which taps and setChecked() change
 * and send() reads through isChecked().
 */
#include "src/online/AskLiveNode.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ActionInterval.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/Flurry.h"
#include "src/online/RowList.h"
#include "src/online/AvatarSlot.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivFacebook.h"
#include "src/online/SocialRequests.h"
#include "src/support/ScreenNames.h"

using eng::ui::Widget;

AskLiveNode* AskLiveNode::create() { return eng::createAutoreleased<AskLiveNode>(); }

bool AskLiveNode::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kAskLive;
    if (!initPopup(def)) return false;
    rows_.bind(*this);
    btnCheckAll_ = connectButton("btnCheckAll", [this] {
        Flurry::logAction("AskLiveNode", "press button check all");
        checkAll();
    });
    connectButton("btnSend", [this] {
        Flurry::logAction("AskLiveNode", "press button send");
        send();
    });
    connectButton("btnClose", [this] {
        Flurry::logAction("AskLiveNode", "press button close");
        hide();
    });
    // A tap changes only its own row, so the mark on the check-all button is worked out again
    // every 0.2 s.
    schedule([this](float) { refreshCheckAll(); }, kCheckAllSeconds, "refreshCheckAll");
    Flurry::logAction("AskLiveNode", "show");
    show();
    return true;
}

void AskLiveNode::initWithData(const eng::ValueVector& requests) {
    for (const eng::Value& request : requests) {
        // The limit counts rows added, so entries that are not maps are skipped without using up a
        // place.
        if (asks_.size() >= kMaxItems) break;
        if (request.getType() != eng::Value::Type::MAP) continue;
        const eng::ValueMap& map = request.asValueMap();
        const eng::ValueMap& from = SocialRequests::mapOf(map, "from");
        addRow(Ask{SocialRequests::stringOf(map, "id"), SocialRequests::stringOf(from, "id"), SocialRequests::stringOf(from, "name")});
    }
    refreshCheckAll();
}

void AskLiveNode::addRow(const Ask& ask) {
    Widget* item = rows_.add();
    // Without a list item nothing is stored, so each entry of asks_ has a widget to search.
    if (!item) return;
    if (auto* name = dynamic_cast<eng::ui::Text*>(eng::ui::seekNodeByName(item, "lbName"))) name->setString(ask.fromName);
    if (eng::Node* check = eng::ui::seekNodeByName(item, "cb_checked")) check->setVisible(false);
    AvatarSlot::show(eng::ui::seekNodeByName(item, "avatar"), ask.fromId, eng::Vec2(30, 30));
    if (Widget* bg = eng::ui::seekWidgetByName(item, "bg")) {
        bg->setTouchEnabled(true);
        // Only ENDED toggles the check; a cancelled touch just restores the size and leaves the
        // row's state alone. Stopping the running actions first keeps the shrink and the grow from
        // pulling at the scale together.
        bg->addTouchEventListener([item](eng::Ref*, Widget::TouchEventType type) {
            switch (type) {
            case Widget::TouchEventType::BEGAN:
                item->stopAllActions();
                item->runAction(eng::ScaleTo::create(0.1f, 0.95f)); break;
            case Widget::TouchEventType::ENDED:
                item->stopAllActions();
                item->runAction(eng::ScaleTo::create(0.1f, 1.0f));
                if (eng::Node* check = eng::ui::seekNodeByName(item, "cb_checked")) check->setVisible(!check->isVisible());
                break;
            case Widget::TouchEventType::CANCELED:
                item->stopAllActions();
                item->runAction(eng::ScaleTo::create(0.1f, 1.0f)); break;
            case Widget::TouchEventType::MOVED: break;
            }
        });
    }
    Ask row = ask;
    row.item = item;
    asks_.push_back(row);
}

// A row outside the list, or one without a check node, counts as unchecked.
bool AskLiveNode::isChecked(size_t row) const {
    if (row >= asks_.size()) return false;
    eng::Node* check = eng::ui::seekNodeByName(asks_[row].item, "cb_checked");
    return check && check->isVisible();
}

void AskLiveNode::setChecked(size_t row, bool checked) {
    if (row >= asks_.size()) return;
    if (eng::Node* check = eng::ui::seekNodeByName(asks_[row].item, "cb_checked")) check->setVisible(checked);
}

void AskLiveNode::checkAll() {
    for (size_t i = 0; i < asks_.size(); ++i) setChecked(i, true);
    refreshCheckAll();
}

void AskLiveNode::refreshCheckAll() {
    if (!btnCheckAll_) return;
    bool all = true;
    // The loop ends at the first unchecked row: with checked, unchecked, checked it stops after
    // the second and the mark is hidden. With no rows it does not run and the mark shows.
    for (size_t i = 0; i < asks_.size() && all; ++i) all = isChecked(i);
    if (eng::Node* mark = btnCheckAll_->getChildByName("cb_checked_1")) mark->setVisible(all);
}

void AskLiveNode::send() {
    // sending_ stays set until the reply callback runs, so a second press meanwhile does not send
    // the gifts twice.
    if (sending_) {
        eng::log("AskLiveNode: lives are being sent; the press waits for the answer");
        return;
    }
    eng::ValueVector recipients;
    for (size_t i = 0; i < asks_.size(); ++i) {
        if (!isChecked(i)) continue;
        KivFacebook::getInstance()->deleteRequest(asks_[i].requestId, "askLive", nullptr);
        recipients.push_back(eng::Value(asks_[i].fromId));
    }
    sending_ = true;
    // The callback holds this reference, so the popup stays alive until the reply arrives, even if
    // it was closed before then.
    eng::RefPtr<AskLiveNode> self(this);
    KivFacebook::getInstance()->sendRequest(SocialRequests::giftLiveTo(recipients), [self](const eng::ValueMap& reply) {
        self->sending_ = false;
        Flurry::logEvent("AskLiveNode", {{"sendLiveSuccess", 1}});
        self->hide();
        // The friends saved are those the reply lists, not the rows that were checked.
        GameServerRequest::getInstance()->saveGiftLiveSentFriends(SocialRequests::recipientsOf(reply));
    });
}
