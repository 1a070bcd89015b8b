#pragma once
// The level briefing: level number, targets, limit, target and best score, stars earned, the
// friends' scores and the booster panel. Opened from the map with a level number (play opens
// the level), or from the gameplay scene with its loaded level (play starts the board there).
#include <array>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "src/support/Popup.h"

namespace eng::ui {
class Text;
class Widget;
}  // namespace eng::ui
class FriendScoreNode;
class Hud;
class Level;
class SelectBoosters;
class StoreItem;

class MissionInfo : public Popup {
public:
    // Starts the board of the gameplay scene with the chosen boosters, in order.
    using StartLevel = std::function<void(const std::vector<StoreItem*>& boosters)>;

    // Loads the level itself; null (logged) when it cannot be loaded.
    static MissionInfo* createWithLevelMap(const int& level);
    static MissionInfo* createWithLevel(Level* level);
    bool initWithLevelMap(const int& level);
    bool initWithLevel(Level* level);

    // Opened from the gameplay scene: the Hud to show and the board to start when play is pressed.
    void setHud(Hud* hud) { hud_ = hud; }
    void setStartLevel(StartLevel start) { startLevel_ = std::move(start); }

    // Adds the briefing under "MissionInfo" to `scene`, or to the running scene when null: z 6
    // with tag 1111 from the map, z 2 from the gameplay scene (whose scene does not run yet when
    // a level is opened from another). Plays the opening frames.
    bool open(eng::Node* scene = nullptr);

    void loadTextMission();
    void playBtnCallBack();
    void backBtnCallBack();
    // Closing frames, then the map (opened from the gameplay scene) or the briefing goes.
    void hide() override;

    bool isFromGamePlay() const { return fromGamePlay_; }
    Level* getLevel() const { return level_.get(); }
    SelectBoosters* getBoosters() const { return boosters_; }
    FriendScoreNode* getFriendScore() const { return friendScore_; }
    // The target icons in "mission_board", in the order laid out.
    const std::vector<eng::Node*>& getTargetIcons() const { return icons_; }
    const std::vector<eng::Node*>& getTargetCounts() const { return counts_; }

    static constexpr const char* kLayout = "cos/mainUI/layer_missioninfo.csb";
    static constexpr int kMapZ = 6;
    static constexpr int kMapTag = 1111;
    static constexpr int kGamePlayZ = 2;
    static constexpr float kStartSeconds = 0.5f;

private:
    bool build();
    void addTargetIcon(const char* frame, int count, float& x, bool raised);
    void startLevel();

    eng::RefPtr<Level> level_;
    Hud* hud_ = nullptr;  // the gameplay scene's, which outlives the briefing
    StartLevel startLevel_;
    bool fromGamePlay_ = false;
    bool starting_ = false;
    SelectBoosters* boosters_ = nullptr;
    FriendScoreNode* friendScore_ = nullptr;
    eng::ui::Widget* playBtn_ = nullptr;
    eng::ui::Widget* backBtn_ = nullptr;
    std::array<eng::Node*, 3> stars_{};
    std::vector<eng::Node*> icons_;
    std::vector<eng::Node*> counts_;
};
