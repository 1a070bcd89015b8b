/*
 * Runs scene actions on a node and checks where it stands after an exact number of frames. Time
 * moves only through frames(), and a second is 60 frames, so a 0.5 s action is expected to end on
 * its 30th frame. The fixture puts a fresh node in the running scene. Callbacks write to test
 * locals captured by reference, so those locals have to outlive the actions' last step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SceneTestSupport.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"

namespace {

using namespace eng;
using scenetest::SceneTest;

class ActionTest : public SceneTest {
protected:
    // The base SetUp has to run first, because addChild needs the scene it prepares.
    void SetUp() override {
        SceneTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionTest, MoveDelayCallFiresOnThe42ndFrameAfterTheFrameItStarted) {
    frames(3);  // started in the middle of a run, not on frame 0
    int callFrame = 0;
    const unsigned long started = director()->getTotalFrames();
    // The steps take 30 frames for the move, 12 for the delay and none for the call, which makes
    // 42. The expected gap would be 43 if a step lost a frame when handing over to the next.
    node->runAction(Sequence::create(MoveBy::create(0.5f, Vec2(30, 0)), DelayTime::create(0.2f),
                                     CallFunc::create([&] { callFrame = static_cast<int>(director()->getTotalFrames()); })));
    // The move ends exactly on its 30th frame, the call on the 42nd.
    frames(29);
    EXPECT_LT(node->getPositionX(), 30);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    // This reaches the 41st frame, the last one on which the call must not have happened.
    frames(11);
    EXPECT_EQ(callFrame, 0);
    frames(1);
    EXPECT_EQ(callFrame - static_cast<int>(started), 42);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionStartedInsideAnActionStepsFromTheNextFrame) {
    int inner = 0;
    node->runAction(CallFunc::create([&] {
        // This sequence is added while actions are being stepped. If it were stepped in that same
        // pass, its one-frame delay would end at once and inner would already be 1 after the first
        // frame.
        node->runAction(Sequence::create(DelayTime::create(1.0f / 60.0f), CallFunc::create([&] { ++inner; })));
    }));
    frames(1);  // the outer call
    EXPECT_EQ(inner, 0);
    frames(1);  // one frame of delay
    EXPECT_EQ(inner, 1);
}

TEST_F(ActionTest, RepeatForeverRunsUntilStoppedByTag) {
    int rounds = 0;
    // The call takes no time, so a round lasts exactly the 15 frames of the delay.
    Action* loop = RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++rounds; })));
    loop->setTag(1578);
    node->runAction(loop);
    frames(60);
    EXPECT_EQ(rounds, 4);  // rounds end on frames 15, 30, 45, 60: no drift
    EXPECT_EQ(node->getActionByTag(1578), loop);
    node->stopActionByTag(1578);
    EXPECT_EQ(node->getActionByTag(1578), nullptr);
    // Another 60 frames would add four rounds if the loop were still running.
    frames(60);
    EXPECT_EQ(rounds, 4);
}

TEST_F(ActionTest, QuadraticEasesHitTheirMidpoints) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to this plain function pointer. Their explicit return
        // type makes them all match it, whatever pointer type each create returns.
        ActionInterval* (*make)(ActionInterval*);
        float mid;
    } cases[] = {
        {"in", [](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionIn::create(a); }, 0.25f},
        {"out", [](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionOut::create(a); }, 0.75f},
        {"in-out", [](ActionInterval* a) -> ActionInterval* { return EaseQuadraticActionInOut::create(a); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The moves are relative and the previous case left the node at 100, so each case has to
        // start again from 0.
        node->setPosition(0, 0);
        node->runAction(c.make(MoveBy::create(1.0f, Vec2(100, 0))));
        // Frame 30 of 60 is time 0.5. Easing in gives 0.5 * 0.5 = 0.25, easing out gives 1 - 0.25
        // = 0.75, and the combined curve crosses at 0.5, so x is 25, 75 and 50.
        frames(30);
        EXPECT_NEAR(node->getPositionX(), 100 * c.mid, 1e-3);
        frames(30);
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionTest, RateEasesAndTheirReverseFollowTheCurve) {
    // The curve is read directly, without running the action. Easing in raises time to the rate,
    // 0.5^3 = 0.125, while easing out uses the inverse rate, 0.25^(1/2) = 0.5.
    EaseIn* in = EaseIn::create(MoveBy::create(1, Vec2(1, 0)), 3);
    EXPECT_NEAR(in->ease(0.5f), 0.125f, 1e-6);
    EaseOut* out = EaseOut::create(MoveBy::create(1, Vec2(1, 0)), 2);
    EXPECT_NEAR(out->ease(0.25f), 0.5f, 1e-6);
    // The bob of a tutorial hand: up and back down returns exactly to the start.
    node->setPosition(10, 10);
    auto* up = EaseQuadraticActionInOut::create(MoveBy::create(0.3f, Vec2(0, 20)));
    // The reverse is made while the sequence is being built, before the upward move has run, so it
    // can't depend on a started action. Each half lasts 18 frames.
    node->runAction(Sequence::create(up, up->reverse()));
    frames(18);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4);
    frames(18);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-4);
}

TEST_F(ActionTest, CardinalSplinePassesThroughItsControlPoints) {
    const std::vector<Vec2> points = {{0, 0}, {100, 250}, {300, -40}, {420, 90}};
    // Tension may bend the curve between control points but must not move it off them, so a nearly
    // zero and a large value are both tried. Four points make three spans, hence i / 3.
    for (float tension : {0.005f, 0.5f}) {
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 p = CardinalSplineTo::pointAt(points, tension, static_cast<float>(i) / 3.0f);
            EXPECT_NEAR(p.x, points[i].x, 1e-3);
            EXPECT_NEAR(p.y, points[i].y, 1e-3);
        }
    }
    // Run on a node over 3 s: at each second the node is on the next control point.
    node->runAction(CardinalSplineTo::create(3.0f, points, 0.005f));
    // Point 0 is where the run begins, so checking starts at point 1. Each span takes a third of
    // the 3 s, which is 60 frames.
    for (size_t i = 1; i < points.size(); ++i) {
        frames(60);
        EXPECT_NEAR(node->getPositionX(), points[i].x, 1e-2);
        EXPECT_NEAR(node->getPositionY(), points[i].y, 1e-2);
    }
    // The relative form starts from where the node is.
    node->setPosition(1000, 1000);
    // The points are offsets here. Halfway through, the curve is on its middle point (50, 50),
    // which added to the start gives (1050, 1050).
    node->runAction(CardinalSplineBy::create(1.0f, {{0, 0}, {50, 50}, {100, 0}}, 0));
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 1050, 1e-2);
    EXPECT_NEAR(node->getPositionY(), 1050, 1e-2);
}

TEST_F(ActionTest, SpawnScaleFadeRotateAndVisibilityActions) {
    node->setOpacity(0);
    node->runAction(Spawn::create(ScaleTo::create(0.2f, 2.0f), FadeIn::create(0.5f), RotateBy::create(0.5f, 360)));
    // After 12 frames the 0.2 s scale is done while the fade is still under way. The spawn lasts
    // as long as its longest children, 30 frames.
    frames(12);
    EXPECT_FLOAT_EQ(node->getScale(), 2.0f);
    EXPECT_LT(node->getOpacity(), 255);
    frames(18);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The short way round: from 350 to 5 turns by +15, not -345.
    node->setRotation(350);
    node->runAction(RotateTo::create(0.5f, 5));
    frames(15);
    // The start angle 350 counts as -10, so halfway through the 15 degree turn the node is at -10
    // + 7.5 = -2.5.
    EXPECT_NEAR(node->getRotation(), -2.5f, 1e-3);
    frames(15);
    EXPECT_NEAR(node->getRotation(), 5, 1e-3);

    // Hide acts on the first frame without using up time, and the toggle then turns the hidden
    // node visible again after the 6-frame delay.
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), ToggleVisibility::create(), nullptr));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    frames(6);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })), 3));
    frames(6);
    EXPECT_EQ(calls, 1);
    // A round is 6 frames, so 18 frames complete all three. Each relative move starts where the
    // last one ended, which gives x = 30.
    frames(12);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    frames(30);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceFreesTheNodeSafely) {
    struct Probe : Node {
        bool* freed;
        ~Probe() override { *freed = true; }
    };
    bool freed = false;
    auto* probe = createAutoreleased<Probe>();
    // The destructor writes through this pointer, so it must be set before the node can be freed.
    probe->freed = &freed;
    scene->addChild(probe);
    bool after = false;
    probe->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(), CallFunc::create([&] { after = true; })));
    // This action never ends by itself, so only the removal of its node can bring the manager's
    // count to zero.
    probe->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    frames(6);
    EXPECT_TRUE(after);  // the rest of the sequence still ran on that frame
    EXPECT_TRUE(freed);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionOnANodeOutsideTheSceneWaitsUntilItRuns) {
    Node* loose = Node::create();
    // Without a parent nothing else would keep the node alive across the frames below. The release
    // at the end balances this, once the scene holds the node.
    loose->retain();
    loose->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
    // Ten frames are more than the 6 the move needs, so x staying at 0 shows that no time passes
    // for it. Afterwards it still takes its full 6 frames.
    frames(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose);
    frames(6);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 10);
    loose->release();
}

TEST_F(ActionTest, PausedNodeKeepsItsActionsUntilResumed) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    frames(30);
    node->pause();
    // The frames spent paused must not be caught up later: the move stands at 30 and needs its
    // other 30 frames after resuming.
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, CloneRunsIndependentlyOnAnotherNode) {
    Node* other = Node::create();
    scene->addChild(other);
    auto* move = Sequence::create(MoveBy::create(0.5f, Vec2(5, 5)), ScaleBy::create(0.5f, 2.0f));
    node->runAction(move);
    // The clone is taken from an action already given to node, and it must keep its own progress
    // and target. Both nodes finish the 30-frame move and the 30-frame scale together.
    other->runAction(move->clone());
    frames(60);
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
    EXPECT_FLOAT_EQ(other->getScale(), 2);
}

}  // namespace
