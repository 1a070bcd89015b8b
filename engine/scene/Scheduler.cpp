#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Frame times that sum to an interval exactly (in real numbers) may fall a rounding error short.
constexpr double kTimeEpsilon = 1e-6;
// Catch-up calls of one timer in one frame after a long frame; the rest of the backlog is dropped.
constexpr int kMaxCallsPerFrame = 100;

}  // namespace

struct Scheduler::UpdateEntry {
    Ref* target;
    int priority;
    Callback callback;
    unsigned long stamp;
    bool dead = false;
};

struct Scheduler::Timer {
    Ref* target;
    std::string key;
    // Shared so that re-scheduling from inside the callback cannot free the function running.
    std::shared_ptr<Callback> callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;
    unsigned executed = 0;
    double elapsed = 0;
    bool useDelay = false;
    unsigned long stamp = 0;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const Ref* target) const {
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& t : *list)
            if (t->target == target && t->key == key && !t->dead) return t.get();
    return nullptr;
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const Ref* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& u : *list)
            if (u->target == target && !u->dead) return u.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (paused) pausedTargets_.insert(target);
    if (Timer* existing = findTimer(key, target)) {
        // The same callback scheduled again (a clock started twice): one timer, new interval.
        existing->interval = interval;
        existing->callback = std::make_shared<Callback>(std::move(callback));
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::make_shared<Callback>(std::move(callback));
    timer->interval = interval > 0 ? interval : 0;
    timer->delay = delay > 0 ? delay : 0;
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->stamp = frame_;
    (updating_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->dead = true;
        needsCompact_ = true;
        if (!updating_) compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const { return findTimer(key, target); }

void Scheduler::addUpdateSorted(std::unique_ptr<UpdateEntry> entry) {
    const int priority = entry->priority;
    auto at = std::upper_bound(updates_.begin(), updates_.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& u) { return p < u->priority; });
    updates_.insert(at, std::move(entry));
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    if (paused) pausedTargets_.insert(target);
    if (UpdateEntry* existing = findUpdate(target)) {
        if (existing->priority == priority) return;
        existing->dead = true;  // re-added below at its new priority
        needsCompact_ = true;
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = std::move(callback);
    entry->stamp = frame_;
    if (updating_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        addUpdateSorted(std::move(entry));
        if (needsCompact_) compact();
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        entry->dead = true;
        needsCompact_ = true;
        if (!updating_) compact();
    }
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    bool any = false;
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list)
            if (t->target == target && !t->dead) t->dead = any = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list)
            if (u->target == target && !u->dead) u->dead = any = true;
    pausedTargets_.erase(target);
    if (!any) return;
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_})
        for (auto& t : *list) t->dead = true;
    for (auto* list : {&updates_, &pendingUpdates_})
        for (auto& u : *list) u->dead = true;
    pausedTargets_.clear();
    needsCompact_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(Ref* target) { pausedTargets_.insert(target); }
void Scheduler::resumeTarget(Ref* target) { pausedTargets_.erase(target); }
bool Scheduler::isTargetPaused(const Ref* target) const { return pausedTargets_.count(target) != 0; }

size_t Scheduler::entryCount() const {
    size_t n = 0;
    for (const auto* list : {&timers_, &pendingTimers_})
        for (const auto& t : *list) n += !t->dead;
    for (const auto* list : {&updates_, &pendingUpdates_})
        for (const auto& u : *list) n += !u->dead;
    return n;
}

void Scheduler::beginFrame() {
    ++frame_;
    frameBegun_ = true;
}

void Scheduler::runTimer(Timer& timer, double dt) {
    timer.elapsed += dt;
    for (int calls = 0; calls < kMaxCallsPerFrame; ++calls) {
        const double due = timer.useDelay ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeEpsilon < due) return;
        // A timed call is handed its interval: the remainder is carried to the next call, so the
        // time between calls is the interval exactly. A per-frame timer gets what passed.
        const float sinceLast = static_cast<float>(due > 0 ? due : timer.elapsed);
        timer.elapsed = due > 0 ? timer.elapsed - due : 0;
        // Frames that sum to the interval in real numbers leave a rounding error, not time: drop
        // it so that it cannot build up over a long level.
        if (timer.elapsed < kTimeEpsilon) timer.elapsed = 0;
        timer.useDelay = false;
        ++timer.executed;
        if (timer.repeat != kRepeatForever && timer.executed > timer.repeat) {
            timer.dead = true;
            needsCompact_ = true;
        }
        RefPtr<Ref> hold(timer.target);
        std::shared_ptr<Callback> callback = timer.callback;
        (*callback)(sinceLast);
        // Stopped, re-armed from inside (it then waits for the next frame), or once per frame.
        if (timer.dead || timer.stamp == frame_ || due <= 0) return;
    }
    timer.elapsed = 0;
}

void Scheduler::update(double frameSeconds) {
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    const double exact = frameSeconds * timeScale_;
    const auto dt = static_cast<float>(exact);
    updating_ = true;
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = *updates_[i];
        if (entry.dead || entry.stamp == frame_ || pausedTargets_.count(entry.target)) continue;
        RefPtr<Ref> hold(entry.target);
        entry.callback(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        if (timer.dead || timer.stamp == frame_ || pausedTargets_.count(timer.target)) continue;
        runTimer(timer, exact);
    }
    if (postUpdate_) postUpdate_(dt);
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    for (auto& t : pendingTimers_) timers_.push_back(std::move(t));
    pendingTimers_.clear();
    for (auto& u : pendingUpdates_) addUpdateSorted(std::move(u));
    pendingUpdates_.clear();
    if (!needsCompact_) return;
    needsCompact_ = false;
    // Freeing a callback can free what it captured, down to a node whose destructor calls back in
    // here: the lists are made consistent first and the entries freed last.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    auto keepTimer = std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; });
    for (auto it = keepTimer; it != timers_.end(); ++it) deadTimers.push_back(std::move(*it));
    timers_.erase(keepTimer, timers_.end());
    auto keepUpdate = std::stable_partition(updates_.begin(), updates_.end(), [](const auto& u) { return !u->dead; });
    for (auto it = keepUpdate; it != updates_.end(); ++it) deadUpdates.push_back(std::move(*it));
    updates_.erase(keepUpdate, updates_.end());
    deadTimers.clear();
    deadUpdates.clear();
}

}  // namespace eng
