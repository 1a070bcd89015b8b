#pragma once
// The win popup: the earned stars one after another, the score counting up, the coins for new
// stars, the best score and the friends' scores; it saves the result once, on setup. Next leads
// to the level map, replay to the same level with its briefing, menu to the title menu.
#include "src/progress/WinNumber.h"
#include "src/session/LevelEndPopup.h"

class LayerEndGame : public LevelEndPopup {
public:
    static LayerEndGame* create();
    bool init() override;
    // Creates the popup for the Hud's result, sets it up and adds it to the running scene.
    static LayerEndGame* open(Hud* hud, Level* level);

    // Computes and saves the result and starts the animations (after the references are set).
    void setup();
    // The rate dialog on every eleventh win, an interstitial on the others.
    void showRateAlert();

    int getStars() const { return stars_; }
    int getCoinReward() const { return reward_; }

    static constexpr const char* kLayout = "cos/mainUI/layer_endgame.csb";
    // The map's rating prompt reads the same count against the same threshold.
    static constexpr const char* kWinNumberKey = WinNumber::kKey;
    static constexpr int kWinsBeforeRate = WinNumber::kRatingThreshold;  // the rate dialog replaces the 11th interstitial
    static constexpr const char* kStarSound = "sfx/sounds_star_award.mp3";

private:
    void revealStar(int index);
    // Logs the button's analytics event ("press button ... level N"), then leaves.
    void leaveLogged(std::function<void()> next, const char* action);

    int stars_ = 0;
    int reward_ = 0;
};
