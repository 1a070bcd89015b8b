// The daily missions popup through its buttons: what each row shows from the daily counters and
// the other sources, a claim paid once and remembered, an empty list once all are claimed, and a
// new list with the counters reset after midnight.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/platform/UserDefault.h"
#include "engine/ui/ListView.h"
#include "src/daily/LayerDailyMission.h"
#include "src/progress/SaveLoadData.h"
#include "tests/src/daily/DailyFixture.h"

using namespace eng;

namespace {

namespace sld = SaveLoadData;

// Plants a chosen mission list and daily counters in the store, opens the missions popup and
// checks its rows, the payouts and the completed flags. setMissions comes first, because it
// replaces the DailyEvents instance that the popup and the later checks use; progress and flags
// are set after it and before openMissions. Rows are found by their mission text, while completed
// flags go by position in the list. The last test lets the clock pass midnight so that the game
// draws a list of its own.
class DailyMissionTest : public dailytest::DailyTest {
protected:
    // Today's list as if drawn this morning.
    void setMissions(const std::string& list) {
        // The list is stored with the day of the year and the year of the held clock, so that it
        // counts as today's and is not drawn anew. For 4 May 2026 these are 123, as tm_yday starts
        // at 0, and 126, as tm_year counts from 1900.
        const std::tm t = Clock::utc(Clock::now());
        auto& store = UserDefault::getInstance();
        store.setStringForKey("8lkjfds743ncxfds", list);
        store.setIntegerForKey("sdafh94qw3fdglas", t.tm_yday);
        store.setIntegerForKey("sdafh94qw3fdglasYear", t.tm_year);
        store.flush();
        restartDailyEvents();
    }
    LayerDailyMission* openMissions() {
        auto* popup = dynamic_cast<LayerDailyMission*>(open(ScreenNames::kDailyMission));
        frames(5);
        return popup;
    }
    // A snapshot of the list: it does not follow later removals, so tests call this again after a
    // claim.
    static std::vector<ui::Widget*> rows(LayerDailyMission* popup) {
        std::vector<ui::Widget*> out;
        for (ui::Widget* row : popup->getListView()->getItems()) out.push_back(row);
        return out;
    }
    // Matches the whole text and gives null when no row has it, which is how a test sees that a
    // claimed mission has left the list.
    static ui::Widget* rowOf(LayerDailyMission* popup, const std::string& text) {
        for (ui::Widget* row : rows(popup)) {
            if (textOf(row, "lbMission") == text) return row;
        }
        return nullptr;
    }
};

TEST_F(DailyMissionTest, AFinishedMissionIsClaimedOnceAndLeavesTheList) {
    setMissions("[0,16,13,10,1,2,3]");
    // Ten more than the mission asks for: what remains must show as 0 and not as -10.
    sld::saveCollectRedDaily(130);
    sld::saveCoin(7);
    LayerDailyMission* popup = openMissions();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(rows(popup).size(), 7u);
    ui::Widget* red = rowOf(popup, "collect 120 red fruits");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(textOf(red, "lbRemain"), "0");
    EXPECT_EQ(textOf(red, "lbReward"), "10");
    EXPECT_TRUE(visible(red, "btnOk"));
    EXPECT_FALSE(visible(red, "btnNotOk"));

    tapOn(red, "btnOk");
    EXPECT_EQ(sld::loadCoin(0), 17);
    EXPECT_TRUE(events().isDailyMissionCompleted(0));
    // The row goes at once, while the popup is still open.
    EXPECT_EQ(rows(popup).size(), 6u);
    EXPECT_EQ(rowOf(popup, "collect 120 red fruits"), nullptr);
    EXPECT_EQ(plays("sfx/sound_buycomplete.mp3"), 1);
    EXPECT_TRUE(sent("LayerDailyMission", "press button complete mission 1"));

    tapOn(popup, "btnClose");
    frames(40);
    restartDailyEvents();  // and after a restart of the game
    popup = openMissions();
    EXPECT_EQ(rows(popup).size(), 6u);
    EXPECT_EQ(rowOf(popup, "collect 120 red fruits"), nullptr);
    EXPECT_EQ(sld::loadCoin(0), 17);
}

// A null progress means that nothing was done today. The remaining text also decides whether the
// row is expected to be finished.
struct RowCase {
    const char* name;
    int kind;
    std::function<void()> progress;  // what happened today
    const char* text;
    const char* remaining;
    int reward;
};

class DailyMissionRowTest : public DailyMissionTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DailyMissionRowTest, ARowShowsWhatIsLeft) {
    const RowCase& c = GetParam();
    setMissions("[" + std::to_string(c.kind) + "]");
    // Runs after setMissions because the Spins case writes to the DailyEvents instance that
    // setMissions has just replaced, and before the popup opens so that the row shows it.
    if (c.progress) c.progress();
    LayerDailyMission* popup = openMissions();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(rows(popup).size(), 1u);
    ui::Widget* row = rows(popup)[0];
    EXPECT_EQ(textOf(row, "lbMission"), c.text);
    EXPECT_EQ(textOf(row, "lbRemain"), c.remaining);
    EXPECT_EQ(textOf(row, "lbReward"), std::to_string(c.reward));
    // Counted missions are finished at "0", and play time, shown as minutes and seconds, at
    // "0:00".
    const bool done = std::string(c.remaining) == "0" || std::string(c.remaining) == "0:00";
    EXPECT_EQ(visible(row, "btnOk"), done);
    EXPECT_EQ(visible(row, "btnNotOk"), !done);

    // Only a finished mission pays.
    const int before = sld::loadCoin(0);
    tapOn(row, done ? "btnOk" : "btnNotOk");
    EXPECT_EQ(sld::loadCoin(0), before + (done ? c.reward : 0));
    // The argument is the position in the list, 0 here for each case, and not the kind.
    EXPECT_EQ(events().isDailyMissionCompleted(0), done);
}

// What remains is the goal less today's progress, never below 0: 1800 s less 75 s is 1725 s, shown
// as 28:45; 50,000 less 12345 is 37655, without a separator; 20 stumps out of 15 give 0. Sharing
// has no counter: it shows 1 while the bonus can still be had today and 0 once it cannot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DailyMissionRowTest,
    ::testing::Values(
        RowCase{"PlayTimeNone", 16, nullptr, "play game 30 minutes", "30:00", 30},
        RowCase{"PlayTimeSome", 16, [] { sld::addTotalTimePlayDaily(75); }, "play game 30 minutes", "28:45", 30},
        RowCase{"PowerNine", 13, [] { sld::saveCollectPowerDaily(9); }, "use power 10 time", "1", 30},
        RowCase{"PowerTen", 13, [] { sld::saveCollectPowerDaily(10); }, "use power 10 time", "0", 30},
        RowCase{"Score", 1, [] { sld::saveTotalScoreDaily(12345); }, "get total 50,000 score", "37655", 50},
        RowCase{"Combo", 4, [] { sld::addTotalConboDaily(); }, "get 10 combo fruits", "9", 60},
        RowCase{"Spins", 10, [] { DailyEvents::getInstance().setDailySpin(1); }, "spin 4 time", "3", 30},
        RowCase{"ShareTaken", 2, [] { ProgressHooks::get().canShareBonusToday = [] { return false; }; },
                "share your result (facebook)", "0", 30},
        RowCase{"ShareOpen", 2, [] { ProgressHooks::get().canShareBonusToday = [] { return true; }; },
                "share your result (facebook)", "1", 30},
        RowCase{"Stumps", 6, [] { sld::saveTotalBreakStumpsDaily(20); }, "break 15 stumps", "0", 20},
        RowCase{"Moves15", 18, nullptr, "win mission remain 15 moves", "1", 30},
        // A stored kind the game does not know: no text, pays 0, done.
        RowCase{"Unknown", 40, nullptr, "", "0", 0}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(DailyMissionTest, AllSevenClaimedOpensAnEmptyList) {
    setMissions("[0,1,2,3,4,5,6]");
    // The flags go on the instance that setMissions created; set before it, they would be on the
    // one it replaces.
    for (int i = 0; i < 7; ++i) events().saveDailyMissionCompleted(i, true);
    LayerDailyMission* popup = openMissions();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(rows(popup).empty());
}

// Three stored kinds give three rows; the list is not filled up to seven.
TEST_F(DailyMissionTest, AShortStoredListShowsOnlyItsMissions) {
    setMissions("[7,8,9]");
    LayerDailyMission* popup = openMissions();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rows(popup).size(), 3u);
}

TEST_F(DailyMissionTest, AfterMidnightSevenNewMissionsWithTheCountersReset) {
    setMissions("[0,1,2,3,4,5,6]");
    sld::saveCollectRedDaily(130);
    LayerDailyMission* popup = openMissions();
    tapOn(rowOf(popup, "collect 120 red fruits"), "btnOk");
    ASSERT_TRUE(events().isDailyMissionCompleted(0));
    tapOn(popup, "btnClose");
    frames(40);

    // DailyEvents is not restarted here, so opening the popup in the same run must itself notice
    // the new day.
    clock->set(utcTime(2026, 5, 5, 0, 0, 1));
    popup = openMissions();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(rows(popup).size(), 7u);
    // A set drops duplicates, so a size of 7 proves that the seven kinds differ.
    std::set<int> kinds;
    for (int i = 0; i < 7; ++i) {
        EXPECT_FALSE(events().isDailyMissionCompleted(i));
        const int kind = events().getMissionAtIndex(i);
        EXPECT_GE(kind, 0);
        EXPECT_LE(kind, 18);
        kinds.insert(kind);
    }
    EXPECT_EQ(kinds.size(), 7u);
    // The -1 passed in differs from the expected 0, so the result cannot be that argument handed
    // back. Left at 130, the counter would finish a newly drawn red fruit mission at once.
    EXPECT_EQ(sld::loadCollectRedDaily(-1), 0);
    // No row is finished yet, so nothing can be claimed.
    for (ui::Widget* row : rows(popup)) EXPECT_FALSE(visible(row, "btnOk")) << textOf(row, "lbMission");
}

}  // namespace
