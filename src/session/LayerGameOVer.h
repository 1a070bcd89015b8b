#pragma once
// The lose popup: it takes one life when it opens, counts the score up, shows the best score and
// the friends' scores; retry opens the same level with its briefing, the other button the map.
#include <array>

#include "engine/base/RefPtr.h"
#include "src/session/ScoreCountUp.h"
#include "src/support/Popup.h"

namespace eng::ui {
class Widget;
}
class FriendScoreNode;
class Hud;
class Level;

class LayerGameOVer : public Popup {
public:
    static LayerGameOVer* create();
    // Takes one life and builds the popup with both buttons disabled.
    bool init() override;
    // Creates the popup, sets it up and adds it to the running scene.
    static LayerGameOVer* open(Hud* hud, Level* level);

    void setHud(Hud* hud) { hud_ = hud; }
    void setLevel(Level* level) { level_ = level; }
    void setup();
    const ScoreCountUp& getCountUp() const { return countUp_; }

    static constexpr const char* kLayout = "cos/mainUI/layer_gameover.csb";

private:
    void enableButtons(bool enabled);
    void leave(std::function<void()> next);

    Hud* hud_ = nullptr;
    eng::RefPtr<Level> level_;
    ScoreCountUp countUp_;
    std::array<eng::ui::Widget*, 2> buttons_{};  // replay, map
    FriendScoreNode* friendScore_ = nullptr;
};
