#pragma once
// The out-of-lives popup: the time to the next life, counting down, and four ways on: buy lives,
// ask friends, a reward video for one life, or close.
#include "src/support/Popup.h"

class LayerOutOfLive : public Popup {
public:
    // Built with its opening frames started; the map or the briefing adds it at z 10.
    static LayerOutOfLive* create();
    bool init() override;

    // "Full" at the maximum, else the time to the next life (crediting lives that came due).
    void updateUI(float dt);
    void btnCloseCallBack();
    void btnBuyLiveCallBack();
    void btnAskFriendCallBack();
    void btnWatchCallback();

    static constexpr float kAlertAboveBottom = 200.0f;
    static constexpr int kAlertZ = 20;
};
