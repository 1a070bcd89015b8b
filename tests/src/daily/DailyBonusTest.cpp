// The sign-in popup through its buttons: the ladder's grid, today's step paid once (on its tile or
// with the claim button), the item steps, the end of the ladder, and day changes through the
// held clock: midnight, the 1st of a month, a skipped 1st, the change of year, a clock set back.
#include <gtest/gtest.h>

#include "src/daily/LayerDailyBonus.h"
#include "src/progress/SaveLoadData.h"
#include "tests/src/daily/DailyFixture.h"

using namespace eng;

namespace {

namespace sld = SaveLoadData;

// Drives the sign-in popup by taps on its named widgets and checks the outcome in the labels, the
// stored coins and items, and the day number kept by DailyEvents. A test first sets what it needs
// of the clock, the day number and the balance, then opens the popup, taps and reads back. A popup
// pointer serves only until closeBonus, so a test that looks again takes a new one from openBonus.
// Two parameterised suites build on this class, one for single ladder steps and one for changes of
// month.
class DailyBonusTest : public dailytest::DailyTest {
protected:
    // Gives null when no node of that name is in the scene or when it has another type, so a test
    // can assert on the result before using it.
    LayerDailyBonus* openBonus() {
        auto* popup = dynamic_cast<LayerDailyBonus*>(open(ScreenNames::kDailyBonus));
        frames(5);  // the ladder shows 0.5 s after the opening starts
        return popup;
    }
    // Returns void because the ASSERT macros need that; a failure here ends only this helper, and
    // the calling test runs on.
    void closeBonus(LayerDailyBonus* popup) {
        tapOn(popup, "btnClose");
        frames(40);
        ASSERT_FALSE(isOpen(ScreenNames::kDailyBonus));
    }
    // A missing button, or a node that is not a widget, counts as disabled.
    static bool claimEnabled(Node* popup) {
        auto* button = dynamic_cast<ui::Widget*>(child(popup, "btnClaim"));
        return button && button->isEnabled();
    }
    static bool covered(LayerDailyBonus* popup, int n) { return visible(popup->getTile(n), "blackPanel"); }
};

TEST_F(DailyBonusTest, FreshInstallPaysStepZeroOnceOnItsTile) {
    LayerDailyBonus* popup = openBonus();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "lbSignInNumber"), "0");
    EXPECT_FALSE(visible(popup, "lbTodaySignIn"));
    EXPECT_TRUE(claimEnabled(popup));

    tapOn(popup->getTile(0), "btn");
    EXPECT_EQ(sld::loadCoin(0), 20);
    EXPECT_EQ(events().getSignInBonusDayNumber(), 1);
    EXPECT_EQ(sld::loadItemAmount(17, 0), 1);  // mirrored for the game server
    EXPECT_EQ(textOf(popup, "lbSignInNumber"), "1");
    EXPECT_TRUE(visible(popup, "lbTodaySignIn"));
    EXPECT_TRUE(covered(popup, 0));
    EXPECT_FALSE(claimEnabled(popup));
    EXPECT_TRUE(sent("LayerDailyBonus", "press sign in bonus button"));
    // The event carries the day number after the claim, so the claim of step 0 is logged as day 1.
    EXPECT_EQ(app().lastParams("logEvent").asValueMap().at("vMap").asValueMap().at("singInDay").asString(),
              "user sing in at day 1");

    // A second tap on the tile, and the claim button, pay nothing more.
    tapOn(popup->getTile(0), "btn");
    tapOn(popup, "btnClaim");
    EXPECT_EQ(sld::loadCoin(0), 20);
    EXPECT_EQ(events().getSignInBonusDayNumber(), 1);

    closeBonus(popup);
    popup = openBonus();
    EXPECT_TRUE(covered(popup, 0));
    EXPECT_FALSE(covered(popup, 1));
    EXPECT_TRUE(visible(popup, "lbTodaySignIn"));
    EXPECT_FALSE(claimEnabled(popup));
    // Tile 1 is the next step, but today's claim is spent, so the balance must stay at 20.
    tapOn(popup->getTile(1), "btn");
    EXPECT_EQ(sld::loadCoin(0), 20);
}

TEST_F(DailyBonusTest, TheGridHasFiveRowsOfFiveWithTheItemStepsMarked) {
    LayerDailyBonus* popup = openBonus();
    ASSERT_NE(popup, nullptr);
    for (int n = 0; n < 25; ++n) {
        Node* tile = popup->getTile(n);
        ASSERT_NE(tile, nullptr);
        // Steps run left to right and from the top row down, 120 apart, with y falling from row to
        // row: n = 7 is column 2, row 1, at (240, 360), and n = 24 ends at (480, 0).
        EXPECT_EQ(tile->getPosition(), Vec2(float(120 * (n % 5)), float(480 - 120 * (n / 5)))) << n;
        const bool item = n == 5 || n == 11 || n == 17 || n == 23;
        EXPECT_EQ(visible(tile, "pn"), item) << n;
    }
    EXPECT_EQ(textOf(popup->getTile(0), "lbValue"), "x 20");
    EXPECT_EQ(textOf(popup->getTile(5), "lbValue"), "x 6");
    EXPECT_EQ(textOf(popup->getTile(23), "lbValue"), "x 4");
    EXPECT_EQ(textOf(popup->getTile(24), "lbValue"), "x 800");
}

// An itemId of 0 marks a step that pays coins only; the amount is then not checked.
struct StepCase {
    int day;  // the sign-in day number before the claim
    int coins;
    int itemId;
    int amount;
};

class DailyBonusStepTest : public DailyBonusTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DailyBonusStepTest, TheClaimButtonPaysTodaysStep) {
    const StepCase c = GetParam();
    events().setSignInBonusDayNumber(c.day);
    // Starting from 5 shows that a claim adds to the balance: step 4 must end at 105, and step 5,
    // which pays an item, must leave 5.
    sld::saveCoin(5);
    LayerDailyBonus* popup = openBonus();
    ASSERT_NE(popup, nullptr);
    tapOn(popup, "btnClaim");
    EXPECT_EQ(sld::loadCoin(0), 5 + c.coins);
    // Compared as a total and not as a gain, so the store must start without that item.
    if (c.itemId != 0) {
        EXPECT_EQ(sld::loadItemAmount(c.itemId, 0), c.amount);
    }
    EXPECT_EQ(events().getSignInBonusDayNumber(), c.day + 1);
    EXPECT_EQ(textOf(popup, "lbSignInNumber"), std::to_string(c.day + 1));
    EXPECT_FALSE(events().isDailySignInBonus());
}

// The day becomes the test's name, which gtest needs to be unique, so no two cases may share a
// day.
INSTANTIATE_TEST_SUITE_P(Ladder, DailyBonusStepTest,
                         ::testing::Values(StepCase{0, 20, 0, 0}, StepCase{4, 100, 0, 0}, StepCase{5, 0, 1, 6},
                                           StepCase{11, 0, 6, 5}, StepCase{17, 0, 5, 4}, StepCase{19, 460, 0, 0},
                                           StepCase{23, 0, 8, 4}, StepCase{24, 800, 0, 0},
                                           // every step claimed this month: the claim still counts and pays 0
                                           StepCase{25, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return "Day" + std::to_string(info.param.day); });

// At 25 a tap on the last tile changes nothing, whereas the claim button in the Day25 case above
// moves the number on to 26 and pays no coins.
TEST_F(DailyBonusTest, AfterTheLastStepNoTileIsTodays) {
    events().setSignInBonusDayNumber(25);
    LayerDailyBonus* popup = openBonus();
    ASSERT_NE(popup, nullptr);
    for (int n = 0; n < 25; ++n) EXPECT_TRUE(covered(popup, n)) << n;
    tapOn(popup->getTile(24), "btn");
    EXPECT_EQ(events().getSignInBonusDayNumber(), 25);
    EXPECT_EQ(sld::loadCoin(0), 0);
}

TEST_F(DailyBonusTest, ANewClaimOpensAfterMidnight) {
    clock->set(utcTime(2026, 5, 4, 23, 59, 30));
    LayerDailyBonus* popup = openBonus();
    tapOn(popup, "btnClaim");
    EXPECT_EQ(sld::loadCoin(0), 20);
    closeBonus(popup);

    // One second before midnight is still the day of the claim, although the popup was closed and
    // opened again.
    clock->set(utcTime(2026, 5, 4, 23, 59, 59));
    popup = openBonus();
    EXPECT_FALSE(claimEnabled(popup));
    closeBonus(popup);

    clock->set(utcTime(2026, 5, 5, 0, 0, 5));
    popup = openBonus();
    EXPECT_TRUE(claimEnabled(popup));
    EXPECT_FALSE(visible(popup, "lbTodaySignIn"));
    tapOn(popup->getTile(1), "btn");
    // 20 from step 0 plus 40 from step 1.
    EXPECT_EQ(sld::loadCoin(0), 60);
    EXPECT_EQ(events().getSignInBonusDayNumber(), 2);
}

struct MonthCase {
    const char* name;
    std::time_t claimed;  // the last claim, with the day number at 10 after it
    std::time_t opened;
    bool open;
    int dayShown;  // lbSignInNumber when the popup opens
};

class DailyBonusMonthTest : public DailyBonusTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(DailyBonusMonthTest, TheLadderRestartsInANewMonth) {
    const MonthCase c = GetParam();
    clock->set(c.claimed);
    // The claim below moves 9 to 10, the number that a case with no new claim must still show at
    // the end.
    events().setSignInBonusDayNumber(9);
    LayerDailyBonus* popup = openBonus();
    tapOn(popup, "btnClaim");
    ASSERT_EQ(events().getSignInBonusDayNumber(), 10);
    closeBonus(popup);
    // Holds whatever step 9 paid, so the last check measures only the second claim.
    const int coins = sld::loadCoin(0);

    clock->set(c.opened);
    // Replaces the DailyEvents in memory, so the last claim and the day number have to come back
    // from the store.
    restartDailyEvents();
    popup = openBonus();
    EXPECT_EQ(claimEnabled(popup), c.open);
    EXPECT_EQ(textOf(popup, "lbSignInNumber"), std::to_string(c.dayShown));
    // Tapped in the closed case too, where it must pay nothing and leave the number at 10.
    tapOn(popup, "btnClaim");
    EXPECT_EQ(sld::loadCoin(0), coins + (c.open ? 20 : 0)) << "the ladder starts again at step 0";
    EXPECT_EQ(events().getSignInBonusDayNumber(), c.open ? 1 : 10);
}

// Each case catches a different shortcut in comparing dates. NewYear goes from month 12 to month
// 1, so a test for a larger month would miss it; SameDayNextYearIsNotToday differs in the year
// alone; ThirdOfTheNextMonth never opens the popup on the 1st. ClockSetBack stays within May but
// lands before the claim, and must neither allow another claim nor restart the ladder.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyBonusMonthTest,
    ::testing::Values(MonthCase{"FirstOfTheNextMonth", utcTime(2026, 5, 28, 9), utcTime(2026, 6, 1, 9), true, 0},
                      MonthCase{"ThirdOfTheNextMonth", utcTime(2026, 5, 28, 9), utcTime(2026, 6, 3, 9), true, 0},
                      MonthCase{"NewYear", utcTime(2026, 12, 31, 22), utcTime(2027, 1, 1, 0, 0, 1), true, 0},
                      MonthCase{"SameDayNextYearIsNotToday", utcTime(2026, 5, 4, 9), utcTime(2027, 5, 4, 9), true, 0},
                      MonthCase{"ClockSetBack", utcTime(2026, 5, 10, 9), utcTime(2026, 5, 4, 9), false, 10}),
    [](const ::testing::TestParamInfo<MonthCase>& info) { return std::string(info.param.name); });

}  // namespace
