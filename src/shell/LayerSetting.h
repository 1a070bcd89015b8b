#pragma once
// The settings popup (from the map and the inbox): the sound and music switches, the
// leaderboard, rating, and the way back to the menu.
#include "src/support/Popup.h"

class LayerSetting : public Popup {
public:
    static constexpr const char* kLayout = "cos/mainUI/layer_setting.csb";
    // The closing frames are played from this layout's timeline when logged in.
    static constexpr const char* kLoggedInLayout = "cos/gameserverUI/layer_setting.csb";
    static constexpr const char* kMusic = "sfx/background.mp3";

    static LayerSetting* create();
    bool init() override;

    void closeCallback();
    void mainMenuCallback();
    void leaderBoardCallback();
    void rateCallback();
    void musicCallback();
    void soundCallback();

private:
    void showSwitches();
};
