/*
 * Runs an application without a window: the constructor gives the director a view, launch() starts
 * the game, and run() steps it by a fixed time per frame. In each frame the due script events are
 * queued first, then the director's main loop runs, then the screenshot hook is called.
 * setScript() and run() share the frame counter and the script position, which carry on from one
 * run() to the next. The processor time of the animated frames is collected for budget().
 */
#include "engine/app/HeadlessHost.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/View.h"

namespace eng {

namespace {

// Processor time used by the whole process, in microseconds, so time spent asleep is not counted.
// For example, 2 s and 500 ns give 2000000.5.
double processMicros() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

HeadlessHost::HeadlessHost(Application& app, const Size& frameSize) : app_(app) {
    Director* director = Director::getInstance();
    // A view that is already set is kept, and frameSize then has no effect.
    if (!director->getView()) director->setView(View::create("headless", frameSize));
}

bool HeadlessHost::launch() {
    if (!app_.applicationDidFinishLaunching()) {
        logError("HeadlessHost: the application did not finish launching");
        return false;
    }
    return true;
}

void HeadlessHost::setScript(std::vector<ScriptEvent> events) {
    // run() stops at the first event of a later frame, so the list must be in frame order. The
    // stable sort keeps a press ahead of its release when both name the same frame.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    script_ = std::move(events);
    nextEvent_ = 0;
    // Events of frames already run are dropped rather than replayed late.
    while (nextEvent_ < script_.size() && script_[nextEvent_].frame <= frame_) ++nextEvent_;
}

void HeadlessHost::inject(const ScriptEvent& event) {
    Director* director = Director::getInstance();
    View* view = director->getView();
    // Like a real host: the point goes in as a window pixel and comes back through the view.
    const Vec2 window = view ? view->designToWindow(event.point) : event.point;
    switch (event.kind) {
    case ScriptEvent::TouchBegan: director->queueTouch(EventTouch::Phase::Began, 0, window); break;
    case ScriptEvent::TouchMoved: director->queueTouch(EventTouch::Phase::Moved, 0, window); break;
    case ScriptEvent::TouchEnded: director->queueTouch(EventTouch::Phase::Ended, 0, window); break;
    case ScriptEvent::TouchCancelled: director->queueTouch(EventTouch::Phase::Cancelled, 0, window); break;
    case ScriptEvent::KeyPressed:
        director->queueKey(static_cast<EventKeyboard::KeyCode>(event.key), true);
        break;
    case ScriptEvent::KeyReleased:
        director->queueKey(static_cast<EventKeyboard::KeyCode>(event.key), false);
        break;
    case ScriptEvent::Screenshot: break;  // after the frame is drawn
    }
}

int HeadlessHost::run(int frames) {
    Director* director = Director::getInstance();
    int ran = 0;
    // The end request is tested between frames: the frame that raises it still completes and is
    // counted, and the result can be less than `frames`.
    for (; ran < frames && !director->isEndRequested(); ++ran) {
        ++frame_;
        std::vector<int> screenshots;
        for (; nextEvent_ < script_.size() && script_[nextEvent_].frame <= frame_; ++nextEvent_) {
            const ScriptEvent& event = script_[nextEvent_];
            if (event.kind == ScriptEvent::Screenshot) screenshots.push_back(event.frame);
            else inject(event);
        }
        // While the director is paused, frames still count and events are still queued, but no
        // time sample is added.
        if (director->isAnimating()) {
            const double start = processMicros();
            director->mainLoop(kFrameSeconds);
            frameMicros_.push_back(processMicros() - start);
        }
        // Called once per screenshot event, after drawing: two such events due in frame 5 give two
        // calls with 5.
        if (screenshotHook_)
            for (size_t i = 0; i < screenshots.size(); ++i) screenshotHook_(frame_);
    }
    return ran;
}

void HeadlessHost::enterBackground() { app_.applicationDidEnterBackground(); }
void HeadlessHost::enterForeground() { app_.applicationWillEnterForeground(); }

FrameBudget HeadlessHost::budget() const {
    FrameBudget result;
    result.frames = static_cast<int>(frameMicros_.size());
    // Without samples, the other fields keep their defaults.
    if (frameMicros_.empty()) return result;
    std::vector<double> sorted = frameMicros_;
    std::sort(sorted.begin(), sorted.end());
    result.minMicros = sorted.front();
    result.maxMicros = sorted.back();
    // For an even count this is the upper of the two middle values: 10, 20, 30, 40 gives index 2,
    // so 30.
    result.medianMicros = sorted[sorted.size() / 2];
    return result;
}

std::string HeadlessHost::budgetReport() const {
    const FrameBudget b = budget();
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "frames %d, cpu per frame min %.0f us, median %.0f us, max %.0f us", b.frames,
                  b.minMicros, b.medianMicros, b.maxMicros);
    return buffer;
}

}  // namespace eng
