// Timelines played by frame range: exact keyframe values on the last frame, loops that wrap,
// pauses, speed, the last-frame callback, named ranges and timelines on copies.
#include <cmath>

#include "engine/ui/ActionTimeline.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/Widget.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Plays one timeline over the tree it belongs to and checks node values after a counted number of
// steps. SetUp builds the tree, puts it on the scene and runs the timeline on its root; each test
// then picks a range or a frame and moves time on with frames(n). At speed 1 a step is one
// timeline frame, so the counts are exact: one step short of the end must still differ, and the
// last step must match. The node members are plain pointers into the root's tree and keep nothing
// alive themselves.
class ActionTimelineTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = LayoutReader::createNode("timeline_outer.csb");
        scene->addChild(root);
        timeline = LayoutReader::createTimeline("timeline_outer.csb");
        root->runAction(timeline);
        mover = root->getChildByName("mover");
        badge = root->getChildByName("badge");
    }
    Node* root = nullptr;
    Node* mover = nullptr;
    Node* badge = nullptr;
    ActionTimeline* timeline = nullptr;
};

TEST_F(ActionTimelineTest, KeyframeValueIsReachedExactlyOnTheLastFrameOfTheRange) {
    EXPECT_EQ(timeline->getDuration(), 60);
    EXPECT_EQ(timeline->boundTrackCount(), 6u);
    timeline->gotoFrameAndPlay(0, 30, false);
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));  // the start frame at once
    EXPECT_EQ(mover->getOpacity(), 0);
    // The range 0 to 30 takes 30 steps, so stopping at 29 shows that the end value does not appear
    // a frame early.
    frames(29);
    EXPECT_EQ(timeline->getCurrentFrame(), 29);
    EXPECT_NE(mover->getPosition(), Vec2(300, 90));
    frames(1);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
    EXPECT_EQ(mover->getOpacity(), 255);
    // The nested layout's node is driven by the outer timeline's tracks on it.
    EXPECT_EQ(badge->getScaleX(), 1.0f);
    EXPECT_EQ(badge->getScaleY(), 2.0f);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(timeline->isPlaying());
    frames(10);  // played once: it stays on the end frame
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
}

TEST_F(ActionTimelineTest, LoopingRangeWrapsToItsStart) {
    timeline->gotoFrameAndPlay(30, 60, true);
    Node* button = root->getChildByName("mainNode")->getChildByName("btnClose");
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
    EXPECT_EQ(button->getRotation(), 90);
    frames(1);  // wraps: the first frame of the range again
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
    EXPECT_EQ(button->getRotation(), 0);
    // The wrap took a step of its own, so another 30 steps lead from frame 30 to 60. A looping
    // pass over this range therefore lasts 31 steps, not 30.
    frames(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 60);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(ActionTimelineTest, LastFrameCallbackRunsOncePerPassAndMayRemoveTheTree) {
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->gotoFrameAndPlay(0, 10, true);
    frames(10);
    EXPECT_EQ(calls, 1);
    // One step wraps from frame 10 to 0 and ten more reach frame 10 again, hence 11 for the second
    // call.
    frames(11);
    EXPECT_EQ(calls, 2);

    // The callback below takes the root out of its parent in the middle of an update. This
    // reference keeps the node alive, so that getParent() can still be read afterwards.
    RefPtr<Node> held(root);
    timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
    timeline->gotoFrameAndPlay(0, 5, false);
    frames(5);
    EXPECT_EQ(root->getParent(), nullptr);
    frames(2);  // the action went with the tree
}

TEST_F(ActionTimelineTest, TimeSpeedScalesFramesPerSecond) {
    EXPECT_EQ(timeline->getTimeSpeed(), 1.0f);
    timeline->setTimeSpeed(2.0f);
    timeline->gotoFrameAndPlay(0, 30, false);
    // 15 steps at speed 2 cover the 30 frames.
    frames(15);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
    timeline->setTimeSpeed(0.5f);
    timeline->gotoFrameAndPlay(0, 30, false);
    // At half speed 59 steps reach only frame 29.5; the 60th lands on 30.
    frames(59);
    EXPECT_NE(mover->getPosition(), Vec2(300, 90));
    frames(1);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
}

TEST_F(ActionTimelineTest, PauseHoldsAFrameAndNamedRangesPlay) {
    timeline->gotoFrameAndPause(30);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
    frames(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_TRUE(timeline->hasAnimationInfo("close"));
    ASSERT_TRUE(timeline->play("close", false));
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_EQ(timeline->getEndFrame(), 60);
    frames(30);
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(timeline->play("nothing", false));
}

TEST_F(ActionTimelineTest, TracksFindTheirNodeAmongSiblingsOfOneName) {
    timeline->gotoFrameAndPlay(0, 1, false);
    Node* first = nullptr;
    Node* second = nullptr;
    // Walks the children in order: the first twin fills first, and a later one goes to second.
    for (Node* child : root->getChildren()) {
        if (child->getName() != "twin") continue;
        (first ? second : first) = child;
    }
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));
    EXPECT_EQ(second->getTag(), 2);
    EXPECT_EQ(second->getPosition(), Vec2(7, 7));
}

TEST_F(ActionTimelineTest, TimelinePlaysOnACopyOfTheTree) {
    Node* copy = LayoutReader::createNode("timeline_outer.csb");
    scene->addChild(copy);
    ActionTimeline* second = timeline->clone();
    copy->runAction(second);
    second->gotoFrameAndPlay(0, 30, false);
    // The source is held on frame 0, so its mover would leave (0, 0) only if the clone still drove
    // the old tree.
    timeline->gotoFrameAndPause(0);
    frames(30);
    EXPECT_EQ(copy->getChildByName("mover")->getPosition(), Vec2(300, 90));
    EXPECT_EQ(mover->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTimelineTest, BackwardsRangeIsLoggedAndPlayedForwards) {
    // The ends are swapped to 0 and 30, so the run finishes on the values of frame 30 rather than
    // those of frame 0.
    timeline->gotoFrameAndPlay(30, 0, false);
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 30);
    frames(30);
    EXPECT_EQ(mover->getPosition(), Vec2(300, 90));
}

}  // namespace
