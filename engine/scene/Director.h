#pragma once
// The frame loop's owner: the running scene, the view, the scheduler, actions and input.
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventTouch.h"

namespace eng {

class ActionManager;
class EventDispatcher;
struct FrameDrawer;
class Scene;
class Scheduler;
class Touch;
class TransitionFade;
class View;

// One frame (mainLoop) runs, in order: the input queued by the host; the frame hooks; the scheduler
// (per-frame updates, timed callbacks, then actions); a pending scene change; drawing (when a frame
// drawer is set); the drain of the autorelease pool.
class Director {
public:
    // The one director; never destroyed.
    static Director* getInstance();

    // --- Scenes -----------------------------------------------------------------------------
    // Starts the first scene at once (onEnter, onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // Replaces the running scene in this frame's scene-change stage (after the scheduler). The old
    // scene exits and is cleaned up and released; a TransitionFade does it over its duration. With
    // no running scene it acts as runWithScene. The last request of a frame wins.
    void replaceScene(Scene* scene);
    // The scene the game sees: during a transition, the old scene until the middle, then the new one.
    Scene* getRunningScene() const;
    // The scene that is drawn: the transition while one runs.
    Scene* getDrawnScene() const { return running_.get(); }
    bool isInTransition() const;

    // --- View -------------------------------------------------------------------------------
    // nullptr until the host or the application sets one.
    View* getView() const { return view_.get(); }
    void setView(View* view);
    // Design-area size (the frame's size without a view's design resolution); ZERO without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getFrameSize() const;

    // --- Timing -----------------------------------------------------------------------------
    // The frame interval the host aims at (1/60 s by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // dt of the frame being run.
    float getDeltaTime() const { return deltaTime_; }
    // Frames run so far; the frame being run counts.
    unsigned long getTotalFrames() const { return totalFrames_; }
    // The on-screen statistics; stored for the host, which may draw them.
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // Stops schedules and actions (frames still run: input arrives and the scene is drawn).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Asks the host to stop (start again) calling mainLoop, as when the app goes to the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Asks the host to end the application after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Runs one frame with the given dt (seconds).
    void mainLoop(float dt);

    // --- Hooks and services ------------------------------------------------------------------
    // Work run every frame after input and before the scheduler (HTTP and bridge replies).
    // Returns an id for removeFrameHook; hooks may add or remove hooks while they run.
    int addFrameHook(std::function<void()> hook);
    void removeFrameHook(int id);
    // Not owned; nullptr draws nothing.
    void setFrameDrawer(FrameDrawer* drawer) { drawer_ = drawer; }
    FrameDrawer* getFrameDrawer() const { return drawer_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // --- Input from the host ---------------------------------------------------------------------
    // Queues one touch phase at a window pixel (y down); handled in the next frame's input stage.
    void queueTouch(EventTouch::Phase phase, int touchId, const Vec2& windowPoint);
    void queueKey(EventKeyboard::KeyCode keyCode, bool pressed);
    size_t queuedInputCount() const { return input_.size(); }
    // Touches currently down.
    size_t activeTouchCount() const { return touches_.size(); }

    // Ends the running scene and clears everything (scenes, schedules, actions, listeners, input,
    // hooks, view, counters); for tests and shutdown. The autorelease pool is drained.
    void reset();

private:
    friend class TransitionFade;
    Director();
    void dispatchInput();
    void changeScene();
    void setRunning(Scene* scene);
    void transitionFinished(TransitionFade* transition);

    struct InputEvent {
        bool isTouch;
        EventTouch::Phase phase;
        int touchId;
        Vec2 point;
        EventKeyboard::KeyCode key;
        bool pressed;
    };
    struct Hook {
        int id;
        std::function<void()> function;
    };

    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    RefPtr<Scene> running_;
    TransitionFade* transition_ = nullptr;  // running_ while a transition runs
    RefPtr<Scene> next_;
    RefPtr<View> view_;
    FrameDrawer* drawer_ = nullptr;
    std::vector<InputEvent> input_;
    std::vector<RefPtr<Touch>> touches_;
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0;
    unsigned long totalFrames_ = 0;
    bool paused_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool displayStats_ = false;
};

}  // namespace eng
