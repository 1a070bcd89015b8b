#pragma once
// The menu: play (to the level map), rate, leaderboard, share, the sound and music switches, the
// social information popup and the social log in or out; the back key asks whether to quit.
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
namespace ui {
class Widget;
}
}  // namespace eng

class LayerMenu : public eng::Layer {
public:
    static constexpr int kLayoutTag = 1;
    static constexpr const char* kLayout = "cos/mainUI/layer_menu.csb";
    static constexpr const char* kMusic = "sfx/background.mp3";
    static constexpr const char* kRateMessage = "Would you like to give us your feeling about this game?";
    static constexpr const char* kShareText = "Tessaly is an amazing and addictive game! Play with me!\n";
    static constexpr const char* kShareImage = "FB_ShareImage.png";

    static eng::Scene* createScene();
    static LayerMenu* create();
    bool init() override;

    // The layout's place for a ratio class (Kit::getRatio), and how far the title and the play
    // button move down on it.
    struct Placement {
        bool move = true;
        eng::Vec2 position;
        float titleDown = 0;
        float playDown = 0;
    };
    static Placement placementFor(float ratio, const eng::Rect& visible);
    // The share text: the message and the store page of the game.
    static std::string shareText();

    void fbLoginSuccess();
    void fbLogoutSuccess();

    void playCallback();
    void rateCallback();
    void leaderCallback();
    void shareCallback();
    void soundCallback();
    void musicCallback();
    void infoCallback();
    void fbCallback();
    void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) override;

    eng::Node* getLayout() const { return layout_; }
    // A node of the layout by name, or null.
    eng::Node* find(const std::string& name) const;

private:
    void connect(const char* name, void (LayerMenu::*handler)(), bool click = true);
    void showSwitches();
    void showLogin(bool loggedIn);
    void playSounds();

    eng::Node* layout_ = nullptr;
};
