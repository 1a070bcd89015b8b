#pragma once
// Per-frame updates and timed callbacks of targets, with pause of targets.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {

class Ref;

// Timing rules: an entry added during frame N is first considered on frame N + 1 with that frame's
// dt. Elapsed time is accumulated in double precision, the remainder carried over and a rounding
// error left by frames that sum to the interval dropped, so a 1.0 s interval at 1/60 s frames fires
// on frames 60, 120, ... without drift and is handed exactly 1.0 every time. Removing entries (even the
// running one, or the target itself) from inside a callback is safe: the target is retained while
// its callback runs, and removed entries are skipped.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `callback` every `interval` seconds (every frame when 0): the first call after `delay` if it
    // is above 0, else after `interval`, then `repeat` more calls (kRepeatForever for no end). The
    // callback gets the time since its previous call: the interval (or the delay, for the first
    // call after one) for timed calls, the frame's time for per-frame ones. Scheduling a (target, key) that is already
    // scheduled only changes its interval and callback; its timing goes on.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // `callback` every frame with the frame's dt; lower priorities first, equal ones in order of
    // scheduling. Per-frame updates run before timed callbacks.
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    // A paused target's updates and timers do not advance.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // A time scale of 2 runs everything twice as fast (1 by default).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Marks the start of a frame: entries added from now on wait for the next frame. The director
    // calls it before the input stage; update() calls it itself when nobody did.
    void beginFrame();
    // Runs the frame's updates, then its timed callbacks. Timers count the frame's time in double
    // precision (the director hands the exact fixed step); updates and actions get it as a float.
    void update(double frameSeconds);

    // Extra per-frame work run after the timers (the action manager is one).
    void setPostUpdate(std::function<void(float)> postUpdate) { postUpdate_ = std::move(postUpdate); }

    // Number of live entries (updates plus timers), for tests and diagnostics.
    size_t entryCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    Timer* findTimer(const std::string& key, const Ref* target) const;
    UpdateEntry* findUpdate(const Ref* target) const;
    void addUpdateSorted(std::unique_ptr<UpdateEntry> entry);
    void runTimer(Timer& timer, double dt);
    void compact();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;  // added while updating
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::unordered_set<const Ref*> pausedTargets_;
    std::function<void(float)> postUpdate_;
    unsigned long frame_ = 0;
    bool frameBegun_ = false;
    bool updating_ = false;
    bool needsCompact_ = false;
    float timeScale_ = 1;
};

}  // namespace eng
