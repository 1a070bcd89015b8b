/*
 * Checks how a pet's id decides its kind, colour and bomb number, how it moves to its target, and
 * which tagged actions its sprite carries. Pets come from the factory at a column and row, and the
 * tests that need a sprite call drawPet before touching it. Movement is stepped by hand: a test
 * places the sprite, sets targetPosition, fallDirection or speed, then calls transform once per
 * frame. Each result is read back from the pet's fields or by looking up an action tag on the
 * sprite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "src/board/Factory.h"
#include "src/board/Pet.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

class PetModel : public boardtest::BoardTest {};

TEST_F(PetModel, KindsBombsAndColours) {
    struct Case {
        int id;
        bool isPet, normal, mission, selectable;
        int bomb;
        eng::Color3B colour;
    };
    const eng::Color3B white{255, 255, 255};
    // Ids 1 to 5 are the normal pets, and of these only 5 stays white. Id 18 is a pet that cannot
    // be selected, and ids 21 to 24 carry bomb numbers 1 to 4, the id less 20. The other ids
    // listed are no pets, yet a Pet object is still created for them.
    const Case cases[] = {
        {0, false, false, false, true, 0, white},
        {1, true, true, false, true, 0, {45, 159, 255}},
        {2, true, true, false, true, 0, {255, 128, 0}},
        {3, true, true, false, true, 0, {233, 60, 46}},
        {4, true, true, false, true, 0, {255, 248, 0}},
        {5, true, true, false, true, 0, white},
        {6, false, false, false, true, 0, white},
        {17, false, false, false, true, 0, white},
        {18, true, false, true, false, 0, white},
        {19, false, false, false, true, 0, white},
        {20, false, false, false, true, 0, white},
        {21, true, false, false, true, 1, white},
        {22, true, false, false, true, 2, white},
        {23, true, false, false, true, 3, white},
        {24, true, false, false, true, 4, white},
        {25, false, false, false, true, 0, white},
    };
    for (const Case& c : cases) {
        Pet* pet = Factory::createPet(c.id, 1, 2);
        SCOPED_TRACE(testing::Message() << "id " << c.id);
        EXPECT_EQ(Pet::isPet(c.id), c.isPet);
        EXPECT_EQ(pet->isPetNormal(), c.normal);
        EXPECT_EQ(pet->isPetMission(), c.mission);
        EXPECT_EQ(pet->canSelected(), c.selectable);
        EXPECT_EQ(pet->haveBomb(), c.bomb);
        EXPECT_EQ(pet->getColor(), c.colour);
        EXPECT_EQ(pet->col, 1);
        EXPECT_EQ(pet->row, 2);
    }
}

TEST_F(PetModel, CreateStartsAtRest) {
    Pet* pet = Pet::create();
    EXPECT_EQ(pet->col, -1);
    EXPECT_EQ(pet->row, -1);
    EXPECT_EQ(pet->fallDirection, 0);
    EXPECT_FALSE(pet->busy);
    EXPECT_EQ(pet->speed, 7.0f);
    EXPECT_EQ(pet->sprite, nullptr);
    pet->transform();  // no sprite: nothing to move, nothing to crash
    pet->animationSelected();
    pet->animationHint();
}

TEST_F(PetModel, PetAtItsTargetGetsRestSpeedAndNoBounce) {
    Pet* pet = Factory::createPet(1, 0, 0);
    boardtest::drawPet(pet);
    pet->speed = 20;
    pet->transform();
    EXPECT_EQ(pet->speed, 7.0f);
    // A pet already on its target has a distance of zero, so working out a direction by dividing
    // by that distance would give NaN.
    EXPECT_FALSE(std::isnan(pet->sprite->getPositionX()));
    EXPECT_EQ(pet->sprite->getPosition(), pet->targetPosition);
    EXPECT_EQ(pet->sprite->getActionByTag(Pet::kTagLanding), nullptr);
}

TEST_F(PetModel, GlidesBySpeedAndBouncesOnFastArrival) {
    Pet* pet = Factory::createPet(2, 0, 0);
    boardtest::drawPet(pet);
    pet->sprite->setPosition({45, 90});
    pet->targetPosition = {45, 0};
    pet->setSpeed(90);
    // The speed is an eighth of the distance handed in: 90 / 8 = 11.25, above the rest speed of 7.
    EXPECT_EQ(pet->speed, 11.25f);
    int frames = 0;
    // The cap of 100 frames ends the loop if the sprite never lands exactly on the target.
    while (pet->sprite->getPosition() != pet->targetPosition && frames < 100) {
        pet->transform();
        ++frames;
    }
    EXPECT_EQ(frames, 8);  // one eighth of the distance per frame
    EXPECT_NE(pet->sprite->getActionByTag(Pet::kTagLanding), nullptr);
}

TEST_F(PetModel, EnteringPetStaysMarkedUntilCloseFallingPetIsUnmarkedAtOnce) {
    Pet* entering = Factory::createPet(3, 0, 0);
    boardtest::drawPet(entering);
    entering->sprite->setPosition({45, 90});
    entering->targetPosition = {45, 0};
    entering->fallDirection = 1;
    entering->setSpeed(90);
    entering->transform();  // 90 from the target: still marked
    EXPECT_EQ(entering->fallDirection, 1);
    while (entering->sprite->getPositionY() - 0 >= 30) entering->transform();
    // At 11.25 a frame the loop leaves the sprite at 22.5, the first height under 30 (33.75 is
    // still above). One more step starts inside the limit, so the mark must be gone after it.
    entering->transform();  // within 30: unmarked
    EXPECT_EQ(entering->fallDirection, 0);

    Pet* sliding = Factory::createPet(3, 0, 0);
    boardtest::drawPet(sliding);
    sliding->sprite->setPosition({135, 90});
    sliding->fallDirection = 2;
    sliding->transform();
    EXPECT_EQ(sliding->fallDirection, 0);
}

TEST_F(PetModel, BombsAndFlowersKeepTheirFrameWhenSelected) {
    for (int id : {18, 21, 22, 23, 24}) EXPECT_EQ(Factory::createPet(id, 0, 0)->petFrameSelected(), nullptr);
}

TEST_F(PetModel, SelectionAndHintSquashCarryTheirTags) {
    Pet* pet = Factory::createPet(1, 0, 0);
    boardtest::drawPet(pet);
    pet->animationSelected();
    EXPECT_NE(pet->sprite->getActionByTag(Pet::kTagSelected), nullptr);
    pet->animationUnSelected();
    EXPECT_EQ(pet->sprite->getActionByTag(Pet::kTagSelected), nullptr);
    // The squash changes the scale, so unselecting must also put it back, wherever the action was
    // stopped.
    EXPECT_EQ(pet->sprite->getScaleX(), 1.0f);
    pet->busy = true;
    pet->animationHint();  // a busy pet is never hinted
    EXPECT_EQ(pet->sprite->getActionByTag(Pet::kTagHint), nullptr);
    pet->busy = false;
    pet->animationHint();
    EXPECT_NE(pet->sprite->getActionByTag(Pet::kTagHint), nullptr);
    pet->animationUnHint();
    EXPECT_EQ(pet->sprite->getActionByTag(Pet::kTagHint), nullptr);
}

}  // namespace
