/*
 * Timed actions that convert elapsed time to progress and write a node property from it.
 * startWithTarget must come first: it records the node's current value, and update then computes
 * start plus change times t. Because each value is worked out from the start and not from the
 * previous frame, rounding errors do not build up, and a composite or an ease can supply t
 * directly. The By kinds are given the change, or a factor for scale, while the To kinds are given
 * the end value.
 */
#include "engine/scene/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Negative durations, and NaN, become 0, so later code only has to handle zero as a special case.
bool ActionInterval::initWithDuration(float duration) {
    duration_ = duration > 0 ? duration : 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// Half a second into a 2 second action gives t = 0.25. With no duration t is 1 at once, which
// avoids dividing by zero.
void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
    // The same test as in isDone, so the step that makes the action done is also the one that
    // sends update(1). If the two differed, the action could end just short of its final value.
    if (elapsed_ + kActionTimeEpsilon >= duration_) t = 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

// A zero-length action already counts as done before its first step.
bool ActionInterval::isDone() const { return elapsed_ + kActionTimeEpsilon >= duration_; }

// Fallback for actions that cannot know where the node came from.
ActionInterval* ActionInterval::reverse() const {
    logWarning("Action: this action has no reverse; a copy runs instead");
    return clone();
}

// --- DelayTime --------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- MoveBy, MoveTo ------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// The start is read anew on every run, so repeating the action moves the node on by delta_ each
// time.
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
// Goes back by the same offset from wherever the node is then, not to a remembered position.
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

// The base call has to come first because it sets start_. From (10, 0) to (30, 0), delta_ becomes
// (20, 0). It is recomputed at each start, so a second run from another place still ends at end_.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

// Passes end_, since delta_ is only valid for the run that computed it.
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

MoveTo* MoveTo::reverse() const {
    logWarning("Action: MoveTo has no reverse; a copy runs instead");
    return clone();
}

// --- ScaleTo, ScaleBy ------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleBy();
    action->init(duration, scaleX, scaleY);  // endX_/endY_ hold the factors
    action->autorelease();
    return action;
}

// Skips ScaleTo's own start, which would treat endX_ and endY_ as final scales. A node at scale 2
// with factor 1.5 gets a change of 2 * 1.5 - 2 = 1 and ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }

// Uses reciprocal factors: doubling is undone by 0.5. A factor of 0 has no reciprocal, so it stays
// 0.
ScaleBy* ScaleBy::reverse() const {
    return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0);
}

// --- RotateTo, RotateBy ---------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The short way round: both angles brought within half a turn of each other.
    start_ = std::remainder(target->getRotation(), 360.0f);
    // From 350 to 10 degrees, start_ is -10 and delta_ is 20, so the node turns 20 degrees and not
    // 340 the other way. The final angle can differ from end_ by a full turn: from 170 to -170 it
    // finishes at 190.
    delta_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

// The angle is not wrapped here, so a change of 720 makes two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

// --- FadeTo, FadeIn, FadeOut ------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

// Keeps the opacity the node has now, so a fade that starts part way continues from there without
// a jump.
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

// Computed in float and rounded: from 0 to 255 at t = 0.5 is 127.5, which becomes 128. The clamp
// keeps a t outside 0..1 from producing a value that would wrap when narrowed to 8 bits.
void FadeTo::update(float t) {
    if (!target_) return;
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

FadeTo* FadeTo::clone() const { return create(duration_, to_); }

// Sets only the end value, full opacity. A node that is already opaque shows no change unless its
// opacity is lowered first.
FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->init(duration, 255);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const { return create(duration_); }
// Fades to 0 from the opacity at that moment, whatever it was before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->init(duration, 0);
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const { return create(duration_); }
// Ends at 255, even if the node was only partly opaque before it faded out.
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace eng
