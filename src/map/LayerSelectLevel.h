#pragma once
// The level map: one page of 40 levels on a scrolling tiled map, a button per level (locked, open,
// or with its stars), the hero at the level the player is at, friends' avatars beside their
// levels, the page arrows, free-coin buttons, and the map bars on top (LayerSelectLevelHud).
// Rebuilt from the saved progress on every visit.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "src/map/FriendAvatar.h"
#include "src/map/LevelButtonBuilder.h"
#include "src/map/MapPath.h"

namespace eng {
class Scene;
class Sprite;
class TMXTiledMap;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace eng

class LayerSelectLevelHud;

class LayerSelectLevel : public eng::Layer {
public:
    static constexpr int kPages = 2;
    static constexpr int kHeroMoveTag = 125;
    static constexpr int kBriefingTag = 1111;
    static constexpr float kHeroLift = 70;
    static constexpr float kWalkSpeed = 400;   // units a second after a first win
    static constexpr float kTapSpeed = 600;    // units a second to a tapped level
    static constexpr float kTapMaxSeconds = 3;
    static constexpr int kMaxFriends = 10;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr float kKeysAfter = 0.5f;

    static LayerSelectLevel* create();
    // A new scene holding a new map at z 1 (the navigator's factory of the map).
    static eng::Scene* createScene();
    // Puts this layer in a new scene and fades to it in 0.4 s.
    void replaceScene();

    bool init() override;
    void onEnter() override;
    void onKeyReleased(eng::EventKeyboard::KeyCode keyCode, eng::Event* event) override;

    void levelCallBack(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btnArrowUpCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void btnArrowDownCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Refreshes every built button from the saved progress, re-checks the bonus item and reloads
    // friends' avatars (after a social login).
    void reloadLevel();
    // The player's social picture in the hero when logged in, else the default face; with `flag`
    // the hero also moves to the next level's button.
    void changeAvatar(bool flag);
    void loadFriendLevelComplete();
    // Places friends from a friends'-progress reply (the server's answer; tests call it).
    void showFriends(const std::string& reply);
    void loadButtonLevelAtIndex(int k);
    void updateBtn();

    int getPage() const { return page_; }
    int getFirstLevel() const { return firstLevel_; }
    // The button of a level, or null when it has none (yet).
    eng::ui::Button* getButton(int level) const;
    const std::map<int, eng::ui::Button*>& getButtons() const { return buttons_; }
    bool isBuilding() const { return builder_.has_value() && !builder_->done(); }
    eng::Sprite* getHero() const { return hero_; }
    eng::ui::ScrollView* getScrollView() const { return scrollView_; }
    eng::TMXTiledMap* getMap() const { return map_; }
    const MapPath& getPath() const { return path_; }
    LayerSelectLevelHud* getHud() const { return hud_; }
    const std::vector<eng::RefPtr<FriendAvatar>>& getFriendAvatars() const { return friends_; }

private:
    void buildMap();
    void wireButtons();
    void scrollToHero();
    void openBriefing(int level);
    bool briefingOpen() const;
    bool hudPopupOpen() const;
    bool buttonPosition(int level, eng::Vec2* position) const;

    int page_ = 1;
    int firstLevel_ = 1;
    int levelComplete_ = 0;
    bool built_ = false;
    MapPath path_;
    std::map<int, eng::ui::Button*> buttons_;
    std::optional<LevelButtonBuilder> builder_;
    eng::Node* node_ = nullptr;
    eng::ui::ScrollView* scrollView_ = nullptr;
    eng::TMXTiledMap* map_ = nullptr;
    eng::Sprite* hero_ = nullptr;
    LayerSelectLevelHud* hud_ = nullptr;
    eng::RefPtr<eng::Node> templateRoot_;
    eng::ui::Widget* template_ = nullptr;
    std::vector<eng::RefPtr<FriendAvatar>> friends_;
    // Replies that come after the map has gone find this expired.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
