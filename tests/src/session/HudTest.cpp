// The Hud's counters, targets, stars, moves and end test against a real level and the packaged
// layouts, through exact 1/60 s frames.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/HudTargets.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Drives a real Hud through its public calls and compares its counters, labels, ticks, stars and
// sounds with worked numbers. makeHud() loads the fixture level, lets the test adjust it and only
// then sets up the Hud, so each test starts from limits it chose. Many values exist twice, as the
// true counter that changes with the call and as the shown one that follows over frames, and the
// tests step an exact number of frames between the two. setCounter() puts a counter straight into
// the state a case needs.
class HudTest : public sessiontest::SessionTest {
protected:
    // A Hud in the scene under "hud", set up with the level after `prepare` adjusted it.
    Hud* makeHud(const std::function<void(Level&)>& prepare = nullptr) {
        level = loadLevel();
        if (!level) return nullptr;
        // The adjustment has to come before setupHud(), which copies the level's limits into the
        // counters and builds the target widgets from them.
        if (prepare) prepare(*level);
        hud = Hud::create();
        scene->addChild(hud, 5, "hud");
        hud->setupHud(level.get());
        return hud;
    }
    std::string label(int slot) const {
        ui::Text* text = hud->getTargetLabel(slot);
        // The marker for a slot without a widget makes a comparison fail with readable text
        // instead of following a null pointer.
        return text ? text->getString() : "<none>";
    }
    bool complete(int slot) const {
        ui::Text* text = hud->getTargetLabel(slot);
        // The tick is a child of the number's label, so a slot without a label counts as not
        // complete.
        Node* done = text ? text->getChildByName("complete_sprite") : nullptr;
        return done && done->isVisible();
    }

    // Held here for the whole test, because the Hud is given only a raw pointer to the level.
    RefPtr<Level> level;
    // Not owned: the scene holds the Hud as its child, so the pointer must not be used after
    // removeFromParent().
    Hud* hud = nullptr;
};

TEST_F(HudTest, TargetWidgetsStandFromLeftToRightInTheTablesOrder) {
    struct Case {
        const char* what;
        std::function<void(Level&)> prepare;
        std::vector<std::pair<int, float>> slotsAtX;
    };
    // Widgets close up from the left whatever their slot number: the first stands at x 30 and each
    // further one 75 to the right, so three stand at 30, 105 and 180. The third case sets its
    // fields in another order than it expects, which shows that assignment order plays no part.
    const std::vector<Case> cases = {
        {"only pets 2", [](Level& l) { l.eatPet2 = 12; }, {{HudTargets::petIndex(2), 30}}},
        {"pets 1 and 2", [](Level& l) { l.eatPet1 = 5; l.eatPet2 = 12; },
         {{HudTargets::petIndex(1), 30}, {HudTargets::petIndex(2), 105}}},
        {"column bomb before flower before mud",
         [](Level& l) { l.flower = 1; l.clearMud = true; l.eatBombColumn = 2; },
         {{HudTargets::kBombColumn, 30}, {HudTargets::kFlower, 105}, {HudTargets::kMud, 180}}},
        {"no targets", [](Level&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (hud) hud->removeFromParent();
        makeHud(c.prepare);
        ASSERT_NE(hud, nullptr);
        int shown = 0;
        // Each comparison adds 0 or 1, so this counts the slots in use and catches a widget that
        // was not asked for.
        for (int slot = 0; slot < Hud::kTargetKinds; ++slot) shown += hud->getTargetWidget(slot) != nullptr;
        EXPECT_EQ(shown, int(c.slotsAtX.size()));
        for (auto [slot, x] : c.slotsAtX) {
            ASSERT_NE(hud->getTargetWidget(slot), nullptr) << "slot " << slot;
            EXPECT_EQ(hud->getTargetWidget(slot)->getPositionX(), x) << "slot " << slot;
            EXPECT_EQ(hud->getTargetWidget(slot)->getPositionY(), 30.0f);
        }
    }
}

TEST_F(HudTest, SetupCopiesTheLimitsAndCountsMudAndStumpsOnlyWhenAsked) {
    makeHud([](Level& l) { l.clearMud = true; l.eatPet3 = 7; });
    ASSERT_NE(hud, nullptr);
    // The 20 moves and the 2 muds come from the fixture level's own data; only clearMud and the
    // pet 3 target are set here.
    EXPECT_EQ(hud->counters().moveLeft, 20);
    EXPECT_EQ(hud->counters().mudLeft, 2);
    EXPECT_EQ(hud->counters().stumpLeft, 0);  // stumps on the board, but no stump target
    EXPECT_EQ(label(HudTargets::petIndex(3)), "7");
    EXPECT_EQ(label(HudTargets::kMud), "2");
}

TEST_F(HudTest, EatingPetsCountsDownAndTheLastLandingCompletesTheTarget) {
    makeHud([](Level& l) { l.eatPet1 = 2; });
    ASSERT_NE(hud, nullptr);
    const int slot = HudTargets::petIndex(1);
    // eatPet() returns the seconds until the pet lands, its delay included, or 0 when nothing
    // flies. The delay of 0.1 therefore makes the second landing 0.1 s later.
    const float first = hud->eatPet(1, Vec2(360, 500), 0.0f, 1);
    const float second = hud->eatPet(1, Vec2(360, 500), 0.1f, 1);
    EXPECT_GT(first, 0.3f);
    EXPECT_NEAR(second - first, 0.1f, 1e-4);
    // The counter drops at the call, not at the landing, so further pets are refused while the
    // last ones are still in the air.
    EXPECT_EQ(hud->counters().petLeft[1], 0);
    EXPECT_EQ(label(slot), "2");  // the number goes down when each pet lands
    // A target already reached takes no more: nothing flies.
    EXPECT_EQ(hud->eatPet(1, Vec2(360, 500), 0.0f, 1), 0.0f);
    EXPECT_EQ(hud->counters().petLeft[1], 0);

    // Seconds become frames at 60 a second, with 2 added to cover the truncation. The second pet
    // lands about 6 frames after the first, so the label is read between the two landings.
    frames(int(first * 60) + 2);
    EXPECT_EQ(label(slot), "1");
    EXPECT_EQ(plays("sfx/sound_target_full.mp3"), 0);
    frames(int((second - first) * 60) + 2);
    // A completed target shows a single space in place of its number, and the tick stands there
    // instead.
    EXPECT_EQ(label(slot), " ");
    EXPECT_TRUE(complete(slot));
    EXPECT_EQ(plays("sfx/sound_target_full.mp3"), 1);
    hud->updatePet1tUI(3);  // later calls leave a completed widget alone
    EXPECT_EQ(label(slot), " ");
}

TEST_F(HudTest, PetsWithoutATargetStillRaiseTheirDailyCounters) {
    makeHud();
    ASSERT_NE(hud, nullptr);
    // The result is 0 because nothing flies without a target, yet the amount in the last argument
    // still goes into the saved daily total.
    EXPECT_EQ(hud->eatPet(2, Vec2(0, 0), 0.0f, 3), 0.0f);
    EXPECT_EQ(hud->eatPet(3, Vec2(0, 0), 0.0f, 2), 0.0f);
    EXPECT_EQ(SaveLoadData::loadTotalBreakOrangesDaily(0), 3);
    EXPECT_EQ(SaveLoadData::loadCollectRedDaily(0), 2);
    hud->eatMud(2);
    hud->eatStump(1);
    hud->eatFlower(1);
    EXPECT_EQ(SaveLoadData::loadTotalBreakMudsDaily(0), 2);
    EXPECT_EQ(SaveLoadData::loadTotalBreakStumpsDaily(0), 1);
    EXPECT_EQ(SaveLoadData::loadCollectFlowerDaily(0), 1);
    // Two muds were eaten with none counted, and the counter stays at 0 instead of going to -2.
    EXPECT_EQ(hud->counters().mudLeft, 0);
}

TEST_F(HudTest, BombAndFlowerTargetsClampAtZeroAndShowAtOnce) {
    makeHud([](Level& l) { l.eatBombRow = 2; l.flower = 1; });
    ASSERT_NE(hud, nullptr);
    // Kind 21 counts against the row bomb target and 22 against the column one. Bombs do not fly,
    // so the label changes within the call: 2 - 1 shows 1, and then 1 - 5 is held at 0.
    EXPECT_EQ(hud->eatPet(21, Vec2(0, 0), 0.0f, 1), 0.0f);
    EXPECT_EQ(label(HudTargets::kBombRow), "1");
    hud->eatPet(21, Vec2(0, 0), 0.0f, 5);
    EXPECT_EQ(hud->counters().bombRowLeft, 0);
    EXPECT_TRUE(complete(HudTargets::kBombRow));
    hud->eatFlower(1);
    EXPECT_EQ(hud->counters().flowerLeft, 0);
    EXPECT_TRUE(complete(HudTargets::kFlower));
    hud->eatPet(22, Vec2(0, 0), 0.0f, 1);  // no column target: nothing changes
    EXPECT_EQ(hud->counters().bombColumnLeft, 0);
}

TEST_F(HudTest, MovesNeverGoBelowZeroAndFiveLeftShowsTheBanner) {
    makeHud();
    ASSERT_NE(hud, nullptr);
    struct Case {
        int before, n, after;
    } cases[] = {{0, 1, 0}, {1, 1, 0}, {3, 5, 0}, {20, 1, 19}};
    // None of these cases ends on 5, so no banner is left over for the count below.
    for (const Case& c : cases) {
        hud->setCounter(&HudCounters::moveLeft, c.before);
        hud->reduceMove(c.n);
        EXPECT_EQ(hud->counters().moveLeft, c.after) << c.before << " - " << c.n;
    }
    auto banners = [this] {
        int n = 0;
        for (Node* child : hud->getChildren()) n += child->getName() == "layer_gameplay_5move_left";
        return n;
    };
    hud->setCounter(&HudCounters::moveLeft, 6);
    hud->reduceMove(1);
    EXPECT_EQ(banners(), 1);
    // One frame more than the banner's 130, so that its removal has run.
    frames(131);
    EXPECT_EQ(banners(), 0);  // gone after its 130 frames
    hud->setCounter(&HudCounters::moveLeft, 0);
    hud->plusMove(5);  // "+5 Moves" at 0 moves lands on 5 too
    EXPECT_EQ(banners(), 1);
}

TEST_F(HudTest, EndGameWinsOnTheDisplayedScoreAndNeverLosesWhileItCatchesUp) {
    makeHud([](Level& l) { l.eatPet1 = 1; });
    ASSERT_NE(hud, nullptr);
    // The results used here are 0 for play on, 1 for won and 2 for lost.
    EXPECT_EQ(hud->endGame(), 0);
    hud->setCounter(&HudCounters::moveLeft, 0);
    EXPECT_EQ(hud->endGame(), 2);  // out of moves, targets not met
    // setCounter() replaces a whole member, so the array is copied, changed at one place and
    // written back.
    auto petLeft = hud->counters().petLeft;
    petLeft[1] = 0;
    hud->setCounter(&HudCounters::petLeft, petLeft);
    hud->plusScore(150);  // the last move reached every target; the number is still behind
    // The score already reaches the target but the shown one is still 0: too early for a win, and
    // no longer a loss although no moves are left.
    EXPECT_EQ(hud->endGame(), 0);
    // A gap of 150 closes at 5 a frame, in 30 frames, so 60 leave room.
    frames(60);
    EXPECT_EQ(hud->counters().scoreShown, 150);
    EXPECT_EQ(hud->endGame(), 1);
}

TEST_F(HudTest, ScoreZeroAgainstTargetZeroWinsAtOnce) {
    makeHud([](Level& l) { l.targetScore = 0; });
    ASSERT_NE(hud, nullptr);
    // Moves are still left and no frame has run: with no other targets, a shown score of 0 already
    // reaches a target of 0.
    EXPECT_EQ(hud->endGame(), 1);
}

TEST_F(HudTest, TheTargetTickShowsFromTheTargetScoreOn) {
    makeHud([](Level& l) { l.targetScore = 100; });
    ASSERT_NE(hud, nullptr);
    Node* target = ui::seekNodeByName(hud->getTopBar(), "targetLabel");
    ASSERT_NE(target, nullptr);
    Node* tick = target->getChildByName("complete_sprite");
    ASSERT_NE(tick, nullptr);
    // No frames run between the calls, so the tick has to follow the true score and not the one
    // still climbing.
    hud->plusScore(99);
    EXPECT_FALSE(tick->isVisible());
    hud->plusScore(1);  // exactly the target: the level is won, so it is ticked
    EXPECT_TRUE(tick->isVisible());
}

TEST_F(HudTest, DisplayedScoreCatchesUpByAtLeastFivePerFrame) {
    makeHud();
    ASSERT_NE(hud, nullptr);
    hud->plusScore(12);
    frames(1);
    EXPECT_EQ(hud->counters().scoreShown, 5);
    frames(2);
    // The steps are 5, 5 and 2: the last one is cut so that the shown score never passes 12.
    EXPECT_EQ(hud->counters().scoreShown, 12);
    hud->plusScore(3000);  // a thirtieth of the gap when that is more
    frames(1);
    // The gap is 3000 and a thirtieth of it is 100, more than the minimum of 5, so one frame leads
    // from 12 to 112.
    EXPECT_EQ(hud->counters().scoreShown, 12 + 100);
}

TEST_F(HudTest, TwoStarsInOneCallPlayBothSoundsAndMarksFollowTheThresholds) {
    makeHud();
    ASSERT_NE(hud, nullptr);
    const float x0 = hud->getStarMark(2)->getPositionX();
    // The third mark stands at the end of a bar 408 wide. The first belongs at one third, which is
    // two thirds of 408, or 272, to its left; the second is 136 to its left.
    EXPECT_NEAR(hud->getStarMark(0)->getPositionX(), x0 - 408.0f * (2.0f / 3.0f), 0.01f);
    EXPECT_NEAR(hud->getStarMark(1)->getPositionX(), x0 - 408.0f / 3.0f, 0.01f);
    // Setting the shown score directly jumps over two thresholds between calls, which the gradual
    // climb would seldom do.
    hud->setCounter(&HudCounters::scoreShown, 250);
    hud->showStar();
    EXPECT_EQ(hud->counters().starCount, 2);
    EXPECT_EQ(plays("sfx/star_1.mp3"), 1);
    EXPECT_EQ(plays("sfx/star_2.mp3"), 1);
    EXPECT_EQ(plays("sfx/star_3.mp3"), 0);
    EXPECT_TRUE(hud->getStarOn(0)->isVisible());
    EXPECT_TRUE(hud->getStarOn(1)->isVisible());
    EXPECT_FALSE(hud->getStarOn(2)->isVisible());
    EXPECT_EQ(hud->getStarOn(1)->getPosition(), hud->getStarMark(1)->getPosition());
    // starCount remembers what was earned, so a repeated call at the same score plays nothing.
    hud->showStar();  // earned once
    EXPECT_EQ(plays("sfx/star_1.mp3"), 1);
}

TEST_F(HudTest, PowerIsCappedAtTheCapacityAndStaysZeroWithoutOne) {
    makeHud([](Level& l) { l.power = 100; });
    ASSERT_NE(hud, nullptr);
    hud->plusPower(70);
    hud->plusPower(70);
    // 70 + 70 would be 140, and the level's capacity holds it at 100.
    EXPECT_EQ(hud->counters().power, 100);
    frames(20);
    EXPECT_EQ(hud->counters().powerShown, 100);
    hud->setCounter(&HudCounters::power, 0);  // the sweep resets the power: the bar drops at once
    frames(1);
    EXPECT_EQ(hud->counters().powerShown, 0);

    hud->removeFromParent();
    makeHud([](Level& l) { l.power = 0; });
    hud->plusPower(40);
    // The cap is the capacity itself, so with a capacity of 0 a gain of 40 leaves 0.
    EXPECT_EQ(hud->counters().power, 0);
}

TEST_F(HudTest, CoinsCountTowardsTheSavedAmount) {
    // Saved before the Hud is made, because the Hud takes its total from the saved amount.
    SaveLoadData::saveCoin(400);
    makeHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->counters().coin, 400);
    frames(1);
    EXPECT_EQ(hud->counters().coinShown, 20);  // a twentieth of the total per frame
    // At 20 a frame, 400 coins take 20 frames; 26 have run, so this also shows that the number
    // stops at the total.
    frames(25);
    EXPECT_EQ(hud->counters().coinShown, 400);
}

TEST_F(HudTest, MovePointIsTheMoveCountersWorldPosition) {
    makeHud();
    ASSERT_NE(hud, nullptr);
    const Vec2 p = hud->getMovePointInWorld();
    EXPECT_GT(p.x, 600.0f);  // the counter stands at the right of the top bar
}

}  // namespace
