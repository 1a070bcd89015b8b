/*
 * Builds actions out of other actions by turning one time value into calls on the children.
 * Sequence, Spawn and Repeat receive progress over their whole length and convert it to each
 * child's own 0..1; RepeatForever has no length, so it works from frame time in step instead. A
 * child is driven through startWithTarget, update and stop, and its own step is not used.
 * Finishing a child means update(1) and then stop, so it reaches its exact end state however long
 * the frame was.
 */
#include "engine/scene/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Tolerance on progress: a child ends on the frame whose progress reaches its end, even when the
// summed frame times fall a rounding error short.
constexpr double kProgressEpsilon = 1e-6;

// Order and repeated entries are kept. The result may be empty, which gives a composite with no
// children and zero duration.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.push_back(a);
    return kept;
}

}  // namespace

// --- Sequence -------------------------------------------------------------------------------------

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

// Turns durations into cumulative fractions of the total. Durations 1, 0 and 3 give ends_ of 0.25,
// 0.25 and 1, so an instant child has the same start and end. ends_ stays parallel to actions_,
// which update relies on.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : withoutNulls(actions)) {
        actions_.emplace_back(a);
        total += a->getDuration();
    }
    double end = 0;
    for (const auto& a : actions_) {
        end += a->getDuration();
        ends_.push_back(total > 0 ? end / total : 0.0);
    }
    // Pins the last end to exactly 1, also when the total is zero and the computed fractions are
    // all 0.
    if (!ends_.empty()) ends_.back() = 1.0;
    return initWithDuration(static_cast<float>(total));
}

// Only rewinds. Each child is started by update when its turn comes, so a child that reads the
// node's state at its start sees what the earlier ones left behind.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// At most one child is running: those before current_ were stopped when they finished, and those
// after it have not been started.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

// One call may finish several children. With ends 0.25, 0.25 and 1, a first call at t = 0.5 runs
// the first two to their end, then starts the third and gives it (0.5 - 0.25) / 0.75, about 0.33.
void Sequence::update(float t) {
    Node* target = target_;
    while (current_ < actions_.size() && target) {
        FiniteTimeAction* action = actions_[current_].get();
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        // Holds only when t has dropped since the previous child finished, as the next start
        // equals that child's end. Finished children are not entered again.
        if (t + kProgressEpsilon < start) break;
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        if (t + kProgressEpsilon >= end) {
            action->update(1);
            action->stop();
            ++current_;
            currentStarted_ = false;
            continue;
        }
        // The end test above failed and the start test passed, so end is greater than start and
        // the division is not by zero.
        action->update(static_cast<float>((t - start) / (end - start)));
        break;
    }
}

// Copies the children but not the position in the sequence, so the copy begins from its first
// child.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) reversed.push_back((*it)->reverse());
    return createWithVector(reversed);
}

// --- Spawn ----------------------------------------------------------------------------------------------

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

// Shorter children are not stretched to the longest; update rescales progress for each one.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : withoutNulls(actions)) {
        actions_.emplace_back(a);
        longest = std::max(longest, a->getDuration());
    }
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

// Every child starts before any is updated, so all of them read the same initial node state.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (const auto& a : actions_) a->startWithTarget(target);
}

// Children that already finished were stopped by update and are skipped. Marking all as finished
// then keeps an update loop that is still running from touching them again.
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    finished_.assign(actions_.size(), true);
    ActionInterval::stop();
}

// Converts shared progress to elapsed time and then to the child's own progress. In a 4 second
// Spawn, a 1 second child is halfway at t = 0.125 and ends at t = 0.25. A child without duration
// ends on the first update.
void Spawn::update(float t) {
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float d = action->getDuration();
        const double local = d > 0 ? static_cast<double>(t) * duration_ / d : 1.0;
        if (local + kProgressEpsilon >= 1.0) {
            // Set before the calls below: if the child stops this Spawn from inside update, stop()
            // passes over it and it is stopped only once.
            finished_[i] = true;
            action->update(1);
            action->stop();
        } else {
            action->update(static_cast<float>(local));
        }
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return createWithVector(copies);
}

// Each child is reversed where it stands. Short children still begin at time 0; they are not
// shifted to line up with the end.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& a : actions_) reversed.push_back(a->reverse());
    return createWithVector(reversed);
}

// --- Repeat ----------------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }

// On null, inner_ stays empty, and the other methods use it without a check, so only a
// successfully initialised object may be run. Zero times gives zero duration and the inner action
// is never started.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logError("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

// done_ equal to times_ means the last round was already stopped. Setting it here also makes any
// later update do nothing.
void Repeat::stop() {
    if (done_ < times_) inner_->stop();
    done_ = times_;
    ActionInterval::stop();
}

// Progress is counted in rounds: with 3 times and t = 0.5 it is 1.5, so one round is complete and
// the second is half way. A long frame can complete several rounds in one call.
void Repeat::update(float t) {
    const double rounds = static_cast<double>(t) * times_;
    while (done_ < times_ && target_ && rounds + kProgressEpsilon >= done_ + 1.0) {
        inner_->update(1);
        inner_->stop();
        ++done_;
        // Starting again lets a relative action take the node's present state as its new base, so
        // the rounds add up.
        if (done_ < times_ && target_) inner_->startWithTarget(target_);
    }
    // The tolerance can end a round slightly early, leaving rounds just below done_; the max turns
    // that small negative into 0.
    if (done_ < times_ && target_) inner_->update(static_cast<float>(std::max(0.0, rounds - done_)));
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }
// Reversing the inner action is enough, since all the rounds are alike.
Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

// --- RepeatForever ---------------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        logError("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

// With a 0.5 second inner action and a frame of 1.2 seconds, two rounds are completed, 0.2 seconds
// remain, and the inner action, started for a third round, is updated to 0.4.
void RepeatForever::step(float dt) {
    Node* target = target_;
    if (!target) return;
    const double d = inner_->getDuration();
    if (d <= 0) {
        // A round that takes no time runs once per frame.
        inner_->update(1);
        inner_->stop();
        // The inner action may have stopped this one, which clears target_; the local copy is only
        // used after checking the member.
        if (target_) inner_->startWithTarget(target);
        return;
    }
    elapsed_ += dt;
    // Rounds end on exact multiples of the duration; the remainder carries into the next round.
    for (int rounds = 0; elapsed_ + kActionTimeEpsilon >= d && rounds < 1000; ++rounds) {
        inner_->update(1);
        inner_->stop();
        elapsed_ -= d;
        if (!target_) return;  // stopped from inside
        inner_->startWithTarget(target);
    }
    if (elapsed_ + kActionTimeEpsilon >= d) elapsed_ = 0;  // a backlog of rounds is dropped
    // A round ended within the tolerance leaves elapsed_ slightly below zero, hence the lower
    // clamp.
    inner_->update(static_cast<float>(std::clamp(elapsed_ / d, 0.0, 1.0)));
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

}  // namespace eng
