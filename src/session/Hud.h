#pragma once
// The in-level display: the top bar (level, target score, score and power bars, stars, moves or
// clock, target widgets), the bottom bar (coins, pause, item board) and the counters that decide
// the end of a level. The turn controller reports to it; the end and pause popups read and change
// its counters.
#include <array>
#include <string>
#include <type_traits>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "src/session/HudCounters.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace ui {
class ListView;
class LoadingBar;
class Text;
class Widget;
}  // namespace ui
}  // namespace eng
class Level;
class HudBoard;
class StoreItem;

class Hud : public eng::Node {
public:
    static Hud* create();
    // Builds the top bar (out of sight above the screen) and starts the per-frame update.
    bool init() override;

    // Once per level, after creation: the bottom bar and item board, the targets, the labels.
    void setupHud(Level* level);
    // Slide the bars in (board input and clock on) or out (both off).
    void showHud();
    void hideHud();
    // The screen between the two bars as they stand when shown, in Hud space: where the board
    // must fit. The whole visible area while a bar is missing.
    eng::Rect playArea() const;

    // The board the Hud sits over and its touch listener, which the Hud switches on and off
    // (neither owned).
    void setBoard(HudBoard* board) { board_ = board; }
    void setTouchListener(eng::EventListenerTouchOneByOne* listener) { touchListener_ = listener; }
    HudBoard* getBoard() const { return board_; }
    Level* getLevel() const { return level_; }

    // Moves: nothing below 1 move; never below 0.
    void reduceMove(const int& n);
    void plusMove(const int& n);
    // The move counter, and the five-moves banner when it lands on 5.
    void updateMoveUI();
    // The clock as "m:ss".
    void updateTimeUI() const;
    void setMoveLabel();
    void setTimeLabel();
    // The one-second clock of a timed level; both do nothing on a level without "time".
    void startUpdateTime();
    void stopUpdateTime();

    void plusScore(const int& n);
    // Capped at the level's power capacity.
    void plusPower(const int& n);

    // One eaten pet of `kind` seen at `from` (Hud space): counts it against its target and flies
    // a copy to the target widget after `delay`. The flight time in seconds, or 0 when none flies.
    float eatPet(const int& kind, eng::Vec2 from, const float& delay, const int& count);
    void eatFlower(const int& n);
    void eatMud(const int& n);
    void eatStump(const int& n);

    // The displayed counter of each target: a negative argument takes one off the displayed
    // twin (a pet landed), otherwise the argument is shown.
    void updatePet1tUI(const int& n);
    void updatePet2tUI(const int& n);
    void updatePet3tUI(const int& n);
    void updatePet4tUI(const int& n);
    void updatePet5tUI(const int& n);
    void updateFlowertUI(const int& n);
    void updateBombColumntUI(const int& n);
    void updateBombRowtUI(const int& n);
    void updateBombSurroundingtUI(const int& n);
    void updateMudtUI();
    void updateStumpstUI();
    // The first nine with the remaining counters; while pets counted for a target are still
    // flying to it, once the last of them has landed.
    void updateAllPetUI();

    // 1 won, 2 lost, 0 still running.
    int endGame();

    // Earns the stars the displayed score has reached.
    void showStar();
    // Places the three star marks along the score bar by the level's thresholds.
    void setStarPosion();
    void updateScoreUI();
    void updatePowerUI();
    void updateCoinUI();

    // Items.
    void loadItemBoard();
    void loadData();
    // Shows the item's stock on its button: "use" with the amount, or "buy".
    void setupButtonItem(eng::Node* button, StoreItem* item);
    // Adds `delta` to the saved stock of the named item and refreshes its buttons.
    void updateItem(const std::string& name, int delta);
    // The named item button's point in Hud space plus 200: the bottom bar waits 200 below its
    // shown place until the Hud slides in, and the item tutorial asks before that.
    eng::Vec2 getPositionItem(const std::string& name);
    // World position of the move counter, where bonus bombs fly from; (0, 0) without one.
    eng::Vec2 getMovePointInWorld() const;

    // Item button touches.
    bool onItemTouchBegan(eng::Touch* touch, eng::Event* event);
    void onItemTouchMoved(eng::Touch* touch, eng::Event* event);
    void onItemTouchEnded(eng::Touch* touch, eng::Event* event);
    // The pause button ("menuBtn" and "btnPause"), acting on touch end.
    void onPauseTouched(eng::ui::Widget* button);

    // Per frame: the displayed score, coins and power catch up with the true ones.
    void update(float dt) override;
    // One tick of the clock (normally every 1.0 s; tests call it with their own dt).
    void updateTime(float dt);

    // The item board's container (children are the item buttons, user object the item name).
    eng::Node* getItemContainer() const { return itemContainer_; }
    eng::Node* getTopBar() const { return topBar_; }
    eng::Node* getBottomBar() const { return bottomBar_; }
    eng::Sprite* getDragSprite() const { return dragSprite_; }
    // The label of target widget `index` (0-4 pets 1-5, 5 flower, 6 row, 7 column,
    // 8 surrounding, 9 stumps, 10 muds); null when the level has no such target.
    eng::ui::Text* getTargetLabel(int index) const { return targetLabels_[index]; }
    // The widget holding that label (its "mission" node's parent), for tests and flights.
    eng::Node* getTargetWidget(int index) const { return targetWidgets_[index]; }
    eng::Node* getStarOn(int index) const { return starOn_[index]; }
    eng::Node* getStarMark(int index) const { return starMarks_[index]; }

    // The counters (the truth, and the displayed twins that drive the labels). They change
    // through the operations above; `setCounter` sets one outright without redrawing anything
    // (a test's or a benchmark's starting state).
    const HudCounters& counters() const { return counters_; }
    template <typename T>
    void setCounter(T HudCounters::*counter, std::type_identity_t<T> value) {
        counters_.*counter = value;
    }
    // Seconds bought or given ("+30 Seconds", the out-of-time offer): added, and the clock shown.
    void plusTime(float seconds);
    // The power sweep fired: the bar is empty at once.
    void resetPower();

    // One flag for the whole process: the time-up banner is up (cleared by a tick with a whole
    // second left).
    static bool timeUpShown;

    static constexpr int kTagTopBar = 1;
    static constexpr int kTagBottomBar = 2;
    static constexpr int kTagTimeUp = 123;
    static constexpr int kTagLockedShake = 124;
    static constexpr int kTargetKinds = 11;

private:
    void addMission();
    // A locked item button's tap: a shake and the lock sound, nothing else.
    void listenLocked(eng::Node* button);
    void updateTargetUI(int index, int& shown, int n);
    void updateObstacleUI(int index, int left);
    float animationCollectPetMission(int kind, eng::Vec2 from, eng::Vec2 to, float delay);
    void revealStar(int index);
    void showBanner(const std::string& file, eng::Vec2 at, int endFrame, int z, int tag);
    void playWarnings(int secondsLeft);
    void timeOut(int result);
    bool tutorialsVisible() const;
    bool itemTutorialRefuses(const std::string& name) const;
    // The cell under a touch, or (-1, -1); `onBoard` false when outside the level's cells.
    eng::Vec2 touchCell(eng::Touch* touch, bool& onBoard) const;

    Level* level_ = nullptr;  // the gameplay scene holds it for the level's life
    HudBoard* board_ = nullptr;
    eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
    eng::Node* topBar_ = nullptr;
    eng::Node* bottomBar_ = nullptr;
    eng::Node* itemContainer_ = nullptr;
    eng::ui::ListView* listView_ = nullptr;
    eng::ui::Text* scoreLabel_ = nullptr;
    eng::ui::Text* levelLabel_ = nullptr;
    eng::ui::Text* targetLabel_ = nullptr;
    eng::ui::Text* moveLabel_ = nullptr;
    eng::ui::Text* coinLabel_ = nullptr;
    eng::Node* moveText_ = nullptr;
    eng::Node* timeText_ = nullptr;
    eng::Node* missionHolder_ = nullptr;  // "Image_1"
    eng::ui::LoadingBar* scoreBar_ = nullptr;
    eng::ui::LoadingBar* powerBar_ = nullptr;
    eng::Node* powerBarOut_ = nullptr;
    std::array<eng::Node*, 3> starMarks_{};
    std::array<eng::Node*, 3> starOn_{};
    std::array<eng::ui::Text*, kTargetKinds> targetLabels_{};
    std::array<eng::Node*, kTargetKinds> targetWidgets_{};
    eng::Sprite* dragSprite_ = nullptr;
    std::string draggedItem_;
    eng::Node* draggedButton_ = nullptr;
    bool clockRunning_ = false;
    int flightsInAir_ = 0;              // counted pets flying to their target widget
    bool refreshAfterFlights_ = false;  // updateAllPetUI asked for while some were
    HudCounters counters_;
};
