#pragma once
// A frame animation: sprite frames with their durations, played by the Animate action.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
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

// Duration of one loop = total delay units x delay per unit; `loops` loops in all.
class Animation : public Ref {
public:
    static Animation* create();
    // Every frame one unit of `delayPerUnit` seconds.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }
    Animation* clone() const;

    // Appends a frame of one unit (null frames are ignored).
    void addSpriteFrame(SpriteFrame* frame);
    // Appends the whole picture of a file as a frame (logged and skipped when it does not load).
    void addSpriteFrameWithFile(const std::string& filename);
    void addFrame(AnimationFrame* frame);
    const RefVector<AnimationFrame*>& getFrames() const { return frames_; }

    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds > 0 ? seconds : 0; }
    float getTotalDelayUnits() const { return totalDelayUnits_; }
    // One loop, seconds.
    float getDuration() const { return totalDelayUnits_ * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its original frame again when the animation ends.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }

private:
    RefVector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0;
    float totalDelayUnits_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

}  // namespace eng
