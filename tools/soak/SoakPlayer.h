#pragma once
// The soak player: goes through the game as a player does, in one process. From the title and
// menu to the map, a tap on the level to play, the briefing's play, the board (SoakBoard), and a
// touch on the real button of every popup it meets: the win popup's next, the lose popup's retry
// (or the map after kTries losses, when it skips the level), the offers (bought with coins when
// it has them), the out-of-lives popup (a refill with coins, else it waits for the lives), and a
// close on any other popup. It starts at the level after the last one won in the saved progress
// (level 1 on a fresh install); after level 80 it starts again from level 1.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "tools/soak/SoakBoard.h"
#include "tools/soak/SoakFinger.h"

namespace eng {
class HeadlessHost;
class Node;
class Scene;
namespace ui {
class Widget;
}
}  // namespace eng
class LayerSelectLevel;
class MainGame;
class SoakClock;

// One level as the player went through it, from the frame it became the goal to the frame the
// next one did.
struct SoakLevelRecord {
    int level = 0;
    int round = 1;       // 1 for the first pass through the levels
    bool won = false;    // else lost kTries times and skipped
    int stars = 0;
    int attempts = 0;
    int frames = 0;
    int offersBought = 0;
    int livesBought = 0;  // refills paid with coins
    int livesWaited = 0;  // times it waited for lives
    long moves = 0;       // gestures on the board
};

class SoakPlayer {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 80;
    static constexpr int kTries = 3;            // losses of a level before the player skips it
    static constexpr int kSteadyFrames = 8;     // a button must stand still this long to be pressed
    static constexpr int kAfterPressFrames = 20;
    static constexpr int kRepeatedPressFault = 25;  // presses of one button with nothing changing
    static constexpr int kIdleFault = 60 * 90;       // frames without a gesture
    static constexpr int kAttemptFault = 60 * 60 * 12;  // frames of one attempt at a level
    static constexpr float kLifeRefillPrice = 150;

    SoakPlayer(eng::HeadlessHost& host, SoakClock& clock);

    // Decides this frame's touch, if any (call before each frame is run).
    void step();

    // Called with each level done (won, or skipped after its losses).
    void setOnLevel(std::function<void(const SoakLevelRecord&)> f) { onLevel_ = std::move(f); }
    // Called before the first press of each kind of button (its popup and name), and before the
    // press on the last level's end popup: moments worth a screenshot.
    void setOnMoment(std::function<void(const std::string& what)> f) { onMoment_ = std::move(f); }
    // Called with a line for everything that looked like a fault of the game (a button that does
    // nothing, a level that never ends); the run fails when any came.
    void setOnFault(std::function<void(const std::string& what)> f) { onFault_ = std::move(f); }

    int levelsDone() const { return levelsDone_; }
    int levelsWon() const { return levelsWon_; }
    int faults() const { return faults_; }
    // The last level's end popup was reached and pressed through in the first round.
    bool finishedAll() const { return finishedAll_; }
    long gestures() const { return finger_.gestures(); }

private:
    void onMap(LayerSelectLevel& map);
    void onLevel(MainGame& game);
    // Returns true when a popup the player does not want was found (and is being closed).
    bool closeStrayPopup(eng::Scene& scene);
    // The out-of-lives popup below `root`, handled; false when there is none.
    bool handleOutOfLives(eng::Node* root);
    void recordEnd(MainGame& game, bool won);
    void levelDone(bool won, int stars);
    void fault(const std::string& what);
    // Presses the button once it has stood still, shown and enabled, for kSteadyFrames; whether
    // the finger went down on it this frame.
    bool press(eng::ui::Widget* button, const std::string& what);
    void scrollTowards(eng::Node* scrollView, eng::Vec2 target);

    eng::HeadlessHost& host_;
    SoakClock& clock_;
    SoakFinger finger_;
    SoakBoard board_;
    std::function<void(const SoakLevelRecord&)> onLevel_;
    std::function<void(const std::string&)> onMoment_;
    std::function<void(const std::string&)> onFault_;

    SoakLevelRecord current_;
    int goalSince_ = 0;       // the frame the current level became the goal
    long movesAtGoal_ = 0;
    int attemptSince_ = 0;
    const MainGame* resultRecorded_ = nullptr;  // the game whose end was counted
    const MainGame* attemptGame_ = nullptr;
    bool retry_ = false;      // after the recorded loss: replay (else the map)
    const eng::Node* waitedFor_ = nullptr;  // the out-of-lives popup the player waited at

    eng::ui::Widget* steadyButton_ = nullptr;
    eng::Vec2 steadyAt_;
    int steadySince_ = 0;
    int quietUntil_ = 0;
    std::string lastPressed_;
    int samePresses_ = 0;
    int lastGestureFrame_ = 0;
    std::string pressedKinds_;  // "|name|" of every kind pressed once
    bool endMomentDue_ = false;  // the next press is on the last level's end popup

    int levelsDone_ = 0;
    int levelsWon_ = 0;
    int faults_ = 0;
    bool finishedAll_ = false;
};
