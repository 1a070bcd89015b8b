#pragma once
// The win popup: the earned stars one after another, the score counting up, the coins for new
// stars, the best score and the friends' scores; it saves the result once, on setup. Next leads
// to the level map, replay to the same level with its briefing, menu to the title menu.
#include <array>

#include "engine/base/RefPtr.h"
#include "src/progress/WinNumber.h"
#include "src/session/ScoreCountUp.h"
#include "src/support/Popup.h"

namespace eng::ui {
class Widget;
}
class FriendScoreNode;
class Hud;
class Level;

class LayerEndGame : public Popup {
public:
    static LayerEndGame* create();
    bool init() override;
    // Creates the popup for the Hud's result, sets it up and adds it to the running scene.
    static LayerEndGame* open(Hud* hud, Level* level);

    void setHud(Hud* hud) { hud_ = hud; }
    void setLevel(Level* level) { level_ = level; }
    // Computes and saves the result and starts the animations (after the references are set).
    void setup();
    // The rate dialog on every eleventh win, an interstitial on the others.
    void showRateAlert();

    int getStars() const { return stars_; }
    int getCoinReward() const { return reward_; }
    const ScoreCountUp& getCountUp() const { return countUp_; }

    static constexpr const char* kLayout = "cos/mainUI/layer_endgame.csb";
    // The map's rating prompt reads the same count against the same threshold.
    static constexpr const char* kWinNumberKey = WinNumber::kKey;
    static constexpr int kWinsBeforeRate = WinNumber::kRatingThreshold;  // the rate dialog replaces the 11th interstitial
    static constexpr const char* kStarSound = "sfx/sounds_star_award.mp3";

private:
    void revealStar(int index);
    void enableButtons(bool enabled);
    void leave(std::function<void()> next, const char* action);

    Hud* hud_ = nullptr;
    eng::RefPtr<Level> level_;
    int score_ = 0;
    int stars_ = 0;
    int reward_ = 0;
    ScoreCountUp countUp_;
    std::array<eng::ui::Widget*, 3> buttons_{};  // replay, menu, next
    FriendScoreNode* friendScore_ = nullptr;
};
