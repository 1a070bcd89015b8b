/*
 * Builds and copies the frame lists that Animate plays. The other ways of adding a frame all end
 * in addFrame(), which keeps the running total of delay units that the duration is computed from.
 */
#include "engine/nodes/Animation.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

Animation* Animation::create() { return createAutoreleased<Animation>(); }

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* f : frames) animation->addSpriteFrame(f);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    for (AnimationFrame* f : frames) animation->addFrame(f);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    // The frames are copied, so changing a delay in the copy leaves this animation alone; the
    // sprite frames inside are shared. addFrame() also rebuilds the copy's total.
    for (AnimationFrame* f : frames_) copy->addFrame(f->clone());
    copy->delayPerUnit_ = delayPerUnit_;
    copy->loops_ = loops_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    addFrame(AnimationFrame::create(frame, 1));
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logError("Animation: no picture \"%s\"; frame skipped", filename.c_str());
        return;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

void Animation::addFrame(AnimationFrame* frame) {
    if (!frame) return;
    frames_.pushBack(frame);
    // The units are read once, here: a frame's delay must be set before it is added, or the total
    // no longer matches. Units 1, 2, 1 total 4, which at 0.1 s per unit lasts 0.4 s.
    totalDelayUnits_ += frame->getDelayUnits();
}

}  // namespace eng
