#pragma once
// The title screen, the first scene after start-up: the logo and a spinner on white while the
// start-up work runs (app data, purchase set-up, the social profile and the server login when
// logged in). It moves on to the menu once the promotion data has loaded and the player's data is
// ready, or after 10 s whatever has arrived.
#include "engine/nodes/LayerColor.h"

namespace eng {
class Scene;
namespace ui {
class ActionTimeline;
}
}  // namespace eng

class LayerWelcome : public eng::LayerColor {
public:
    static constexpr float kMaxWaitSeconds = 10.0f;
    static constexpr float kLoginDelay = 0.5f;
    static constexpr float kLogoToMenuSeconds = 2.0f;
    static constexpr int kLogoTag = 1;
    static constexpr const char* kLogoLayout = "cos/mainUI/layer_welcome_logo.csb";

    static eng::Scene* createScene();
    static LayerWelcome* create();
    bool init() override;

    // The server login has finished (either way): the player's data is as ready as it will be.
    void loadUserInfoCallBack();
    // The social profile arrived: log in to the game server with it.
    void fbLoadProfileCompleteCallBack();
    // Plays the logo's leaving frames and, 2 s later, goes to the menu.
    void animationChangeScene();
    void changeSceneMenu();

    bool isUserDataReady() const { return userDataReady; }
    bool isLeaving() const { return leaving_; }
    // Seconds the title has waited in this process (never reset by the game).
    static float waitedSeconds();
    static void resetWaitForTests();

private:
    void check(float dt);
    void startLogin();

    bool userDataReady = false;
    bool leaving_ = false;
    eng::ui::ActionTimeline* logoTimeline_ = nullptr;
};
