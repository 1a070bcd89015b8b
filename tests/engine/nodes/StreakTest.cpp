// Motion streaks: points laid as the node moves, faded out over the fade time, drawn where they were laid.
#include <gtest/gtest.h>

#include "engine/nodes/MotionStreak.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/scene/ActionInterval.h"
#include "engine/scene/SceneTestSupport.h"

using namespace eng;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int coveredInColumn(const hmtest::Canvas& canvas, int x) {
    int n = 0;
    for (int y = 0; y < canvas.image.getHeight(); ++y) n += pixelA(canvas.at(x, y)) > 0;
    return n;
}

}  // namespace

TEST(StreakTest, LaysPointsOnlyAfterTheMinimumSegment) {
    MotionStreak* streak = MotionStreak::create(0.5f, 10, 4, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
    streak->update(kFrame);  // the starting point
    EXPECT_EQ(streak->getPointCount(), 1u);
    streak->setPosition(5, 0);
    streak->update(kFrame);
    EXPECT_EQ(streak->getPointCount(), 1u);  // 5 < 10
    streak->setPosition(12, 0);
    streak->update(kFrame);
    EXPECT_EQ(streak->getPointCount(), 2u);
}

TEST(StreakTest, PointsFadeOutAfterTheFadeTime) {
    MotionStreak* streak = MotionStreak::create(0.5f, 0, 4, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(float(i * 5), 0);
        streak->update(kFrame);
    }
    EXPECT_EQ(streak->getPointCount(), 10u);
    for (int i = 0; i < 30; ++i) streak->update(kFrame);  // 0.5 s standing still
    // Only the head is left, and one point is no ribbon.
    EXPECT_LE(streak->getPointCount(), 1u);
    hmtest::Canvas canvas(60, 10);
    streak->setPosition(45, 5);
    streak->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    EXPECT_EQ(coveredInColumn(canvas, 20), 0);
    streak->reset();
    streak->update(kFrame);
    EXPECT_EQ(streak->getPointCount(), 1u);
}

TEST(StreakTest, RibbonStaysWhereItWasLaidAsTheNodeMovesOn) {
    Node* parent = Node::create();
    parent->setPosition(0, 10);
    MotionStreak* streak = MotionStreak::create(1.0f, 1, 6, Color3B::WHITE, static_cast<Texture2D*>(nullptr));
    parent->addChild(streak);
    for (int x = 0; x <= 30; x += 2) {
        streak->setPosition(float(x), 0);
        streak->update(kFrame);
    }
    hmtest::Canvas canvas(40, 20);
    parent->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // A ribbon about 6 high around y = 10 from x = 0 to 30, nothing beyond the head.
    EXPECT_GE(coveredInColumn(canvas, 15), 5);
    EXPECT_LE(coveredInColumn(canvas, 15), 7);
    EXPECT_GT(pixelA(canvas.at(15, 10)), 0u);
    EXPECT_EQ(coveredInColumn(canvas, 35), 0);
    // Older points are fainter than the head.
    EXPECT_LT(pixelA(canvas.at(2, 10)), pixelA(canvas.at(28, 10)));
}

class StreakInFrameLoopTest : public scenetest::SceneTest {};

TEST_F(StreakInFrameLoopTest, FollowsAMoveActionFrameByFrame) {
    MotionStreak* streak = MotionStreak::create(0.5f, 0.2f, 20, Color3B(255, 0, 0), static_cast<Texture2D*>(nullptr));
    scene->addChild(streak);
    streak->runAction(MoveBy::create(0.5f, Vec2(300, 0)));
    frames(31);
    EXPECT_EQ(streak->getPosition(), Vec2(300, 0));
    EXPECT_GE(streak->getPointCount(), 25u);
    frames(40);  // standing still: everything laid has faded
    EXPECT_LE(streak->getPointCount(), 1u);
}
