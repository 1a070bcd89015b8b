#pragma once
// The popup that gives friends a life; the application lets the player pick them. It stays open
// after a send.
#include "src/support/Popup.h"

class SendLiveNode : public Popup {
public:
    static constexpr const char* kLayout = "cos/gameserverUI/server_send_live.csb";

    static SendLiveNode* create();
    bool init() override;

private:
    void send();
    bool sending_ = false;
};
