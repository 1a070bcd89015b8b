#pragma once
// The small popups of the game-server login (success, failure, network problem, first-login
// bonus): a layout centred in the visible area whose timeline opens over frames 0 to 35; its
// "okBtn", when released, plays frames 35 to 70 and 0.6 s later calls the popup's finish.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace eng::ui {
class ActionTimeline;
}

class GameServerPopup : public eng::Node {
public:
    using Finish = std::function<void(GameServerPopup*)>;
    static constexpr int kOpenEnd = 35;
    static constexpr int kCloseEnd = 70;
    static constexpr float kFinishSeconds = 0.6f;

    static GameServerPopup* create(const std::string& layout, const Finish& finish);
    using eng::Node::init;
    bool init(const std::string& layout, const Finish& finish);
    // Plays the opening frames again.
    void replayOpening();
    eng::Node* getBody() const { return body_; }

private:
    void close();

    eng::Node* body_ = nullptr;
    eng::ui::ActionTimeline* timeline_ = nullptr;
    Finish finish_;
    bool closing_ = false;
};
