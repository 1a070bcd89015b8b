// Friends' progress as the server writes it: levels as text or numbers; entries that do not
// hold an id and a level are left out; a reply of another shape gives none.
#include <gtest/gtest.h>

#include "src/map/FriendLevels.h"
#include "src/map/LevelButtonBuilder.h"
#include "support/LogCapture.h"

namespace {

TEST(FriendLevelsTest, ReadsTextAndNumberLevelsAndSkipsUnusableEntries) {
    const auto friends = FriendLevels::parse(R"({"data": [
        {"friendid": "1001", "levelcomplete": "12"},
        {"friendid": "1002", "levelcomplete": 60},
        {"friendid": "", "levelcomplete": "3"},
        {"friendid": 7, "levelcomplete": "3"},
        {"friendid": "1003", "levelcomplete": "12a"},
        {"friendid": "1004", "levelcomplete": "99999999999"},
        {"friendid": "1005"},
        "1006",
        {"friendid": "1007", "levelcomplete": "-1"}]})");
    ASSERT_EQ(friends.size(), 3u);
    EXPECT_EQ(friends[0].id, "1001");
    EXPECT_EQ(friends[0].levelComplete, 12);
    EXPECT_EQ(friends[1].levelComplete, 60);
    EXPECT_EQ(friends[2].id, "1007");
}

TEST(FriendLevelsTest, AReplyOfAnotherShapeGivesNoneAndIsLogged) {
    for (const char* reply : {"", "<html>", "[]", "{}", R"({"data": {}})", "{\"data\": [", "null"}) {
        hmtest::LogCapture log;
        EXPECT_TRUE(FriendLevels::parse(reply).empty()) << reply;
        EXPECT_FALSE(log.lines().empty()) << reply;
    }
}

// The builder on a page whose path is shorter than where the cursors start (the hero beyond the
// page): built for "points + 1" steps it never reached the lowest points.
TEST(LevelButtonBuilderTest, BuildsEveryPointWhereverTheCursorsStart) {
    struct Case {
        int start;
        int points;
    };
    for (const Case c : {Case{40, 10}, Case{40, 40}, Case{1, 40}, Case{20, 40}, Case{1, 1}, Case{5, 0}}) {
        LevelButtonBuilder builder(c.start, c.points);
        std::vector<int> built;
        int steps = 0;
        const int expected = builder.stepsLeft();
        while (!builder.done() && steps < 1000) {
            builder.step([&built](int k) { built.push_back(k); });
            ++steps;
        }
        EXPECT_EQ(steps, expected) << c.start << " of " << c.points;
        std::sort(built.begin(), built.end());
        std::vector<int> all(size_t(std::max(c.points, 0)));
        for (int k = 0; k < c.points; ++k) all[size_t(k)] = k;
        EXPECT_EQ(built, all) << c.start << " of " << c.points;
    }
}

}  // namespace
