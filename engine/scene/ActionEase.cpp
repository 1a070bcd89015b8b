/*
 * Wraps an interval action and passes it ease(t) in place of t, so the timing within the run
 * changes but the length does not. The wrapper keeps the time and forwards start, update and stop;
 * the inner action's step is never called. With a positive rate the curves map 0 to 0 and 1 to 1,
 * so the inner action still begins and ends where it would alone. Clones and reverses wrap a new
 * inner action and do not share the running one.
 */
#include "engine/scene/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

// The duration is taken once, here. On null, inner_ stays empty and the forwarding methods must
// not be called.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("Ease: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

// Reverses: the reversed inner action under the mirrored curve (in <-> out).

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }
// At rate 2, half the time gives a quarter of the progress. A rate of 1 is linear.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseIn::reverse() const { return EaseOut::create(inner_->reverse(), rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }
// The inverse function of EaseIn at the same rate: at rate 2, 0.25 gives 0.5. The rate is a
// divisor, so it must not be zero, and t must not be negative, because a fractional power of a
// negative number is not a number.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(inner_->reverse(), rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseInOut>(action, rate); }
float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}
EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }
// The curve is symmetric about its midpoint, ease(1 - t) = 1 - ease(t), so it serves as its own
// mirror and only the inner action is reversed.
EaseInOut* EaseInOut::reverse() const { return create(inner_->reverse(), rate_); }

EaseQuadraticActionIn* EaseQuadraticActionIn::create(ActionInterval* action) {
    return createAutoreleased<EaseQuadraticActionIn>(action);
}
float EaseQuadraticActionIn::ease(float t) const { return t * t; }
EaseQuadraticActionIn* EaseQuadraticActionIn::clone() const { return create(inner_->clone()); }
// The out curve is the exact mirror of this one, so the reversed action retraces the same timing
// backwards.
ActionEase* EaseQuadraticActionIn::reverse() const { return EaseQuadraticActionOut::create(inner_->reverse()); }

EaseQuadraticActionOut* EaseQuadraticActionOut::create(ActionInterval* action) {
    return createAutoreleased<EaseQuadraticActionOut>(action);
}
float EaseQuadraticActionOut::ease(float t) const { return 1.0f - (1.0f - t) * (1.0f - t); }
EaseQuadraticActionOut* EaseQuadraticActionOut::clone() const { return create(inner_->clone()); }
ActionEase* EaseQuadraticActionOut::reverse() const { return EaseQuadraticActionIn::create(inner_->reverse()); }

EaseQuadraticActionInOut* EaseQuadraticActionInOut::create(ActionInterval* action) {
    return createAutoreleased<EaseQuadraticActionInOut>(action);
}
// Gives the same values as EaseInOut at rate 2, without calling pow.
float EaseQuadraticActionInOut::ease(float t) const {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = 1.0f - t;
    return 1.0f - 2.0f * u * u;
}
EaseQuadraticActionInOut* EaseQuadraticActionInOut::clone() const { return create(inner_->clone()); }
EaseQuadraticActionInOut* EaseQuadraticActionInOut::reverse() const { return create(inner_->reverse()); }

}  // namespace eng
