#pragma once
// The level map's social bar while the player is logged in: the inbox button with its count of
// gifts and invitation rewards waiting (a red circle, hidden at 0), inviting friends, sending
// lives, the settings and, while there is an app to promote, the promotion popup. It asks the
// social session for the app requests when it is made and opens the ask popup when friends ask
// for lives.
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace eng::ui {
class Widget;
}

class InboxNode : public eng::Node {
public:
    static constexpr const char* kLayout = "cos/gameserverUI/layer_selectlevel_bottombar.csb";
    static constexpr float kGiftCheckSeconds = 1.0f;

    static InboxNode* create();
    bool init() override;

    // Shows max(n, 0); at 0 the red circle and the number are hidden.
    void changeLabelInbox(int n);
    int getInboxCount() const { return count_; }
    // Gifts waiting + invited friends whose reward is not collected − gifts already accepted today.
    static int countFromReply(const eng::ValueMap& reply);
    // Adds the bar to `parent` (a node at the scene's origin, such as the map's HUD) at z 1.
    static InboxNode* addTo(eng::Node* parent);

private:
    void onAppRequests(const eng::ValueMap& reply);
    void openInbox();
    void openSendLive();
    void invite();
    // The promotion's gift at the bar's right end, as on the logged-out bar.
    void refreshGift();
    void openMoreGame();
    void connect(const std::string& name, void (InboxNode::*action)());

    eng::Node* layout_ = nullptr;
    eng::ui::Widget* btnInbox_ = nullptr;
    int count_ = 0;
    bool inviting_ = false;  // a plain invitation is under way: a second press waits for its reply
};
