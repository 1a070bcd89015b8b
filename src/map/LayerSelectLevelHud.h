#pragma once
// The bars over the level map. Top: coins, lives and the life timer (refreshed every second, which
// also credits lives that came due), the daily entries with their badges, the coin and lives shop
// buttons. Bottom: settings, social login and the cross-promotion gift, or the social inbox bar
// once logged in. It also starts the map music, hands out the one-time bonus items and unlocks,
// and shows the rating prompt. Popups whose code lives elsewhere are opened by name
// (PopupOpeners) onto the HUD; a name nobody has registered yet logs and opens nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "src/support/ScreenNames.h"

namespace eng::ui {
class Text;
class Widget;
}  // namespace eng::ui

class LayerSelectLevelHud : public eng::Node {
public:
    static constexpr const char* kTopBarLayout = "cos/mainUI/layer_selectlevel_topbar.csb";
    static constexpr const char* kBottomBarLayout = "cos/mainUI/layer_selectlevel_bottombar.csb";
    static constexpr const char* kMusic = "sfx/background.mp3";
    static constexpr const char* kEvent = "LayerSelectLevelHud";
    static constexpr float kRefreshSeconds = 1.0f;
    static constexpr float kBonusCheckAfter = 0.4f;

    static LayerSelectLevelHud* create();
    bool init() override;

    void updateUI(float dt);
    void checkBonusItem();
    void bonusItem(const std::string& name, int amount);
    void showNodeRateGame();
    // The back key while the map shows: closes an open sign-in popup and reports it handled.
    bool back();
    void btnFacebookCallBack();
    void btnGiftCallBack();

    // A popup of that name is open on the HUD (or in the running scene).
    bool isPopupOpen(const std::string& name) const;
    bool anyPopupOpen(ScreenNames::NameList names) const;

    eng::Node* getTopBar() const { return topBar_; }
    // The bottom bar layout (null once the inbox bar has replaced it) and the slot the bars go in.
    eng::Node* getBottomBar() const { return bottomBar_; }
    eng::Node* getBottomSlot() const { return bottomSlot_; }
    eng::ui::Widget* findTopWidget(const std::string& name) const;
    eng::ui::Widget* findBottomWidget(const std::string& name) const;
    std::string topText(const std::string& name) const;

private:
    void buildTopBar();
    void buildBottomBar();
    void buildLayoutBottomBar();
    void buildInboxBar();
    void wireGift();
    // Opens `name` onto the HUD unless a child of that name is there; logs `action` either way.
    void openPopup(const char* name, const char* action);
    void connect(eng::Node* root, const std::string& name, std::function<void()> onRelease);
    void setText(const char* name, const std::string& text);
    void setBadge(const char* name, bool shown);
    void loginSucceeded();
    void loginFailed();

    eng::Node* topBar_ = nullptr;
    eng::Node* topMain_ = nullptr;
    eng::Node* bottomBar_ = nullptr;
    eng::Node* bottomMain_ = nullptr;
    eng::Node* bottomSlot_ = nullptr;
    // Replies that come after the map has gone find this expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
