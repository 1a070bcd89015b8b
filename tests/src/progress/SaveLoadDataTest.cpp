/*
 * Checks saved progress both on the device and as the online hooks see it. A Recorder fills the
 * hooks and keeps what they receive, so a test can compare the local value with what was pushed.
 * reloadFromDisk drops whatever was not flushed, which is how the tests tell a deferred save from
 * a finished one. The bool at the end of many save calls decides this: true holds back push and
 * flush, and for levels, stars and best scores it also lets a value go down.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "src/progress/PackedInt.h"
#include "src/progress/SaveLoadData.h"
#include "StoreFixture.h"
#include "support/LogCapture.h"

namespace {

namespace sld = SaveLoadData;

// What the online hooks were asked, with a switch for the social login.
struct Recorder {
    bool loggedIn = false;
    std::vector<int> serverItems;
    // Makes the list hook return null, as opposed to an empty list, which may be grown.
    bool serverListMissing = false;
    std::vector<std::vector<int>> userInfoPushes;  // coins, level, then the 20 items
    std::vector<std::vector<int>> scorePushes;     // level, score, stars
    int wipeMessages = 0;
    // Starts at a value the hook cannot store, so a wipe message that was not sent cannot pass for
    // "key already gone".
    size_t keysAtWipeMessage = 99;

    // The lambdas hold this while the hooks object is shared, so the Recorder must stay alive and
    // in place for as long as they may be called.
    void install() {
        ProgressHooks& h = ProgressHooks::get();
        h.isLoggedIn = [this] { return loggedIn; };
        h.saveUserInfo = [this](int coins, int level, const std::vector<int>& items) {
            std::vector<int> push{coins, level};
            push.insert(push.end(), items.begin(), items.end());
            userInfoPushes.push_back(push);
        };
        h.saveScoreAndStarAtLevel = [this](int level, int score, int stars) {
            scorePushes.push_back({level, score, stars});
        };
        // Hands out a pointer to the Recorder's own vector, so what the savers write through it
        // shows up directly in serverItems.
        h.serverItemList = [this]() { return serverListMissing ? nullptr : &serverItems; };
        h.sendDeleteAllLocalData = [this] {
            ++wipeMessages;
            // Looks at the store at the moment of the message; a check after deleteAllLocalData
            // has returned could not tell which came first.
            keysAtWipeMessage = eng::UserDefault::getInstance().hasKey("coin") ? 1 : 0;
        };
    }
};

class SaveLoadDataTest : public StoreFixture {
protected:
    void SetUp() override {
        // The base goes first, so nothing it sets up can replace the hooks installed next.
        StoreFixture::SetUp();
        hooks.install();
    }
    Recorder hooks;
};

TEST_F(SaveLoadDataTest, AFreshStoreReadsTheCallersDefaults) {
    EXPECT_EQ(sld::loadCoin(0), 0);
    // Asking with 7 after 0 shows that a load does not store its default.
    EXPECT_EQ(sld::loadCoin(7), 7);
    EXPECT_EQ(sld::loadMapNumber(1), 1);
    EXPECT_EQ(sld::loadLevelComplete(0), 0);
    EXPECT_EQ(sld::getTotalScore(), 0);
    EXPECT_EQ(sld::loadCurrentMissionPlaying(1), 1);
    EXPECT_EQ(sld::loadItemAmount(3, 0), 0);
    EXPECT_EQ(sld::loadBestScore(12, 0), 0);
    EXPECT_EQ(sld::loadNumberStar(12, 0), 0);
    EXPECT_FALSE(sld::loadCompleteNewMission(false));
    EXPECT_FALSE(sld::loadNextMission(false));
    EXPECT_FALSE(sld::loadBonusItemNumber(4, false));
    EXPECT_FALSE(sld::loadTutBoosters(4, false));
    EXPECT_FALSE(sld::loadTutItem(4, false));
    EXPECT_FALSE(sld::loadUnclockItem(4, false));
    // Same key as two lines up with the other default: a missing flag gives back what the caller
    // passed, not a fixed false.
    EXPECT_TRUE(sld::loadTutItem(4, true));
}

struct DailyCounter {
    // The key does not always match the function names, as with CollectJewel8Daily and
    // loadCollectFlowerDaily. Counts are stored under the key, so changing one loses what was
    // saved under it.
    const char* key;
    int (*load)(int);
    void (*save)(int);
    // Whether resetDailyCounters must zero the counter; with false, the reset test expects the old
    // value to stay.
    bool resetDaily;
};

// The tests for keys, flushing and the daily reset loop over this table, so a counter added here
// is covered by them.
const DailyCounter kCounters[] = {
    {"CollectJewelRedDaily", sld::loadCollectRedDaily, sld::saveCollectRedDaily, true},
    {"CollectJewel8Daily", sld::loadCollectFlowerDaily, sld::saveCollectFlowerDaily, true},
    {"CollectJewelAllDaily", sld::loadCollectPowerDaily, sld::saveCollectPowerDaily, true},
    {"TotalScoreDaily", sld::loadTotalScoreDaily, sld::saveTotalScoreDaily, true},
    {"TotalPlayWith3StarDaily", sld::loadTotalPlayWith3StarDaily, sld::saveTotalPlayWith3StarDaily, true},
    {"TotalBuyItemDaily", sld::loadTotalBuyItemDaily, sld::saveTotalBuyItemDaily, true},
    {"TotalUseItemDaily", sld::loadTotalUseItemDaily, sld::saveTotalUseItemDaily, true},
    {"TotalBreakGlassDaily", sld::loadTotalBreakOrangesDaily, sld::saveTotalBreakOrangesDaily, true},
    {"TotalBreakCageDaily", sld::loadTotalBreakStumpsDaily, sld::saveTotalBreakStumpsDaily, true},
    {"TotalBreakBoxDaily", sld::loadTotalBreakMudsDaily, sld::saveTotalBreakMudsDaily, true},
    {"TotalCompleteMissionRemain15MovesDaily", sld::loadTotalCompleteMissionRemain15MovesDaily,
     sld::saveTotalCompleteMissionRemain15MovesDaily, true},
    {"TotalNewScoreDaily", sld::loadTotalNewBestScoreDaily, sld::saveTotalNewBestScoreDaily, true},
    {"TotalTimePlayDaily", sld::loadTotalTimePlayDaily, sld::saveTotalTimePlayDaily, true},
    {"TotalUseBoostersDaily", sld::loadTotalUseBoostersDaily, sld::saveTotalUseBoostersDaily, true},
    {"TotalConboDaily", sld::loadTotalConboDaily, sld::saveTotalConboDaily, true},
};

TEST_F(SaveLoadDataTest, DailyCountersArePackedUnderTheirKeysAndFlushed) {
    // Each counter gets its own value, 11 for the first up to 25 for the fifteenth, so two
    // functions sharing a key by mistake would show after the reload.
    int value = 11;
    for (const DailyCounter& c : kCounters) {
        EXPECT_EQ(c.load(0), 0) << c.key;
        EXPECT_EQ(c.load(4), 4) << c.key;
        c.save(value);
        EXPECT_EQ(store().getStringForKey(c.key, ""), PackedInt::pack(value)) << c.key;
        ++value;
    }
    reloadFromDisk();
    value = 11;
    for (const DailyCounter& c : kCounters) EXPECT_EQ(c.load(0), value++) << c.key;
}

TEST_F(SaveLoadDataTest, TheDailyResetZeroesEveryCounterInOneFlush) {
    for (const DailyCounter& c : kCounters) c.save(42);
    sld::resetDailyCounters();
    reloadFromDisk();
    // The default is -1, so a 0 proves that a zero was stored and flushed; a deleted key would
    // read -1.
    for (const DailyCounter& c : kCounters) EXPECT_EQ(c.load(-1), c.resetDaily ? 0 : 42) << c.key;
}

TEST_F(SaveLoadDataTest, TheFourSeamsRaiseTheirCounters) {
    sld::addTotalNewBestScoreDaily();
    sld::addTotalNewBestScoreDaily();
    sld::addTotalTimePlayDaily(95);
    sld::addTotalTimePlayDaily(-20);        // a clock set back gives nothing
    sld::addTotalTimePlayDaily(10000000);   // more than a day at once is not play time
    sld::addTotalUseBoostersDaily(2);
    sld::addTotalUseBoostersDaily(0);
    sld::addTotalConboDaily();
    reloadFromDisk();
    EXPECT_EQ(sld::loadTotalNewBestScoreDaily(0), 2);
    // -20 adds nothing and 10000000 is cut to 86400, which makes 95 + 86400 = 86495.
    EXPECT_EQ(sld::loadTotalTimePlayDaily(0), 95 + 24 * 3600);
    EXPECT_EQ(sld::loadTotalUseBoostersDaily(0), 2);
    EXPECT_EQ(sld::loadTotalConboDaily(0), 1);

    sld::saveTotalConboDaily(INT_MAX);  // tampered: adding must not overflow
    sld::addTotalConboDaily();
    // The sum stays at the top of the range; INT_MAX + 1 would be signed overflow, which is
    // undefined in C++.
    EXPECT_EQ(sld::loadTotalConboDaily(0), INT_MAX);
}

TEST_F(SaveLoadDataTest, MapPagesFollowTheCompletedLevel) {
    const struct {
        // The pages fit level / 40 + 1 in whole numbers: 39 / 40 = 0 gives page 1, 79 / 40 = 1
        // gives page 2, 80 / 40 = 2 gives page 3.
        int level;
        int page;
    } cases[] = {{1, 1}, {38, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}};
    for (const auto& c : cases) {
        sld::saveLevelComplete(c.level, false);
        EXPECT_EQ(sld::loadMapNumber(1), c.page) << c.level;
    }
}

TEST_F(SaveLoadDataTest, WinningANewLevelRaisesProgressAndFlushes) {
    sld::saveLevelComplete(5, false);
    reloadFromDisk();
    EXPECT_EQ(sld::loadLevelComplete(0), 5);
    EXPECT_TRUE(sld::loadNextMission(false));
    EXPECT_TRUE(sld::loadCompleteNewMission(false));
    // The mission to play is the one after the level just won, 5 + 1.
    EXPECT_EQ(sld::loadCurrentMissionPlaying(1), 6);
}

TEST_F(SaveLoadDataTest, ReplayingAnOlderLevelKeepsTheHighestButMovesTheMap) {
    sld::saveLevelComplete(5, false);
    // Both flags are lowered first, so what the replay itself raises can be seen:
    // CompleteNewMission comes back, NextMission stays down.
    sld::saveNextMission(false);
    sld::saveCompleteNewMission(false);
    sld::saveLevelComplete(3, false);
    EXPECT_EQ(sld::loadLevelComplete(0), 5);
    EXPECT_FALSE(sld::loadNextMission(false));
    EXPECT_TRUE(sld::loadCompleteNewMission(false));
    // Follows the level just played, 3 + 1, although the highest completed level is still 5.
    EXPECT_EQ(sld::loadCurrentMissionPlaying(1), 4);
    EXPECT_EQ(sld::loadMapNumber(0), 1);
}

TEST_F(SaveLoadDataTest, ForcedWritesSetLowerValuesWithoutFlushOrPush) {
    hooks.loggedIn = true;
    sld::saveLevelComplete(5, false);
    sld::saveNumberStar(5, 3, false);
    sld::saveBestScore(5, 900, false);
    // The unforced best score was pushed while logged in; clearing the record leaves only what the
    // forced writes might add.
    hooks.scorePushes.clear();

    sld::saveLevelComplete(2, true);
    sld::saveNumberStar(5, 2, true);
    sld::saveBestScore(5, 100, true);
    EXPECT_EQ(sld::loadLevelComplete(0), 2);
    EXPECT_EQ(sld::loadNumberStar(5, 0), 2);
    EXPECT_EQ(sld::loadBestScore(5, 0), 100);
    EXPECT_TRUE(hooks.scorePushes.empty());
    EXPECT_EQ(sld::loadTotalNewBestScoreDaily(0), 1);  // the forced score is no new best

    // The lower values were never flushed, so the reload brings back those of the unforced saves.
    reloadFromDisk();
    EXPECT_EQ(sld::loadLevelComplete(0), 5);
    EXPECT_EQ(sld::loadNumberStar(5, 0), 3);
    EXPECT_EQ(sld::loadBestScore(5, 0), 900);
}

TEST_F(SaveLoadDataTest, StarsAndBestScoresNeverGoDownUnforced) {
    hooks.loggedIn = true;
    sld::saveNumberStar(7, 3, false);
    sld::saveNumberStar(7, 2, false);
    EXPECT_EQ(sld::loadNumberStar(7, 0), 3);

    sld::saveBestScore(7, 500, false);
    sld::saveBestScore(7, 500, false);  // equal: nothing stored, nothing pushed
    sld::saveBestScore(7, 499, false);
    EXPECT_EQ(sld::loadBestScore(7, 0), 500);
    ASSERT_EQ(hooks.scorePushes.size(), 1u);
    // The push carries the stored stars, 3, and not the 2 that was refused.
    EXPECT_EQ(hooks.scorePushes[0], (std::vector<int>{7, 500, 3}));
    EXPECT_EQ(sld::loadTotalNewBestScoreDaily(0), 1);

    reloadFromDisk();
    EXPECT_EQ(sld::loadBestScore(7, 0), 500);
    EXPECT_EQ(sld::loadNumberStar(7, 0), 3);
}

TEST_F(SaveLoadDataTest, TheLevelEndOrderPushesTheNewStarsWithTheScore) {
    hooks.loggedIn = true;
    // Deferred, so the one user info push counted below can only come from saveUserInfo.
    sld::saveCoin(40, true);
    sld::saveItemAmount(2, 6, true);
    sld::saveLevelComplete(12, false);
    // Stars go before the score because the score's push reads them from the store; the other way
    // round the server would get the count from before this win.
    sld::saveNumberStar(12, 2, false);
    sld::saveBestScore(12, 3400, false);
    sld::saveUserInfo();

    ASSERT_EQ(hooks.scorePushes.size(), 1u);
    EXPECT_EQ(hooks.scorePushes[0], (std::vector<int>{12, 3400, 2}));
    ASSERT_EQ(hooks.userInfoPushes.size(), 1u);
    // Two leading places for coins and level, then 20 items: item n sits at 2 + (n - 1), so item 2
    // is at index 3.
    std::vector<int> expected(22, 0);
    expected[0] = 40;
    expected[1] = 12;
    expected[2 + 1] = 6;  // item 2
    EXPECT_EQ(hooks.userInfoPushes[0], expected);
}

TEST_F(SaveLoadDataTest, NothingReachesTheServerWhenLoggedOut) {
    sld::saveCoin(10, false);
    sld::saveItemAmount(3, 4, false);
    sld::saveBestScore(1, 100, false);
    sld::saveUserInfo();
    EXPECT_TRUE(hooks.userInfoPushes.empty());
    EXPECT_TRUE(hooks.scorePushes.empty());
    // The mirror into the server's list also depends on the login, while the amount itself is
    // saved on the device.
    EXPECT_TRUE(hooks.serverItems.empty());

    // An empty hook has to be skipped, not called, and the local save must still go through.
    ProgressHooks::get() = ProgressHooks{};  // nothing filled in at all: the same
    sld::saveCoin(11, false);
    sld::saveBestScore(1, 200, false);
    EXPECT_EQ(sld::loadCoin(0), 11);
}

TEST_F(SaveLoadDataTest, CoinsPushAndFlushUnlessDeferred) {
    hooks.loggedIn = true;
    sld::saveCoin(150, true);
    EXPECT_TRUE(hooks.userInfoPushes.empty());
    reloadFromDisk();
    // The deferred 150 existed only in memory, so the reload falls back to the default.
    EXPECT_EQ(sld::loadCoin(0), 0);

    sld::saveCoin(150, false);
    ASSERT_EQ(hooks.userInfoPushes.size(), 1u);
    EXPECT_EQ(hooks.userInfoPushes[0][0], 150);
    reloadFromDisk();
    EXPECT_EQ(sld::loadCoin(0), 150);
    EXPECT_EQ(sld::loadCoin(7), 150);
}

TEST_F(SaveLoadDataTest, ItemAmountsMirrorIntoTheServerListWithinItsSlots) {
    hooks.loggedIn = true;
    sld::saveItemAmount(5, 3, false);  // the server list starts empty
    ASSERT_EQ(hooks.serverItems.size(), 5u);
    // Item n belongs in slot n - 1, and a list that is too short grows with zeros: id 5 makes it
    // five long.
    EXPECT_EQ(hooks.serverItems, (std::vector<int>{0, 0, 0, 0, 3}));
    // Deferring holds back the flush, not the mirror: the list changes at once.
    sld::saveItemAmount(20, 1, true);
    ASSERT_EQ(hooks.serverItems.size(), 20u);
    EXPECT_EQ(hooks.serverItems[19], 1);

    // Slots exist for ids 1 to 20 only. 0 and -1 would index before the start, and 21 or 1000
    // would grow the list past its 20 places.
    for (const int id : {0, -1, 21, 1000}) {
        sld::saveItemAmount(id, 9, false);
        EXPECT_EQ(sld::loadItemAmount(id, 0), 9);  // kept on the device all the same
    }
    EXPECT_EQ(hooks.serverItems.size(), 20u);

    // With no list to mirror into, the save must still reach the store and be flushed.
    hooks.serverListMissing = true;
    sld::saveItemAmount(2, 8, false);
    EXPECT_EQ(sld::loadItemAmount(2, 0), 8);

    reloadFromDisk();
    EXPECT_EQ(sld::loadItemAmount(5, 0), 3);
    EXPECT_EQ(sld::loadItemAmount(2, 0), 8);
    sld::saveItemAmount(7, 2, true);  // deferred: not flushed
    reloadFromDisk();
    EXPECT_EQ(sld::loadItemAmount(7, 0), 0);
}

TEST_F(SaveLoadDataTest, TotalScoreSumsTheCompletedLevelsWithinTheLevelCount) {
    for (int level = 1; level <= 6; ++level) sld::saveBestScore(level, level * 100, false);
    sld::saveLevelComplete(4, false);
    // Levels 5 and 6 have scores of 500 and 600, but only levels up to the completed one, 4, are
    // summed.
    EXPECT_EQ(sld::getTotalScore(), 100 + 200 + 300 + 400);

    // Tampered: a huge "missioncomplete" and huge scores neither loop long nor overflow.
    store().setIntegerForKey("missioncomplete", INT_MAX);
    // Runs past the last level on purpose. The writes are forced, which spares a flush and a
    // new-best count for each level.
    for (int level = 1; level <= sld::kLevelCount + 5; ++level) sld::saveBestScore(level, INT_MAX, true);
    EXPECT_EQ(sld::getTotalScore(), INT_MAX);
    store().setIntegerForKey("missioncomplete", -40);
    // A negative level count gives an empty sum.
    EXPECT_EQ(sld::getTotalScore(), 0);
}

TEST_F(SaveLoadDataTest, ATamperedNumberReadsTheDefault) {
    store().setStringForKey("coin", "not a packed number");
    store().setStringForKey("MapNumber", "AAAA");
    // Opened after the bad values are stored and before the loads, since it is the loads that
    // report the key they could not read.
    hmtest::LogCapture log;
    EXPECT_EQ(sld::loadCoin(0), 0);
    EXPECT_EQ(sld::loadMapNumber(1), 1);
    EXPECT_TRUE(log.contains("coin"));
    EXPECT_TRUE(log.contains("MapNumber"));
}

TEST_F(SaveLoadDataTest, FlagsUseTheirKeysAndFlushRules) {
    sld::saveTutItem(3, true);
    sld::saveUnclockItem(6, true);
    sld::saveTutBoosters(8, true);
    // Has to come last: a flushing save after it would carry this flag to disk too, and the check
    // after the reload would fail.
    sld::saveBonusItemNumber(9, true);  // not flushed on its own
    EXPECT_TRUE(store().getBoolForKey("TutItem3"));
    EXPECT_TRUE(store().getBoolForKey("UnclockItem6"));
    EXPECT_TRUE(store().getBoolForKey("TutBoosters8"));
    EXPECT_TRUE(store().getBoolForKey("BonusItemNumber9"));
    reloadFromDisk();
    EXPECT_TRUE(sld::loadTutItem(3, false));
    EXPECT_TRUE(sld::loadUnclockItem(6, false));
    EXPECT_TRUE(sld::loadTutBoosters(8, false));
    EXPECT_FALSE(sld::loadBonusItemNumber(9, false));
}

TEST_F(SaveLoadDataTest, TheWipeIsDoneBeforeTheServersCopyIsWritten) {
    sld::saveCoin(999, false);
    sld::saveLevelComplete(30, false);
    sld::deleteAllLocalData();
    EXPECT_EQ(hooks.wipeMessages, 1);
    EXPECT_EQ(hooks.keysAtWipeMessage, 0u);  // already gone when the message is sent
    EXPECT_FALSE(store().hasKey("missioncomplete"));

    // The server's copy, written as the synchronisation does, survives the wipe.
    sld::saveLevelComplete(12, true);
    // Both writes are deferred and share the one flush below. Level 12 is stored although 30 had
    // been reached before the wipe.
    sld::saveCoin(40, true);
    store().flush();
    reloadFromDisk();
    EXPECT_EQ(sld::loadLevelComplete(0), 12);
    EXPECT_EQ(sld::loadCoin(0), 40);
}

TEST_F(SaveLoadDataTest, UserInfoLogsEachItem) {
    hooks.loggedIn = true;
    sld::saveItemAmount(4, 2, true);
    hmtest::LogCapture log;
    sld::saveUserInfo();
    EXPECT_TRUE(log.contains("itemId = 4, itemAmount = 2"));
    // Items that were never saved are logged as well, with amount 0, up to the last id, 20.
    EXPECT_TRUE(log.contains("itemId = 20, itemAmount = 0"));
}

}  // namespace
