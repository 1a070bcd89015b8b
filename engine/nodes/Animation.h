#pragma once
// A frame animation: sprite frames with their durations, played by the Animate action.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/AnimationFrame.h"
#include "engine/nodes/SpriteFrame.h"

namespace eng {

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
