/*
 * Loads one inline property list into the Profile singleton and looks up its frames, animations,
 * particle files, armatures and effect nodes by key. The fixture registers the sprite frames and
 * installs two callbacks, one recording armature paths and one building nodes, so neither armature
 * nor layout files are needed. Tests that need the data call load() themselves, after any state
 * they want in place first. Because Profile and the caches outlive a test, the fixture clears
 * Profile on both sides of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/formats/Plist.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"
#include "support/LogCapture.h"

namespace {

// An entry with its own format key, such as x, is an animation, while eat holds only further
// dictionaries and so acts as a group. The frame counts stay within x1.png to x3.png, the numbered
// frames that SetUp registers.
const char* const kProfile = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>Animations</key><dict>
  <key>x</key><dict><key>format</key><string>x%d.png</string><key>frameCount</key><integer>3</integer><key>delay</key><real>0.1</real></dict>
  <key>eat</key><dict>
   <key>A</key><dict><key>format</key><string>x%d.png</string><key>frameCount</key><integer>1</integer><key>delay</key><real>0.2</real></dict>
   <key>B</key><dict><key>format</key><string>x%d.png</string><key>frameCount</key><integer>2</integer><key>delay</key><real>0.3</real></dict>
  </dict>
 </dict>
 <key>SpriteFrame</key><dict>
  <key>plant</key><string>plant.png</string>
  <key>pet1</key><dict><key>normal</key><string>p1.png</string><key>selected</key><string>p1s.png</string></dict>
  <key>barrier</key><dict><key>level1</key><string>b1.png</string><key>level2</key><string>b2.png</string></dict>
  <key>flower</key><dict><key>animation</key><dict><key>format</key><string>x%d.png</string><key>frameCount</key><integer>2</integer><key>delay</key><real>0.5</real></dict></dict>
 </dict>
 <key>PlistParticle</key><dict><key>NewTail2</key><string>particles/tail.plist</string></dict>
 <key>Armature</key><dict><key>hero</key><dict><key>root</key><string>arm</string></dict></dict>
 <key>Csb</key><dict><key>endGame</key><string>cos/effect/endgame.csb</string></dict>
</dict></plist>)";

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frames need no texture, because the tests compare only which frame object a key
        // leads to.
        for (const char* name : {"x1.png", "x2.png", "x3.png", "plant.png", "p1.png", "p1s.png", "b1.png", "b2.png"})
            eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::createWithTexture(nullptr, {0, 0, 4, 4}), name);
        Profile* profile = Profile::getInstance();
        profile->clear();
        // The lambda captures this fixture while Profile lives on, so TearDown has to remove it
        // before the fixture is destroyed.
        profile->setArmatureSink([this](const std::string& png, const std::string& plist, const std::string& json) {
            armatures_.emplace_back(png, plist, json);
        });
        profile->setLayoutBuilder([](const std::string& path) {
            eng::Node* node = eng::Node::create();
            node->setName(path);
            node->setUserObject(eng::Node::create());  // stands in for the custom-property text
            node->addChild(eng::Node::create());        // a plain child: not copied by clones
            return node;
        });
    }
    void TearDown() override {
        Profile::getInstance()->clear();
        Profile::getInstance()->setArmatureSink(nullptr);
        Profile::getInstance()->setLayoutBuilder(nullptr);
        // These tests run no director loop, so the pool is emptied by hand before the next one.
        eng::AutoreleasePool::getInstance().clear();
    }
    // Returns the loader's verdict. Tests assert on it, since lookups after a failed load would
    // only give misleading nulls.
    bool load() { return Profile::getInstance()->loadProfileDictionary(eng::Plist::readString(kProfile).asValueMap(), "test"); }
    // Goes through the same cache that SetUp filled, so an EXPECT_EQ on the result compares object
    // identity, not file names.
    static eng::SpriteFrame* frame(const char* name) { return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name); }
    std::vector<std::tuple<std::string, std::string, std::string>> armatures_;
};

// The empty part ends the key, which is why "ignored" is dropped. A list without one is joined to
// its end.
TEST_F(ProfileTest, KeysJoinWithoutSeparatorUpToTheClosingEmptyPart) {
    EXPECT_EQ(Profile::joinKey({"barrier", "2", ""}), "barrier2");
    EXPECT_EQ(Profile::joinKey({"pet1", "selected", "", "ignored"}), "pet1selected");
    EXPECT_EQ(Profile::joinKey({"plant"}), "plant");
}

TEST_F(ProfileTest, FrameGroupsNestTheirKeys) {
    ASSERT_TRUE(load());
    Profile* profile = Profile::getInstance();
    EXPECT_EQ(profile->spriteFrameForKey("plant", ""), frame("plant.png"));
    EXPECT_EQ(profile->spriteFrameForKey("pet1", "normal", ""), frame("p1.png"));
    EXPECT_EQ(profile->spriteFrameForKey("pet1", "selected", ""), frame("p1s.png"));
    const std::string level = "level2";
    EXPECT_EQ(profile->spriteFrameForKey("barrier", level.c_str(), ""), frame("b2.png"));
    EXPECT_EQ(profile->spriteFrameForKey("mud", ""), nullptr);  // never loaded
    // This entry sits in the SpriteFrame section but holds a format, so it is found as an
    // animation and not as a frame.
    eng::Animation* flower = profile->animationForKey("flower", "animation", "");
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(flower->getDelayPerUnit(), 0.5f);
}

TEST_F(ProfileTest, AnimationsTakeTheirFramesInOrderAndGroupsAppendTheirKeys) {
    // A stale animation of the same name is replaced.
    eng::AnimationCache::getInstance().addAnimation(eng::Animation::create(), "x");
    // Loading must follow the stale entry above. That entry was created without frames, so finding
    // three below proves it was replaced.
    ASSERT_TRUE(load());
    eng::Animation* x = Profile::getInstance()->animationForKey("x", "");
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(x->getFrames().size(), 3u);
    EXPECT_EQ(x->getFrames().at(0)->getSpriteFrame(), frame("x1.png"));
    EXPECT_EQ(x->getFrames().at(1)->getSpriteFrame(), frame("x2.png"));
    EXPECT_EQ(x->getFrames().at(2)->getSpriteFrame(), frame("x3.png"));
    EXPECT_FLOAT_EQ(x->getDelayPerUnit(), 0.1f);
    // Three frames of 0.1 s played once make 0.3 s.
    EXPECT_FLOAT_EQ(x->getDuration(), 0.3f);
    EXPECT_EQ(x->getLoops(), 1u);
    ASSERT_NE(Profile::getInstance()->animationForKey("eat", "B", ""), nullptr);
    // The parts "eat" and "B" join to "eatB", so the one-part and the two-part lookup name the
    // same animation.
    EXPECT_EQ(Profile::getInstance()->animationForKey("eatB", "")->getFrames().size(), 2u);
    EXPECT_EQ(Profile::getInstance()->animationForKey("eatA", "")->getFrames().size(), 1u);
    EXPECT_EQ(Profile::getInstance()->animationForKey("eat", ""), nullptr);  // a group is no animation
}

TEST_F(ProfileTest, ParticlesArmaturesAndEffectNodes) {
    ASSERT_TRUE(load());
    Profile* profile = Profile::getInstance();
    EXPECT_EQ(profile->particleFileForKey("NewTail2"), "particles/tail.plist");
    ASSERT_EQ(armatures_.size(), 1u);
    // The root "arm" is the top folder, and the dictionary key "hero" supplies both the subfolder
    // and the stem of the file names.
    EXPECT_EQ(armatures_[0], std::make_tuple(std::string("arm/hero/hero0.png"), std::string("arm//hero/hero0.plist"),
                                             std::string("arm/hero/hero.ExportJson")));
    // Two requests for one key must give separate nodes, so that one effect can be on show twice
    // without its copies disturbing each other.
    eng::Node* first = profile->csbNodeForKey("endGame");
    eng::Node* second = profile->csbNodeForKey("endGame");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Without this check the comparison of the two user objects would also pass if both were null.
    EXPECT_NE(first->getUserObject(), nullptr);
    EXPECT_EQ(first->getUserObject(), second->getUserObject());  // the custom properties are shared
    EXPECT_EQ(first->getChildrenCount(), 0u);  // node kinds without a cloner are skipped
    // Moving one copy must leave the other at the origin, which shows that position is not shared
    // in the way the user object is.
    first->setPosition({10, 20});
    EXPECT_EQ(second->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(profile->csbNodeForKey("missing"), nullptr);
}

TEST_F(ProfileTest, RegisteredClonersCopyTheirKindOfChild) {
    eng::Node* source = eng::Node::create();
    eng::Node* child = eng::Node::create();
    child->setTag(77);
    source->addChild(child);
    // Returning null declines a child. The tag test matters because the cloner is not unregistered
    // here: it keeps it from copying the untagged child that the fixture's layout builder adds,
    // which another test expects to be skipped.
    Kit::addChildCloner([](eng::Node* c) -> eng::Node* {
        if (c->getTag() != 77) return nullptr;
        eng::Node* copy = eng::Node::create();
        copy->setTag(77);
        return copy;
    });
    eng::Node* copy = Kit::cloneNode(source);
    ASSERT_EQ(copy->getChildrenCount(), 1u);
    // A different pointer with the same tag shows that the child was copied, not moved or shared.
    EXPECT_NE(copy->getChildren().at(0), child);
    EXPECT_EQ(copy->getChildren().at(0)->getTag(), 77);
}

TEST_F(ProfileTest, AProfileWithoutAllFiveSectionsIsNotLoaded) {
    eng::ValueMap root = eng::Plist::readString(kProfile).asValueMap();
    root.erase("Armature");
    // The capture has to exist before the load, since it only sees lines logged during its life.
    hmtest::LogCapture log;
    EXPECT_FALSE(Profile::getInstance()->loadProfileDictionary(root, "broken"));
    EXPECT_TRUE(log.contains("Armature"));
    // The SpriteFrame section is intact here, yet its key stays unknown: one absent section keeps
    // the others out too. The check relies on SetUp having cleared what earlier tests loaded.
    EXPECT_EQ(Profile::getInstance()->spriteFrameForKey("plant", ""), nullptr);
}

// Only the first %d takes the number, so "x%d_%d.png" with 3 keeps its second %d. A double %%
// before it becomes a single %, and other % sequences, even a lone one at the end, are copied
// unchanged.
TEST_F(ProfileTest, FramePatternsExpandOnlyOneNumber) {
    EXPECT_EQ(Profile::frameName("x%d.png", 3), "x3.png");
    EXPECT_EQ(Profile::frameName("x%d_%d.png", 3), "x3_%d.png");
    EXPECT_EQ(Profile::frameName("100%%_%d", 7), "100%_7");
    EXPECT_EQ(Profile::frameName("%s%n%x", 1), "%s%n%x");  // never a printf format
    EXPECT_EQ(Profile::frameName("end%", 1), "end%");
}

}  // namespace
