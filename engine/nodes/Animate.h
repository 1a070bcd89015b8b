#pragma once
// The action that plays a frame animation on a sprite.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Animation.h"
#include "engine/scene/ActionInterval.h"

namespace eng {

// Frame i shows from the moment the summed delay units before it have elapsed, so with a 0.1 s
// frame delay at 60 frames per second each frame shows for exactly 6 frames. Loops run the frames
// again; the last frame stays at the end unless the animation restores the original frame. On a
// node that is not a sprite it only takes its time.
class Animate : public ActionInterval {
public:
    // A null animation is logged and gives an action of no duration that shows nothing.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animate* reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    RefPtr<Animation> animation_;
    std::vector<float> splitTimes_;  // start of each frame as a fraction of one loop
    RefPtr<SpriteFrame> originalFrame_;
    int nextFrame_ = 0;
    int currentFrame_ = -1;
    unsigned executedLoops_ = 0;
};

}  // namespace eng
