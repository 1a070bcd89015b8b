/*
 * Turns the progress of a timed action into sprite frames. init() fixes the running time and the
 * start of each frame within a loop, startWithTarget() resets the playback state, update() shows
 * the frames whose start has been reached, and stop() puts back the picture remembered at the
 * start, if any. nextFrame_ moves only forward within a loop, so a frame is set once per loop, not
 * on each update.
 */
#include "engine/nodes/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace eng {

namespace {
// Float progress carries about 1e-7 of error; a frame boundary within this counts as reached.
constexpr float kSplitEpsilon = 1e-5f;
}  // namespace

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        logError("Animate: no animation given; the action does nothing");
        animation = Animation::create();
    }
    animation_ = animation;
    // Zero loops counts as one, here and in update(), so the duration and the split into loops
    // agree.
    const unsigned loops = std::max(1u, animation->getLoops());
    initWithDuration(animation->getDuration() * float(loops));
    splitTimes_.clear();
    const float total = animation->getTotalDelayUnits();
    float accumulated = 0;
    for (AnimationFrame* frame : animation->getFrames()) {
        // Delay units 1, 2, 1 give starts 0, 0.25 and 0.75. update() indexes this list by the
        // animation's frames, so frames must not be added after init().
        splitTimes_.push_back(total > 0 ? accumulated / total : 0);
        accumulated += frame->getDelayUnits();
    }
    return true;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    nextFrame_ = 0;
    currentFrame_ = -1;
    executedLoops_ = 0;
    originalFrame_ = nullptr;
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_->getRestoreOriginalFrame())
        originalFrame_ = sprite->getSpriteFrame();
}

void Animate::update(float t) {
    const unsigned loops = std::max(1u, animation_->getLoops());
    if (t < 1.0f) {
        t *= float(loops);
        // With 2 loops, t = 0.75 becomes 1.5: loop 1, halfway through. At t = 1 the block is
        // skipped and the frames left in the last loop are shown.
        const unsigned loopNumber = unsigned(t + kSplitEpsilon);
        if (loopNumber > executedLoops_ && loopNumber < loops) {
            nextFrame_ = 0;
            ++executedLoops_;
        }
        t = t - float(loopNumber);
        if (t < 0) t = 0;
    }
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    const int count = int(frames.size());
    // A long step can pass several frames; they are set in order and the last one stays.
    for (int i = nextFrame_; i < count; ++i) {
        if (splitTimes_[i] > t + kSplitEpsilon) break;
        if (sprite && frames[i]->getSpriteFrame()) sprite->setSpriteFrame(frames[i]->getSpriteFrame());
        currentFrame_ = i;
        nextFrame_ = i + 1;
    }
}

void Animate::stop() {
    if (originalFrame_ && animation_->getRestoreOriginalFrame()) {
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(originalFrame_.get());
    }
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_->clone()); }

Animate* Animate::reverse() const {
    Animation* reversed = Animation::create();
    const auto& frames = animation_->getFrames();
    for (size_t i = frames.size(); i-- > 0;) reversed->addFrame(frames[i]->clone());
    reversed->setDelayPerUnit(animation_->getDelayPerUnit());
    reversed->setLoops(animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

}  // namespace eng
