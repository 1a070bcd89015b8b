// What the running scene holds, by the names of the one table.
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "src/support/ScreenNames.h"
#include "support/StageTest.h"

namespace {

using ScreenNamesTest = hmtest::StageTest;

// A screen counts as open only when a node of its name hangs directly under the scene. The name is
// given to a holder's child first, to show that deeper nodes are not searched.
TEST_F(ScreenNamesTest, OnlyDirectChildrenOfTheRunningSceneCount) {
    EXPECT_FALSE(isOpen(ScreenNames::kPause));
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    holder->addChild(eng::Node::create(), 0, ScreenNames::kPause);  // inside another node: not open
    EXPECT_FALSE(isOpen(ScreenNames::kPause));
    EXPECT_EQ(openScreen(ScreenNames::kPause), nullptr);

    eng::Node* pause = eng::Node::create();
    scene->addChild(pause, 3, ScreenNames::kPause);
    // The literal pins the text behind kPause, so renaming the constant's value fails here.
    EXPECT_TRUE(isOpen("LayerPause"));
    EXPECT_EQ(openScreen(ScreenNames::kPause), pause);
}

TEST_F(ScreenNamesTest, AnyOpenTestsEveryNameOfTheList) {
    EXPECT_FALSE(anyOpen(ScreenNames::kBlockItemTouch));
    scene->addChild(eng::Node::create(), 31, ScreenNames::kStoreCoin);
    // The coin store refuses item touches but not board touches.
    EXPECT_TRUE(anyOpen(ScreenNames::kBlockItemTouch));
    EXPECT_FALSE(anyOpen(ScreenNames::kBlockPlayInput));
    // End game belongs to the list that blocks play input, so adding it flips the answer that the
    // coin store left false.
    scene->addChild(eng::Node::create(), 3, ScreenNames::kEndGame);
    EXPECT_TRUE(anyOpen(ScreenNames::kBlockPlayInput));
    // One open name is enough, as mission info is not open here. An empty list has nothing to
    // match and gives false.
    EXPECT_TRUE(anyOpen({ScreenNames::kMissionInfo, ScreenNames::kEndGame}));
    EXPECT_FALSE(anyOpen({}));
}

// Uses plain TEST because the fixture would start a scene. The reset removes whatever scene the
// shared director still holds.
TEST(ScreenNamesNoScene, NothingIsOpenWithoutARunningScene) {
    eng::Director::getInstance()->reset();
    EXPECT_FALSE(isOpen(ScreenNames::kHud));
    EXPECT_FALSE(anyOpen(ScreenNames::kLevelEnded));
    EXPECT_EQ(openScreen(ScreenNames::kHud), nullptr);
}

}  // namespace
