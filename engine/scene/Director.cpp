/*
 * Drives the game one frame at a time and owns the switch from scene to scene. Once a scene runs,
 * a replacement is only stored in next_ and applied by changeScene() after the scheduler, so a
 * scene is not torn down from within its own scheduled callbacks. A TransitionFade becomes the
 * running scene itself, with transition_ pointing at it, until transitionFinished() puts the
 * incoming scene in its place; event dispatch is disabled for that time. Host input is queued as
 * well and delivered at the start of the next frame.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/RenderHook.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/View.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes freed during static destruction still reach their scheduler.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {
    // Actions are driven from the scheduler's update, so skipping that update while paused stops
    // them too.
    scheduler_->setPostUpdate([this](float dt) { actionManager_->update(dt); });
}

// --- Scenes ---------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logError("Director::runWithScene: no scene");
        return;
    }
    if (running_) {
        logWarning("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    setRunning(scene);
}

// Used when no scene is running: nothing has to exit, and a transition given as the first scene
// begins without an old one.
void Director::setRunning(Scene* scene) {
    running_ = scene;
    transition_ = dynamic_cast<TransitionFade*>(scene);
    if (transition_) {
        eventDispatcher_->setEnabled(false);
        transition_->begin(nullptr);
    }
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: no scene");
        return;
    }
    // runWithScene() and replaceScene() forward to each other only for opposite states of
    // running_, so a call is passed on at most once.
    if (!running_) {
        runWithScene(scene);
        return;
    }
    next_ = scene;
}

Scene* Director::getRunningScene() const {
    if (transition_) return transition_->getShownScene();
    return running_.get();
}

bool Director::isInTransition() const { return transition_ != nullptr; }

void Director::changeScene() {
    // A change asked for during a transition waits until it has ended.
    if (!next_ || transition_) return;
    // The request is taken out before any scene callback runs. A replaceScene() made from onExit()
    // or onEnter() therefore lands in an empty next_ and is applied in a later frame.
    RefPtr<Scene> next = std::move(next_);
    next_ = nullptr;
    RefPtr<Scene> old = running_;
    if (auto* transition = dynamic_cast<TransitionFade*>(next.get())) {
        running_ = next;
        transition_ = transition;
        eventDispatcher_->setEnabled(false);
        transition->begin(old.get());  // the old scene exits at the middle of the fade
        transition->onEnter();
        transition->onEnterTransitionDidFinish();
        return;
    }
    // The old scene leaves completely before the new one enters. running_ still names the old
    // scene during its exit callbacks and already names the new one when onEnter() runs.
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        // Freed in this frame's pool drain, when nothing on the stack can still point at it.
        old->retain();
        old->autorelease();
    }
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::transitionFinished(TransitionFade* transition) {
    // Ignores a transition that is no longer current, for example after reset() has cleared
    // transition_.
    if (transition != transition_) return;
    // Retained before the transition is torn down, so the incoming scene does not depend on the
    // transition's own reference to it.
    RefPtr<Scene> in(transition->getInScene());
    RefPtr<Scene> keep(transition);  // the scheduler holds it too while its update runs
    transition->onExit();
    transition->cleanup();
    transition->retain();
    transition->autorelease();
    // Both members are switched before the callback below, which then sees the incoming scene as
    // the running one. With transition_ null, changeScene() can also apply a change that was
    // waiting for the fade to end.
    transition_ = nullptr;
    running_ = in;
    eventDispatcher_->setEnabled(true);
    in->onEnterTransitionDidFinish();
}

// --- View -------------------------------------------------------------------------------------------------

void Director::setView(View* view) { view_ = view; }

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : Size::ZERO; }
Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size::ZERO; }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2::ZERO; }
Size Director::getFrameSize() const { return view_ ? view_->getFrameSize() : Size::ZERO; }

// --- Timing and the frame ------------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    // Zero and negative values leave the previous interval in force.
    if (seconds <= 0) {
        logWarning("Director: frame interval %g refused", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::mainLoop(float dt) {
    ++totalFrames_;
    deltaTime_ = dt;
    // Both frames are opened before input and hooks, so an action started by either belongs to
    // this frame and first steps in the next.
    scheduler_->beginFrame();
    actionManager_->beginFrame();

    dispatchInput();

    // Hooks may change hooks_ while they run, so the loop goes over a copy of the ids. A hook
    // added now first runs in the next frame.
    std::vector<int> ids;
    ids.reserve(hooks_.size());
    for (const Hook& hook : hooks_) ids.push_back(hook.id);
    for (int id : ids) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;  // removed by an earlier hook
        // Called through a copy, because a hook that removes itself or adds another would destroy
        // or move the function being executed.
        std::function<void()> hook = it->function;
        hook();
    }

    // A frame of the fixed step (a float 1/60 is 8.7e-10 s too long) counts as the exact step, so that
    // 60 frames are exactly one second for every timer.
    const bool fixedStep = std::fabs(double(dt) - animationInterval_) < 1e-7;
    // A dt of 0.0167, by contrast, is about 3.3e-5 s off the 1/60 step and is passed on as it is.
    if (!paused_) scheduler_->update(fixedStep ? animationInterval_ : double(dt));

    // Sounds go on while the game is paused, as on a device.
    AudioEngine::getInstance().update(dt);

    // Outside the pause check, so a plain scene replacement also takes effect while the director
    // is paused.
    changeScene();

    if (drawer_ && running_) drawer_->drawFrame(*running_);

    // Drained last, so what was autoreleased earlier in the frame is still alive while the scene
    // is drawn.
    AutoreleasePool::getInstance().clear();
}

int Director::addFrameHook(std::function<void()> hook) {
    // Ids only count up, and reset() does not restart them, so an id kept from before a reset does
    // not match a newer hook.
    const int id = nextHookId_++;
    hooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removeFrameHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

// --- Input ----------------------------------------------------------------------------------------------

void Director::queueTouch(EventTouch::Phase phase, int touchId, const Vec2& windowPoint) {
    // isTouch decides which fields dispatchInput() reads; the key fields here are only fillers.
    input_.push_back({true, phase, touchId, windowPoint, EventKeyboard::KeyCode::KEY_NONE, false});
}

void Director::queueKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    input_.push_back({false, EventTouch::Phase::Began, 0, Vec2(), keyCode, pressed});
}

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    events.swap(input_);  // input queued by callbacks waits for the next frame
    for (const InputEvent& e : events) {
        if (!e.isTouch) {
            eventDispatcher_->dispatchKey(e.key, e.pressed, getRunningScene());
            continue;
        }
        // Without a view the window point is used unconverted.
        const Vec2 point = view_ ? view_->windowToDesign(e.point) : e.point;
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [&](const RefPtr<Touch>& t) { return t->getId() == e.touchId; });
        if (e.phase == EventTouch::Phase::Began) {
            if (it != touches_.end()) {
                // A finger that began again without ending: the old touch is cancelled first.
                RefPtr<Touch> stale = *it;
                // Erased before the callbacks run, so activeTouchCount() no longer includes it;
                // the local reference keeps it alive for them.
                touches_.erase(it);
                eventDispatcher_->dispatchTouch(EventTouch::Phase::Cancelled, stale.get(), getRunningScene());
            }
            auto* touch = new Touch(e.touchId, point);
            touches_.emplace_back(touch);
            // Drops the reference that came with new; from here touches_ owns the touch.
            touch->release();
            eventDispatcher_->dispatchTouch(EventTouch::Phase::Began, touch, getRunningScene());
            continue;
        }
        if (it == touches_.end()) continue;  // a touch that never began (or began before a reset)
        RefPtr<Touch> touch = *it;
        touch->moveTo(point);
        // Ended and Cancelled take the touch off the list before delivery, and the local reference
        // carries it through the dispatch.
        if (e.phase != EventTouch::Phase::Moved) touches_.erase(it);
        eventDispatcher_->dispatchTouch(e.phase, touch.get(), getRunningScene());
    }
}

// --- Reset ----------------------------------------------------------------------------------------------

void Director::reset() {
    // A pending scene is dropped first, so it is never entered.
    next_ = nullptr;
    if (running_) {
        RefPtr<Scene> old = std::move(running_);
        running_ = nullptr;
        old->onExit();
        old->cleanup();
    }
    transition_ = nullptr;
    // The services are emptied but not replaced, so pointers obtained from the getters stay valid
    // across a reset.
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    input_.clear();
    touches_.clear();
    hooks_.clear();
    view_ = nullptr;
    drawer_ = nullptr;
    animationInterval_ = 1.0 / 60.0;
    deltaTime_ = 0;
    totalFrames_ = 0;
    paused_ = animating_ = endRequested_ = displayStats_ = false;
    animating_ = true;
    // Comes last to free what the teardown above autoreleased.
    AutoreleasePool::getInstance().clear();
}

}  // namespace eng
