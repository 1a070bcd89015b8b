// Frame animations: the cache by name, Animate's frame timing at 60 fps, loops, restoring the
// original frame, and Animate inside the frame loop.
#include <gtest/gtest.h>

#include "engine/nodes/Animate.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/ActionComposite.h"
#include "engine/scene/ActionInstant.h"
#include "engine/scene/SceneTestSupport.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// One step at 60 fps. A delay of 0.1 s is therefore 6 steps, the unit behind the expected counts
// below.
constexpr float kFrame = 1.0f / 60.0f;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Four pixels of different colours, each cut out as a 1 x 1 frame, so a frame's index is
        // also its x position in the texture.
        texture = hmtest::makeTexture(4, 1, {packPixel(255, 0, 0, 255), packPixel(0, 255, 0, 255),
                                             packPixel(0, 0, 255, 255), packPixel(255, 255, 255, 255)});
        for (int i = 0; i < 4; ++i) frames.emplace_back(SpriteFrame::createWithTexture(texture.get(), Rect(float(i), 0, 1, 1)));
        // Starting on frame 3, which threeFrames leaves out, makes it plain whether the animation
        // or the original frame is showing.
        sprite = Sprite::createWithSpriteFrame(frames[3].get());  // the "original" frame
    }
    // The cache outlives a single test, so names stored by one would otherwise be found by the
    // next.
    void TearDown() override { AnimationCache::getInstance().removeAll(); }

    // Frames 0..2 of the texture, `delay` each.
    Animation* threeFrames(float delay, unsigned loops = 1) {
        return Animation::createWithSpriteFrames({frames[0].get(), frames[1].get(), frames[2].get()}, delay, loops);
    }
    // Which of the four frames the sprite shows, -1 for another.
    int shown() const {
        for (int i = 0; i < 4; ++i)
            if (sprite->isFrameDisplayed(frames[size_t(i)].get())) return i;
        return -1;
    }
    // Steps `action` frame by frame and records the frame shown after each step.
    std::vector<int> run(ActionInterval* action, int steps) {
        // Stops when the action is done, so the length of the result is the number of steps it
        // took, and `steps` is only an upper bound. It does not call stop(), which tests of the
        // restored frame have to do themselves.
        std::vector<int> seen;
        action->startWithTarget(sprite);
        for (int i = 0; i < steps && !action->isDone(); ++i) {
            action->step(kFrame);
            seen.push_back(shown());
        }
        return seen;
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    Sprite* sprite = nullptr;
};

// Expands pairs of value and count, so {{0, 2}, {1, 1}} gives 0, 0, 1.
std::vector<int> repeated(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> out;
    for (auto [value, count] : runs) out.insert(out.end(), size_t(count), value);
    return out;
}

}  // namespace

TEST_F(AnimationTest, DurationIsUnitsTimesDelayTimesLoops) {
    Animation* a = threeFrames(0.1f, 2);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
    // The animation's own duration covers one pass, 3 x 0.1 s. Loops are multiplied in by Animate,
    // giving 0.6 s.
    EXPECT_FLOAT_EQ(Animate::create(a)->getDuration(), 0.6f);
    a->getFrames().at(1)->setDelayUnits(3);
    a = Animation::create({a->getFrames().at(0), a->getFrames().at(1)}, 0.5f);
    // The second frame now lasts 3 units and the first still 1, so 4 units of 0.5 s make 2 s.
    EXPECT_FLOAT_EQ(a->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(a->getDuration(), 2.0f);
}

TEST_F(AnimationTest, EachFrameShowsForExactlySixFramesAtATenthOfASecond) {
    const std::vector<int> seen = run(Animate::create(threeFrames(0.1f)), 100);
    // The frame is noted after the step. Step 6 lands on 0.1 s and already shows frame 1, so frame
    // 0 is seen 5 times. The last frame also gets the final step at 0.3 s, which makes 7.
    EXPECT_EQ(seen, repeated({{0, 5}, {1, 6}, {2, 7}}));  // 18 steps in all: 0.3 s
}

TEST_F(AnimationTest, DelayUnitsLengthenAFrame) {
    Animation* a = threeFrames(0.1f);
    a->getFrames().at(0)->setDelayUnits(2);
    Animation* b = Animation::create({a->getFrames().at(0), a->getFrames().at(1), a->getFrames().at(2)}, 0.1f);
    // Two units are 12 steps, seen as 11 for the same reason as above. The whole run takes 24
    // steps, or 0.4 s.
    EXPECT_EQ(run(Animate::create(b), 100), repeated({{0, 11}, {1, 6}, {2, 7}}));
}

TEST_F(AnimationTest, LoopsPlayTheFramesAgainAndEndOnTheLast) {
    const std::vector<int> seen = run(Animate::create(threeFrames(0.1f, 2)), 100);
    // Only the very first frame loses a step and only the very last gains one. At step 18 the
    // second pass begins, so frame 0 then shows for its full 6 steps, and the total is 36.
    EXPECT_EQ(seen, repeated({{0, 5}, {1, 6}, {2, 6}, {0, 6}, {1, 6}, {2, 7}}));
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimationTest, RestoreOriginalFrameWhenAsked) {
    Animation* a = threeFrames(0.1f);
    Animate* keep = Animate::create(a);
    run(keep, 100);
    keep->stop();
    EXPECT_EQ(shown(), 2);

    // Puts the original frame back by hand, since the first run left frame 2 showing and the
    // second must start from a frame it can be seen to restore.
    sprite->setSpriteFrame(frames[3].get());
    a->setRestoreOriginalFrame(true);
    Animate* restore = Animate::create(a);
    run(restore, 100);
    // Reaching the end is not enough to restore the frame: the last one stays until stop() is
    // called.
    EXPECT_EQ(shown(), 2);
    restore->stop();
    EXPECT_EQ(shown(), 3);
}

TEST_F(AnimationTest, ReverseAndCloneAreIndependentCopies) {
    Animate* forward = Animate::create(threeFrames(0.1f));
    EXPECT_EQ(run(forward->reverse(), 100), repeated({{2, 5}, {1, 6}, {0, 7}}));
    Animate* copy = forward->clone();
    // The clone has its own Animation object, so changing the settings of one does not touch the
    // other's.
    EXPECT_NE(copy->getAnimation(), forward->getAnimation());
    EXPECT_EQ(run(copy, 100), repeated({{0, 5}, {1, 6}, {2, 7}}));
}

TEST_F(AnimationTest, CacheStoresByNameAndReplaces) {
    AnimationCache& cache = AnimationCache::getInstance();
    Animation* first = threeFrames(0.1f);
    Animation* second = threeFrames(0.2f);
    cache.addAnimation(first, "walk");
    EXPECT_EQ(cache.getAnimation("walk"), first);
    EXPECT_EQ(cache.getAnimation("run"), nullptr);
    // Adding under a name already in use replaces the entry, so the size stays 1.
    cache.addAnimation(second, "walk");
    EXPECT_EQ(cache.getAnimation("walk"), second);
    EXPECT_EQ(cache.size(), 1u);
    // The cache keeps its animation alive after the frame's pool drains.
    AutoreleasePool::getInstance().clear();
    // Looks the animation up again, because after the drain only the cache is known to hold it.
    ASSERT_NE(cache.getAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(cache.getAnimation("walk")->getDelayPerUnit(), 0.2f);
    cache.removeAnimation("walk");
    EXPECT_EQ(cache.getAnimation("walk"), nullptr);
}

TEST_F(AnimationTest, NullAnimationOrNonSpriteTargetDoesNothing) {
    hmtest::LogCapture log;
    Animate* none = Animate::create(nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(log.contains("no animation"));
    // Without an animation, create still returns an action, one of zero length, so callers need
    // not check for null.
    EXPECT_EQ(none->getDuration(), 0);
    Node* plain = Node::create();
    Animate* a = Animate::create(threeFrames(0.1f));
    a->startWithTarget(plain);
    // 18 steps are the full 0.3 s. Time and the frame index advance as usual although a plain Node
    // has no frame to show.
    for (int i = 0; i < 18; ++i) a->step(kFrame);
    EXPECT_TRUE(a->isDone());
    EXPECT_EQ(a->getCurrentFrameIndex(), 2);
}

class AnimateInFrameLoopTest : public scenetest::SceneTest {};

TEST_F(AnimateInFrameLoopTest, SequenceCallsBackOnTheFrameTheAnimationEnds) {
    RefPtr<Texture2D> texture = hmtest::makeTexture(2, 1, {packPixel(255, 0, 0, 255), packPixel(0, 0, 255, 255)});
    SpriteFrame* a = SpriteFrame::createWithTexture(texture.get(), Rect(0, 0, 1, 1));
    SpriteFrame* b = SpriteFrame::createWithTexture(texture.get(), Rect(1, 0, 1, 1));
    Sprite* sprite = Sprite::createWithSpriteFrame(a);
    scene->addChild(sprite);
    int calledOnFrame = 0;
    sprite->runAction(Sequence::create(
        Animate::create(Animation::createWithSpriteFrames({a, b}, 0.25f)),
        CallFunc::create([&] { calledOnFrame = int(director()->getTotalFrames()); }), nullptr));
    const unsigned long start = director()->getTotalFrames();
    frames(15);
    EXPECT_TRUE(sprite->isFrameDisplayed(b));  // the second frame from 0.25 s (frame 15) on
    frames(20);
    // Two frames of 0.25 s end after 30 steps. The test runs 35, so a callback that comes a little
    // late is still caught and shows up as a wrong number, not as a missing call.
    EXPECT_EQ(calledOnFrame - int(start), 30);
}
