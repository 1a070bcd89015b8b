/*
 * Builds a particle system, an armature and a plain effect node with chosen values, clones each
 * through Kit and compares the clone with its source. The two typed clones carry over emitter or
 * animation settings along with node state such as position and opacity. The generic node clone
 * works differently: it shares the user object, starts at the origin and copies children of
 * certain kinds.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureAnimation.h"
#include "engine/ui/Widget.h"
#include "src/support/Kit.h"

namespace {

class KitClone : public ::testing::Test {
protected:
    // The tests hold nodes through raw pointers and release none themselves, so the pool is
    // cleared only after the body, when no pointer is used any more.
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }
};

TEST_F(KitClone, ParticleCopiesEmitterAndNodeSettingsButNotTheSourcePosition) {
    eng::ParticleSystemQuad* source = eng::ParticleSystemQuad::createWithTotalParticles(40);
    source->setAngle(30);
    source->setAngleVar(5);
    source->setDuration(1.5f);
    source->setStartColor({1, 0.5f, 0.25f, 1});
    // The two values of a pair differ (sizes 20 and 12, radii 50 and 10), so a clone that swapped
    // start and end would fail.
    source->setEndSize(12);
    source->setStartSize(20);
    source->setPosVar({3, 4});
    source->setEmitterMode(eng::ParticleSystem::Mode::RADIUS);
    source->setStartRadius(50);
    source->setEndRadius(10);
    source->setRotatePerSecond(90);
    source->setLife(0.8f);
    source->setEmissionRate(25);
    source->setSourcePosition({7, 8});
    source->setPosition({100, 200});
    source->setScaleX(2);
    source->setTag(9);
    source->setName("spark");
    source->setOpacity(128);
    source->setLocalZOrder(4);

    eng::ParticleSystemQuad* copy = Kit::cloneParticleSystemQuad(source);
    ASSERT_NE(copy, nullptr);
    // Were the source itself returned, nearly every comparison below would pass without anything
    // having been copied.
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->getTotalParticles(), 40);
    EXPECT_EQ(copy->getAngle(), 30);
    EXPECT_EQ(copy->getAngleVar(), 5);
    EXPECT_EQ(copy->getDuration(), 1.5f);
    EXPECT_EQ(copy->getStartColor(), source->getStartColor());
    EXPECT_EQ(copy->getStartSize(), 20);
    EXPECT_EQ(copy->getEndSize(), 12);
    EXPECT_EQ(copy->getPosVar(), eng::Vec2(3, 4));
    EXPECT_EQ(copy->getEmitterMode(), eng::ParticleSystem::Mode::RADIUS);
    EXPECT_EQ(copy->getStartRadius(), 50);
    EXPECT_EQ(copy->getEndRadius(), 10);
    EXPECT_EQ(copy->getRotatePerSecond(), 90);
    EXPECT_EQ(copy->getLife(), 0.8f);
    EXPECT_EQ(copy->getEmissionRate(), 25);
    // The emitter's own offset of (7, 8) is left behind, while the node position below, a separate
    // value, is kept.
    EXPECT_EQ(copy->getSourcePosition(), eng::Vec2(0, 0));
    EXPECT_EQ(copy->getPosition(), eng::Vec2(100, 200));
    EXPECT_EQ(copy->getScaleX(), 2);
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getName(), "spark");
    EXPECT_EQ(copy->getOpacity(), 128);
    EXPECT_EQ(copy->getLocalZOrder(), 4);
}

TEST_F(KitClone, ArmatureCopiesItsDataNameSpeedAndNodeState) {
    // The test loads no armature data, so the clone has to manage with the name alone.
    eng::ui::Armature* source = eng::ui::Armature::create("noSuchArmature");
    source->getAnimation()->setSpeedScale(1.5f);
    source->setPosition({5, 6});
    source->setColor({10, 20, 30});
    source->setOpacity(77);
    source->setRotationSkewX(15);
    source->setVisible(false);
    eng::ui::Armature* copy = Kit::cloneArmature(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->getArmatureName(), "noSuchArmature");
    EXPECT_EQ(copy->getAnimation()->getSpeedScale(), 1.5f);
    EXPECT_EQ(copy->getPosition(), eng::Vec2(5, 6));
    EXPECT_EQ(copy->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(copy->getOpacity(), 77);
    EXPECT_EQ(copy->getRotationSkewX(), 15);
    EXPECT_FALSE(copy->isVisible());
}

TEST_F(KitClone, EffectNodeCopiesArmaturesParticlesAndWidgetsOnly) {
    eng::Node* source = eng::Node::create();
    eng::Node* marker = eng::Node::create();
    source->setUserObject(marker);
    source->setPosition({40, 40});
    source->addChild(eng::ParticleSystemQuad::createWithTotalParticles(5));
    source->addChild(eng::Sprite::create());  // a sprite is none of the copied kinds
    source->addChild(eng::ui::Armature::create("noSuchArmature"));
    eng::ui::Widget* widget = eng::ui::Widget::create();
    widget->setName("button");
    source->addChild(widget);
    eng::Node* copy = Kit::cloneNode(source);
    // The clone points to the same user object; it is not duplicated.
    EXPECT_EQ(copy->getUserObject(), marker);
    EXPECT_EQ(copy->getPosition(), eng::Vec2(0, 0));
    // Four children go in and three come out. The sprite at index 1 is dropped and the rest keep
    // their order, so the armature moves from 2 to 1 and the widget from 3 to 2. Stopping here on
    // a wrong count keeps the at() calls in range.
    ASSERT_EQ(copy->getChildrenCount(), 3u);
    EXPECT_NE(dynamic_cast<eng::ParticleSystemQuad*>(copy->getChildren().at(0)), nullptr);
    EXPECT_NE(dynamic_cast<eng::ui::Armature*>(copy->getChildren().at(1)), nullptr);
    // The widget has to be a new object with the same name, not the source's child handed over.
    EXPECT_NE(copy->getChildren().at(2), widget);
    EXPECT_EQ(copy->getChildren().at(2)->getName(), "button");
}

}  // namespace
