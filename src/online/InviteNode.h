#pragma once
// The invitation popup (switched on by the cross-promotion data): how many invitations were
// rewarded, whether ads are off, and the invitation with the reward text.
#include "src/support/Popup.h"

class InviteNode : public Popup {
public:
    static constexpr const char* kLayout = "cos/gameserverUI/server_invite_friend.csb";

    static InviteNode* create();
    bool init() override;

private:
    void invite();
    bool inviting_ = false;
};
