/*
 * Creates and copies single animation frames; a copy shares the sprite frame but has its own delay
 * and user info.
 */
#include "engine/nodes/AnimationFrame.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    return createAutoreleased<AnimationFrame>(frame, delayUnits, userInfo);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo) {
    frame_ = frame;
    // Goes through the setter so that a negative delay becomes 0.
    setDelayUnits(delayUnits);
    userInfo_ = userInfo;
    return true;
}

AnimationFrame* AnimationFrame::clone() const { return create(frame_.get(), delayUnits_, userInfo_); }

}  // namespace eng
