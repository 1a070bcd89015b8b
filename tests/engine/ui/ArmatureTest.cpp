// Armatures: registration under the profile's file names, movements played once or looping,
// speed, movement events, and copies.
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/NodeCopy.h"
#include "engine/ui/UiTestSupport.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// Registers one armature's files before each test, then creates armatures by name and steps their
// movements frame by frame. Registration fills the shared ArmatureDataManager, from which
// Armature::create and the lookups find their data, so it has to come before any create call. The
// animation object of each armature plays a movement by its id, poses the bones and reports events
// to a callback. TearDown clears the manager, so no registration is carried into the next test.
class ArmatureTest : public uitest::UiTest {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test runs on an armature
    // that was not registered. TearDown still runs.
    void SetUp() override {
        UiTest::SetUp();
        // The resource profile's names for folder "armature" and armature "waver" (the plist's
        // with two slashes, as the profile builds it).
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "armature/waver/waver0.png", "armature//waver/waver0.plist", "armature/waver/waver.ExportJson"));
    }
    void TearDown() override {
        ArmatureDataManager::getInstance()->clear();
        UiTest::TearDown();
    }
};

TEST_F(ArmatureTest, BonesStartInTheirRestPose) {
    Armature* armature = Armature::create("waver");
    Sprite* hand = armature->getBone("hand");
    ASSERT_NE(hand, nullptr);
    // Bones form a tree: the hand hangs under the body, so its position and rotation are relative
    // to the body.
    EXPECT_EQ(hand->getParent(), armature->getBone("body"));
    EXPECT_EQ(hand->getPosition(), Vec2(30, 0));
    EXPECT_EQ(hand->getRotation(), 10);
    EXPECT_EQ(hand->getContentSize(), Size(8, 8));
    EXPECT_TRUE(hand->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("waver_hand.png")));
}

TEST_F(ArmatureTest, LoopingMovementAppliesOverTheRestPoseAndWraps) {
    Armature* armature = Armature::create("waver");
    scene->addChild(armature);
    std::vector<MovementEventType> events;
    // Set before play(), because START is among the events expected below and belongs to the
    // beginning of the movement.
    armature->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType type, const std::string& id) {
            EXPECT_EQ(id, "wave");
            events.push_back(type);
        });
    armature->getAnimation()->play("wave");
    Sprite* hand = armature->getBone("hand");
    const SpriteFrame* firstFrame = hand->getSpriteFrame();
    frames(10);
    EXPECT_EQ(hand->getRotation(), 50);  // rest 10 + 40
    // The movement also changes the picture: halfway through, the hand shows the body's frame.
    EXPECT_TRUE(hand->isFrameDisplayed(SpriteFrameCache::getInstance().getSpriteFrameByName("waver_body.png")));
    // 20 frames make one full pass, which brings the hand back to its rest angle of 10 and reports
    // a single LOOP_COMPLETE.
    frames(10);
    EXPECT_EQ(hand->getRotation(), 10);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(events, (std::vector<MovementEventType>{MovementEventType::START, MovementEventType::LOOP_COMPLETE}));
    EXPECT_NE(firstFrame, nullptr);
}

TEST_F(ArmatureTest, OnceMovementStopsOnItsLastFrameAtItsSpeedTimesTheScale) {
    Armature* armature = Armature::create("waver");
    scene->addChild(armature);
    int completes = 0;
    armature->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::COMPLETE) ++completes;
    });
    armature->getAnimation()->setSpeedScale(0.5f);  // movement speed 2 x 0.5: one frame per 1/60 s
    armature->getAnimation()->play("jump");
    // At one movement frame per step the jump takes 12 steps. If the scale were ignored, speed 2
    // would finish it after 6 and this check would fail.
    frames(11);
    EXPECT_EQ(completes, 0);
    frames(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(armature->getBone("body")->getPosition(), Vec2(0, 60));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    // A finished movement must not report COMPLETE again while time goes on.
    frames(5);
    EXPECT_EQ(completes, 1);
}

TEST_F(ArmatureTest, UnknownNamesAreLoggedAndHarmless) {
    hmtest::LogCapture log;
    Armature* nobody = Armature::create("nobody");
    ASSERT_NE(nobody, nullptr);
    EXPECT_EQ(nobody->getChildrenCount(), 0u);
    nobody->getAnimation()->play("wave");
    Armature* armature = Armature::create("waver");
    armature->getAnimation()->play("dance");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("", "", "armature/none/none.ExportJson"));
    // Four calls above use unknown names or files. At least three lines are required, so the test
    // does not fix which of them log or how often.
    EXPECT_GE(log.lines().size(), 3u);
}

TEST_F(ArmatureTest, CopyPlaysTheSameMovementAtTheSameSpeed) {
    Armature* armature = Armature::create("waver");
    armature->setName("hero");
    armature->setPosition(Vec2(5, 6));
    armature->getAnimation()->setSpeedScale(1.5f);
    armature->getAnimation()->play("wave");
    Node* copied = cloneNodeTree(armature);
    auto* copy = dynamic_cast<Armature*>(copied);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "hero");
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_EQ(copy->getAnimation()->getCurrentMovementID(), "wave");
    EXPECT_EQ(copy->getAnimation()->getSpeedScale(), 1.5f);
    // The body is the only direct child, with the hand below it. Copying the children on top of
    // the parts built from the data would give 2.
    EXPECT_EQ(copy->getChildrenCount(), 1u);  // parts built from the data, not copied twice
}

TEST_F(ArmatureTest, RemovedArmatureDataIsNoLongerFound) {
    // Removal goes by the path of the ExportJson file given at registration, while the lookup goes
    // by the armature's name.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("armature/waver/waver.ExportJson");
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("waver"), nullptr);
}

}  // namespace
