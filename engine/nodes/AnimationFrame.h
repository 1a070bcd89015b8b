#pragma once
// One frame of a frame animation.
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/nodes/SpriteFrame.h"

namespace eng {

// One frame: its sprite frame and how many delay units it lasts.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo = {});
    bool init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo);
    AnimationFrame* clone() const;

    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setSpriteFrame(SpriteFrame* frame) { frame_ = frame; }
    float getDelayUnits() const { return delayUnits_; }
    void setDelayUnits(float units) { delayUnits_ = units > 0 ? units : 0; }
    const ValueMap& getUserInfo() const { return userInfo_; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_ = 1;
    ValueMap userInfo_;
};

}  // namespace eng
