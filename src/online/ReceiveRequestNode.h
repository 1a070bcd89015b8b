#pragma once
// The inbox: lives friends sent (each accepted once a day per sender: the lives are filled up) and
// the rewards of accepted invitations (200 coins each, once per friend). Accepting lowers the
// count on the map's inbox bar.
#include <deque>
#include <string>

#include "engine/base/Value.h"
#include "src/online/RowList.h"
#include "src/support/Popup.h"

namespace eng::ui {
class ListView;
class Widget;
}  // namespace eng::ui

class ReceiveRequestNode : public Popup {
public:
    static constexpr const char* kLayout = "cos/gameserverUI/server_receive_request.csb";
    static constexpr int kInviteRewardCoins = 200;
    static constexpr const char* kInviteMessage = "Accepted your invite (+200 coin).";

    static ReceiveRequestNode* create();
    bool init() override;

    // Builds the rows from a get-requests reply (the session's answer; tests call it directly).
    void onAppRequests(const eng::ValueMap& reply);
    eng::ui::ListView* getListView() const { return rows_.list(); }

private:
    struct Gift {
        std::string requestId;
        std::string fromId;
    };
    eng::ui::Widget* addRow(const std::string& fromId, const std::string& name, const std::string& message);
    void collectInviteReward(eng::ui::Widget* item, const std::string& friendId);
    void acceptGift(eng::ui::Widget* item, const Gift& gift);
    void deleteNextGift();
    void giftDeleted();
    void lowerInboxCount();
    void removeRow(eng::ui::Widget* item);

    RowList rows_;
    // Accepted gifts whose request deletion is still to be answered, oldest first: the session
    // answers one deletion at a time, so each answer credits the gift it was for.
    std::deque<Gift> pendingGifts_;
    bool deleting_ = false;
};
