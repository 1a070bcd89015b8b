#pragma once
// The small popups of the game-server login (success, failure, network problem, first-login
// bonus), on the game's one popup mechanism: the timeline opens over frames 0 to 35; "okBtn",
// when released, plays frames 35 to 70 and 0.6 s later hands the popup to its finish.
#include <functional>
#include <string>

#include "src/support/Popup.h"

class GameServerPopup : public Popup {
public:
    using Finish = std::function<void(GameServerPopup*)>;
    static constexpr int kOpenEnd = 35;
    static constexpr int kCloseEnd = 70;
    static constexpr float kFinishSeconds = 0.6f;

    static GameServerPopup* create(const std::string& layout, const Finish& finish);
    using eng::Node::init;
    bool init(const std::string& layout, const Finish& finish);
    // Plays the opening frames again.
    void replayOpening() { show(); }

protected:
    // The finish decides what becomes of the popup (most remove it).
    void closed() override;

private:
    Finish finish_;
};
