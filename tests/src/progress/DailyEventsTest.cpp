/*
 * Holds DailyEvents to its life, sign-in, spin and mission rules under a fixed UTC clock. Tests
 * move the clock, then go on with the same object, or call reloadFromDisk and build a new one,
 * which acts as a restart of the game. Building a DailyEvents already restores or draws the
 * missions and resets the day, so the clock, the stored keys and the hooks must be in place before
 * it. The daily counters belong to SaveLoadData, so some tests write them there and watch a new
 * day zero them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "StoreFixture.h"
#include "support/LogCapture.h"

namespace {

// The clock is a member, so it is already fixed when SetUp and the test body run, and a
// DailyEvents built in a body sees the fixed time from its constructor on.
class DailyEventsTest : public StoreFixture {
protected:
    // A weekday in spring, 10:00:00 UTC.
    eng::ScopedFixedClock clock{utcTime(2026, 3, 10, 10, 0, 0)};

    // Reads by index in position order, so comparing two results also compares the order of the
    // missions, not just which ones were drawn.
    std::vector<int> missionsOf(const DailyEvents& events) {
        std::vector<int> kinds;
        for (int i = 0; i < events.getTotalMissionDaily(); ++i) kinds.push_back(events.getMissionAtIndex(i));
        return kinds;
    }
};

TEST_F(DailyEventsTest, AFreshInstallHasFiveFullLivesAndAFullClock) {
    DailyEvents events;
    EXPECT_EQ(events.getCurrentLife(), 5);
    EXPECT_EQ(events.getBonusLifeMax(), 5);
    // With all five lives present the getter still gives a whole step of 1800 seconds, not 0.
    EXPECT_EQ(events.getTimeToAddLife(), 1800);
}

TEST_F(DailyEventsTest, SpendingFromFullStartsAThirtyMinuteClock) {
    DailyEvents events;
    events.setCurrentLife(events.getCurrentLife() - 1);
    EXPECT_EQ(events.getCurrentLife(), 4);

    clock.set(utcTime(2026, 3, 10, 10, 29, 59));
    EXPECT_EQ(events.getTimeToAddLife(), 1);
    EXPECT_EQ(events.getCurrentLife(), 4);

    // Lives fell due at 10:30 and 11:00: 2400 seconds past the first, 2400 / 1800 = 1, plus the
    // first itself makes two, and 4 + 2 is held to 5.
    clock.set(utcTime(2026, 3, 10, 11, 10, 0));
    events.calculateLife();
    EXPECT_EQ(events.getCurrentLife(), 5);  // the second earned life is cut by the maximum
}

TEST_F(DailyEventsTest, SeveralDueLivesAreCreditedAtOnce) {
    DailyEvents events;
    events.setCurrentLife(2);
    events.setTimeToAddLife(DailyEvents::getCurrentTime() + 1800);  // next life due at 10:30

    clock.set(utcTime(2026, 3, 10, 11, 31, 0));
    events.calculateLife();  // d = 3660, k = 2: three lives
    EXPECT_EQ(events.getCurrentLife(), 5);
    // A credit moves the due time on by whole steps and does not restart it from now, so the
    // minute since 11:30 is not lost.
    EXPECT_EQ(events.getTimeToAddLife(), 29 * 60);  // next life due at 12:00
}

TEST_F(DailyEventsTest, LivesAndTheClockSurviveARestart) {
    {
        DailyEvents events;
        // No flush follows here, so the reload would lose the count if DailyEvents did not write
        // it to disk itself.
        events.setCurrentLife(3);
    }
    reloadFromDisk();
    clock.advance(600);
    DailyEvents restarted;
    EXPECT_EQ(restarted.getCurrentLife(), 3);
    // Due at 10:30 and read at 10:10: the stored value is a moment, not the seconds left, so time
    // spent with the game closed counts.
    EXPECT_EQ(restarted.getTimeToAddLife(), 1200);
}

TEST_F(DailyEventsTest, AMaximumOfTenMeansLivesNeverRunOut) {
    DailyEvents events;
    events.setBonusLifeMax(10);
    // The maximum is kept as item 19, so a write to that item amount changes the life rules too.
    EXPECT_EQ(SaveLoadData::loadItemAmount(19, 0), 10);
    events.setCurrentLife(events.getCurrentLife() - 1);
    EXPECT_EQ(events.getCurrentLife(), 10);
    reloadFromDisk();
    EXPECT_EQ(DailyEvents().getBonusLifeMax(), 10);
}

TEST_F(DailyEventsTest, ARunningRefillCompletesAfterUtcMidnight) {
    clock.set(utcTime(2026, 3, 10, 23, 50, 0));
    DailyEvents events;
    events.setCurrentLife(1);
    clock.set(utcTime(2026, 3, 11, 0, 0, 1));
    // Only 601 seconds have passed, less than one step, yet the count goes from 1 to 5: a refill
    // still running when the UTC date changes is completed at once.
    events.calculateLife();
    EXPECT_EQ(events.getCurrentLife(), 5);
}

TEST_F(DailyEventsTest, TheChangeOfYearShowsAtMostThirtyMinutes) {
    clock.set(utcTime(2026, 12, 31, 23, 0, 0));
    DailyEvents events;
    events.setCurrentLife(4);  // next life due at 23:30 on day 364 of the life clock

    clock.set(utcTime(2027, 1, 1, 0, 10, 0));  // the life clock fell back to 600
    // Due minus now would be 31534200 - 600 = 31533600 seconds, almost a year, so the wait is held
    // to one step.
    EXPECT_EQ(events.getTimeToAddLife(), 1800);
    EXPECT_EQ(events.getCurrentLife(), 4);
    EXPECT_EQ(DailyEvents::convertSecondToMinute(events.getTimeToAddLife()), "30:00");

    clock.set(utcTime(2027, 1, 1, 0, 40, 0));
    EXPECT_EQ(events.getTimeToAddLife(), 1800);
    // The reads at 00:10 restarted the half hour, so this life arrives at 00:40 without a call to
    // calculateLife.
    EXPECT_EQ(events.getCurrentLife(), 5);
}

TEST_F(DailyEventsTest, TamperedLifeStateDoesNotOverflow) {
    // The extremes are chosen for int arithmetic: 0 - INT_MIN does not fit an int, and neither
    // does INT_MAX + 1, so neither value may enter a plain difference or sum.
    for (const int t : {INT_MIN, INT_MAX, -1}) {
        store().setIntegerForKey("k3Piu3vQ56p8qoIz", t);
        store().setIntegerForKey("kidsHsSDLad9al9k", INT_MAX);
        DailyEvents events;
        EXPECT_EQ(events.getCurrentLife(), 5) << t;
        EXPECT_LE(events.getTimeToAddLife(), 1800) << t;
    }
}

TEST_F(DailyEventsTest, MinutesAndSecondsText) {
    // Minutes are neither padded nor turned into hours, seconds take two digits, and anything
    // below zero shows as 0:00. Plain / and % would split -65 into -1 and -5.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{59, "0:59"}, {-5, "0:00"}, {0, "0:00"}, {61, "1:01"}, {75, "1:15"}, {600, "10:00"}, {3600, "60:00"}, {-65, "0:00"}};
    for (const auto& c : cases) EXPECT_EQ(DailyEvents::convertSecondToMinute(c.seconds), c.text) << c.seconds;
}

TEST_F(DailyEventsTest, SignInDayNumberOutsideTheLadderIsIgnored) {
    DailyEvents events;
    events.setSignInBonusDayNumber(4);
    events.setSignInBonusDayNumber(31);
    events.setSignInBonusDayNumber(-1);
    // Bad numbers are dropped, not clamped: clamping would have turned 31 into 30 here.
    EXPECT_EQ(events.getSignInBonusDayNumber(), 4);
    events.setSignInBonusDayNumber(30);
    EXPECT_EQ(events.getSignInBonusDayNumber(), 30);
    EXPECT_EQ(SaveLoadData::loadItemAmount(17, 0), 30);
}

TEST_F(DailyEventsTest, SignInOncePerDayAndTheLadderRestartsEachMonth) {
    struct Case {
        std::time_t claimed;
        std::time_t visit;
        bool available;
        int dayNumberAfter;  // the day number was 6 at the claim
    };
    // Dates count, not hours: in the second row only 15 hours pass. In the March 2027 row the
    // month is the same and the day is lower than at the claim, so the year has to be compared as
    // well.
    const Case cases[] = {
        {utcTime(2026, 3, 28, 9), utcTime(2026, 3, 28, 23), false, 6},
        {utcTime(2026, 3, 28, 9), utcTime(2026, 3, 29, 0), true, 6},
        {utcTime(2026, 3, 28, 9), utcTime(2026, 4, 1, 8), true, 0},
        {utcTime(2026, 3, 28, 9), utcTime(2026, 4, 3, 8), true, 0},   // the 1st was skipped
        {utcTime(2026, 3, 10, 9), utcTime(2026, 4, 1, 8), true, 0},   // claimed early in the month
        {utcTime(2026, 12, 28, 9), utcTime(2027, 1, 3, 8), true, 0},  // and across the year
        {utcTime(2026, 3, 10, 9), utcTime(2027, 3, 5, 8), true, 0},   // same month a year on
        {utcTime(2026, 3, 10, 9), utcTime(2026, 3, 5, 8), false, 6},  // clock set back
    };
    for (const Case& c : cases) {
        // Removes the claim of the row before, since the first check needs a store in which
        // nothing was claimed.
        store().clear();
        clock.set(c.claimed);
        DailyEvents events;
        EXPECT_TRUE(events.isDailySignInBonus());  // never claimed
        events.setSignInBonusDayNumber(6);
        // Marks the day as claimed but leaves the day number at 6; moving it on is a separate
        // call.
        events.setDailySignInBonusDay();
        EXPECT_FALSE(events.isDailySignInBonus());

        clock.set(c.visit);
        EXPECT_EQ(events.isDailySignInBonus(), c.available) << c.visit;
        EXPECT_EQ(events.getSignInBonusDayNumber(), c.dayNumberAfter) << c.visit;
        // Restarting the ladder must not change the answer, so the question is put again after the
        // number was read.
        EXPECT_EQ(events.isDailySignInBonus(), c.available) << "asked again " << c.visit;
    }
}

TEST_F(DailyEventsTest, SpinsCountForTheirUtcDateOnly) {
    DailyEvents events;
    EXPECT_EQ(events.getDailySpin(), 0);
    events.setDailySpin(2);
    clock.set(utcTime(2026, 3, 10, 23, 59, 59));
    EXPECT_EQ(events.getDailySpin(), 2);
    clock.set(utcTime(2026, 3, 11, 0, 0, 0));
    EXPECT_EQ(events.getDailySpin(), 0);

    // From day 364 to day 0: a test for a later day number would take 1 January for an old day and
    // keep the 3 spins.
    clock.set(utcTime(2026, 12, 31, 12));
    events.setDailySpin(3);
    clock.set(utcTime(2027, 1, 1, 12));  // a lower day of the year in a new year
    EXPECT_EQ(events.getDailySpin(), 0);
}

TEST_F(DailyEventsTest, SevenDistinctMissionsThatStayForTheDay) {
    DailyEvents events;
    const std::vector<int> kinds = missionsOf(events);
    ASSERT_EQ(kinds.size(), 7u);
    EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 7u);
    for (const int kind : kinds) {
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 18);
    }
    EXPECT_EQ(events.getMissionAtIndex(7), -1);
    EXPECT_EQ(events.getMissionAtIndex(-1), -1);

    // The stored form is the compact JSON array.
    std::string json = "[";
    // The parentheses are needed because ?: binds weaker than +. Kinds 3, 5 and 1 give "[3,5,1",
    // and the comparison adds the closing bracket.
    for (size_t i = 0; i < kinds.size(); ++i) json += (i ? "," : "") + std::to_string(kinds[i]);
    EXPECT_EQ(store().getStringForKey("8lkjfds743ncxfds"), json + "]");

    clock.set(utcTime(2026, 3, 10, 23, 59, 59));
    events.initDailyMission();
    EXPECT_EQ(missionsOf(events), kinds);
    reloadFromDisk();
    EXPECT_EQ(missionsOf(DailyEvents()), kinds);  // restored the same day after a restart
}

TEST_F(DailyEventsTest, ANewUtcDateDrawsAgainAndResetsTheDay) {
    int friendResets = 0;
    // Set before the object is built, because the constructor makes the first draw. The lambda
    // refers to a local, so it must not be called after this test returns.
    ProgressHooks::get().resetFriendDaily = [&] { ++friendResets; };
    DailyEvents events;
    EXPECT_EQ(friendResets, 1);  // the first draw on a fresh install
    // Seven ordered picks from the 19 kinds 0 to 18 give 19 * 18 * 17 * 16 * 15 * 14 * 13 =
    // 253955520 possible lists.
    const std::vector<int> first = missionsOf(events);
    events.saveDailyMissionCompleted(2, true);
    SaveLoadData::saveCollectRedDaily(130);
    SaveLoadData::saveTotalConboDaily(4);

    clock.set(utcTime(2026, 3, 11, 0, 0, 1));
    events.initDailyMission();
    EXPECT_EQ(friendResets, 2);
    EXPECT_NE(missionsOf(events), first);  // a repeat of all seven in order is 1 in 250 million
    EXPECT_FALSE(events.isDailyMissionCompleted(2));
    EXPECT_EQ(SaveLoadData::loadCollectRedDaily(0), 0);
    EXPECT_EQ(SaveLoadData::loadTotalConboDaily(0), 0);
}

TEST_F(DailyEventsTest, SkippingTheFirstOfJanuaryStillResetsTheDay) {
    clock.set(utcTime(2026, 12, 30, 15));
    DailyEvents events;
    const std::vector<int> december = missionsOf(events);
    SaveLoadData::saveTotalScoreDaily(50000);
    events.saveDailyMissionCompleted(0, true);

    clock.set(utcTime(2027, 1, 2, 9));  // day 1 of the year, lower than the stored 363
    reloadFromDisk();
    // The constructor runs the day reset, so the counter is read only after it.
    DailyEvents january;
    EXPECT_EQ(SaveLoadData::loadTotalScoreDaily(0), 0);
    EXPECT_FALSE(january.isDailyMissionCompleted(0));
    EXPECT_NE(missionsOf(january), december);
}

// A store written before the year and month keys were added beside the day keys: its days are
// days of the current year and month (or of the one before, when that day is still to come), so
// the same day stays the same day.
TEST_F(DailyEventsTest, AStoreWithoutTheAddedYearAndMonthKeysKeepsItsDay) {
    struct Case {
        const char* what;
        // drawYday counts from 0, claimMday from 1: 14 March 2026 is 31 + 28 + 13 = 72. On that
        // day 300 (28 October) is still to come and falls to last year, and claim day 28 falls to
        // February.
        int drawYday, claimMday;
        std::time_t now;
        bool sameList;
        bool signInOpen;
        int ladderAfter;
    } cases[] = {
        {"drawn and claimed today", 72, 14, utcTime(2026, 3, 14, 9), true, false, 3},
        {"the next day", 72, 14, utcTime(2026, 3, 15, 9), false, true, 3},
        {"the next month", 72, 14, utcTime(2026, 4, 2, 9), false, true, 0},
        {"late last year", 300, 28, utcTime(2026, 3, 14, 9), false, true, 0},
    };
    const std::vector<int> stored{0, 1, 2, 3, 4, 5, 6};
    for (const Case& c : cases) {
        store().clear();
        store().setIntegerForKey("sdafh94qw3fdglas", c.drawYday);
        store().setStringForKey("8lkjfds743ncxfds", "[0,1,2,3,4,5,6]");
        store().setBoolForKey("365Afg347gkjdfhk", true);  // mission 3 claimed
        store().setIntegerForKey("z5KPLa8D637anMtc", c.claimMday);
        store().setIntegerForKey("a8pvyeD637ac9ijw", 3);
        SaveLoadData::saveCollectRedDaily(130);
        store().flush();
        clock.set(c.now);
        reloadFromDisk();

        DailyEvents events;
        EXPECT_EQ(missionsOf(events) == stored, c.sameList) << c.what;
        EXPECT_EQ(SaveLoadData::loadCollectRedDaily(0), c.sameList ? 130 : 0) << c.what;
        EXPECT_EQ(events.isDailyMissionCompleted(3), c.sameList) << c.what;
        EXPECT_EQ(events.isDailySignInBonus(), c.signInOpen) << c.what;
        EXPECT_EQ(events.getSignInBonusDayNumber(), c.ladderAfter) << c.what;
        EXPECT_EQ(events.isDailySignInBonus(), c.signInOpen) << c.what << " (asked again)";
    }
}

TEST_F(DailyEventsTest, AFreshInstallOnTheFirstOfJanuaryGetsMissions) {
    // This is day 0 of the year, so a missing stored day that read as 0 would pass for today and
    // no missions would be drawn.
    clock.set(utcTime(2027, 1, 1, 8));
    DailyEvents events;
    const std::vector<int> kinds = missionsOf(events);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), -1), 0);
}

TEST_F(DailyEventsTest, AStoredListThatIsNoArrayLeavesNoMissionsUntilTheNextDraw) {
    std::vector<int> drawn;
    {
        DailyEvents events;
        drawn = missionsOf(events);
    }
    for (const char* stored : {"{\"a\":1}", "garbage", "", "[[[[[[", "7"}) {
        store().setStringForKey("8lkjfds743ncxfds", stored);
        hmtest::LogCapture log;
        // Built after the capture, because the list is parsed and the complaint logged during
        // construction. The date is unchanged, so no new draw replaces the bad list.
        DailyEvents restarted;
        EXPECT_EQ(restarted.getMissionAtIndex(0), -1) << stored;
        EXPECT_TRUE(log.contains("not a list")) << stored;
    }
    // Elements that are not integers are skipped; the list never grows past seven.
    store().setStringForKey("8lkjfds743ncxfds", "[3,\"x\",4.5,5,1,2,6,7,8,9,10]");
    // "x" and 4.5 drop out before the seven are counted, so 5 moves up to position 1 and only 9
    // and 10 are cut.
    EXPECT_EQ(missionsOf(DailyEvents()), (std::vector<int>{3, 5, 1, 2, 6, 7, 8}));

    store().setStringForKey("8lkjfds743ncxfds", "garbage");
    clock.set(utcTime(2026, 3, 11, 6));
    const std::vector<int> nextDay = missionsOf(DailyEvents());
    EXPECT_EQ(std::count(nextDay.begin(), nextDay.end(), -1), 0);
}

TEST_F(DailyEventsTest, ClaimedFlagsArePerPositionAndFlushed) {
    DailyEvents events;
    events.saveDailyMissionCompleted(0, true);
    events.saveDailyMissionCompleted(6, true);
    events.saveDailyMissionCompleted(7, true);  // kept, but not one of today's seven
    // The leading digit of these keys is the position, so this is position 3, which was not
    // claimed.
    EXPECT_TRUE(store().getBoolForKey("365Afg347gkjdfhk") == false);
    EXPECT_TRUE(store().getBoolForKey("665Afg347gkjdfhk"));
    // Only positions 0 to 6 are counted, so the flag stored for 7 does not raise the total.
    EXPECT_EQ(events.getTotalMissionComplete(), 2);

    hmtest::LogCapture log;
    events.saveDailyMissionCompleted(8, true);
    EXPECT_TRUE(log.contains("error saveDailyMissionCompleted mission = 8 > DAILY_MISSION_MAX_DAILY_VALUE = 7"));
    EXPECT_FALSE(store().hasKey("865Afg347gkjdfhk"));
    EXPECT_FALSE(events.isDailyMissionCompleted(8));

    reloadFromDisk();
    EXPECT_TRUE(DailyEvents().isDailyMissionCompleted(6));
}

TEST_F(DailyEventsTest, ShareTodayFollowsTheServersShareTest) {
    DailyEvents events;
    EXPECT_EQ(events.getTotalShareToday(), 0);  // no server client: never taken
    bool canShare = true;
    // Asked anew on each call, so flipping the local changes the next answer. The result is the
    // inverse: 0 while sharing is open, 1 once it is not.
    ProgressHooks::get().canShareBonusToday = [&] { return canShare; };
    EXPECT_EQ(events.getTotalShareToday(), 0);
    canShare = false;
    EXPECT_EQ(events.getTotalShareToday(), 1);
}

}  // namespace
