/*
 * Checks that the packaged art answers the lookups the board makes. The suite loads the sprite
 * sheets and the profile once, and each test first asserts that the profile loaded, then asks
 * pets, tiles or the profile for frames, particles and nodes. Pets with a selected look are told
 * from those without one by isPetNormal, which the expectations follow.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "src/board/Factory.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/support/Profile.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

// The packaged profile and sprite sheets give every frame the board asks for by key.
class BoardFrames : public boardtest::BoardTest {
protected:
    // The search path must come first, because the sheets and the profile are named by relative
    // paths. The load result is kept for the tests to assert, so a missing profile fails each of
    // them at once with a clear cause.
    static void SetUpTestSuite() {
        eng::FileUtils::getInstance().addSearchPath(hmtest::resourcePath(""), true);
        for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        loaded_ = Profile::getInstance()->loadProfile("profile.plist");
    }
    // The profile is a singleton that outlives the suite, so it is emptied here to keep its
    // contents from later suites.
    static void TearDownTestSuite() { Profile::getInstance()->clear(); }
    static bool loaded_;
};
bool BoardFrames::loaded_ = false;

TEST_F(BoardFrames, EveryPetKindHasItsFrameAndNormalPetsASelectedOne) {
    ASSERT_TRUE(loaded_);
    for (int id : {1, 2, 3, 4, 5, 18, 21, 22, 23, 24}) {
        Pet* pet = Factory::createPet(id, 0, 0);
        EXPECT_NE(pet->petFrame(), nullptr) << "id " << id;
        // This checks both directions: a normal pet must have a selected frame, and any other pet
        // must return null for it.
        EXPECT_EQ(pet->petFrameSelected() != nullptr, pet->isPetNormal()) << "id " << id;
        // For a pet without a selected frame this compares a real frame with null; for a normal
        // pet it shows that the two looks differ.
        EXPECT_NE(pet->petFrame(), pet->petFrameSelected());
    }
}

TEST_F(BoardFrames, EveryObstacleHasItsFrame) {
    ASSERT_TRUE(loaded_);
    EXPECT_NE(Tile1::chainGoldFrame(), nullptr);
    EXPECT_NE(Tile1::chainSilverFrame(), nullptr);
    EXPECT_NE(Tile1::mudFrame(), nullptr);
    EXPECT_NE(Tile1::barrierFrame(1), nullptr);
    EXPECT_NE(Tile1::barrierFrame(2), nullptr);
    EXPECT_NE(Tile1::barrierFrame(1), Tile1::barrierFrame(2));
    EXPECT_NE(Tile1::barrierBlockFrame(), nullptr);
    EXPECT_NE(Tile1::stumpsFrame(), nullptr);
    EXPECT_NE(Tile1::blockFrame(), nullptr);
    Tile1* tile = Tile1::create();
    // Code 12 must give the tile a horizontal barrier whose sprite shows the frame for strength 1.
    tile->setGidTile(12);
    EXPECT_EQ(tile->barrierHori.sprite->getSpriteFrame(), Tile1::barrierFrame(1));
}

TEST_F(BoardFrames, SelectedAndHintedBombsAndFlowersKeepTheirOwnFrame) {
    ASSERT_TRUE(loaded_);
    for (int id : {1, 18, 21, 24}) {
        Pet* pet = Factory::createPet(id, 0, 0);
        pet->sprite = eng::Sprite::createWithSpriteFrame(pet->petFrame());
        pet->animationSelected();
        // Id 1 must change to its selected frame and back, while 18, 21 and 24 must keep their
        // plain frame through both the select and the hint pair.
        EXPECT_EQ(pet->sprite->getSpriteFrame(), pet->isPetNormal() ? pet->petFrameSelected() : pet->petFrame()) << id;
        pet->animationUnSelected();
        EXPECT_EQ(pet->sprite->getSpriteFrame(), pet->petFrame()) << id;
        pet->animationHint();
        EXPECT_EQ(pet->sprite->getSpriteFrame(), pet->isPetNormal() ? pet->petFrameSelected() : pet->petFrame()) << id;
        pet->animationUnHint();
        EXPECT_EQ(pet->sprite->getSpriteFrame(), pet->petFrame()) << id;
    }
}

TEST_F(BoardFrames, OnlyTheFlowerSparkles) {
    ASSERT_TRUE(loaded_);
    for (int id : {18, 3, 22}) {
        Pet* pet = Factory::createPet(id, 0, 0);
        pet->sprite = eng::Sprite::createWithSpriteFrame(pet->petFrame());
        pet->runParticle();
        // The effect is counted as a child of the pet's sprite, so the flower, id 18, must have
        // exactly one and the others none.
        EXPECT_EQ(pet->sprite->getChildrenCount(), id == 18 ? 1u : 0u) << id;
    }
}

TEST_F(BoardFrames, TheTrailParticleAndTheEffectNodesLoad) {
    ASSERT_TRUE(loaded_);
    eng::ParticleSystemQuad* trail = Profile::getInstance()->particleForKey("NewTail2");
    ASSERT_NE(trail, nullptr);
    EXPECT_GT(trail->getTotalParticles(), 0);
    // An unknown key gives null, which is what makes the non-null checks here meaningful.
    EXPECT_EQ(Profile::getInstance()->particleForKey("noSuchParticle"), nullptr);
    for (const char* key : {"eatPet1", "bombRow", "selectPet", "shufflePet", "convertPetToBomb"})
        EXPECT_NE(Profile::getInstance()->csbNodeForKey(key), nullptr) << key;
}

}  // namespace
