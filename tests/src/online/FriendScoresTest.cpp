// The reader of the friends' scores reply: entries in the server's order, numbers as text or
// integers, and replies that are not what the panel needs.
#include <gtest/gtest.h>

#include "src/online/FriendScores.h"

namespace {

TEST(FriendScoresReply, EntriesKeepTheServersOrderAndReadScoresAsTextOrNumbers) {
    const auto entries = FriendScores::parse(
        R"({"data":[{"fbid":"2","name":"Bo","score":"4000"},{"fbid":"1","name":"Ada","score":900},)"
        R"("not an entry",{"fbid":"3","name":7,"score":"12x"},{"fbid":"4","score":"99999999999"}]})");
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 4u);
    EXPECT_EQ((*entries)[0].id, "2");
    EXPECT_EQ((*entries)[0].name, "Bo");
    EXPECT_EQ((*entries)[0].score, 4000);
    EXPECT_EQ((*entries)[1].score, 900);
    EXPECT_EQ((*entries)[2].name, "");  // a name of another type
    EXPECT_EQ((*entries)[2].score, 0);  // not a whole number
    EXPECT_EQ((*entries)[3].score, 0);  // beyond an int
}

TEST(FriendScoresReply, RepliesWithoutADataArrayReadAsNothing) {
    for (const char* reply : {"", "<html>busy</html>", "[]", R"({"data":{"fbid":"1"}})", R"({"status":"ok"})"}) {
        EXPECT_FALSE(FriendScores::parse(reply).has_value()) << reply;
    }
    const auto empty = FriendScores::parse(R"({"data":[]})");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST(FriendScoresReply, ADeeplyNestedReplyDoesNotExhaustTheStack) {
    std::string deep = R"({"data":[)";
    for (int i = 0; i < 100000; ++i) deep += '[';
    EXPECT_FALSE(FriendScores::parse(deep).has_value());
}

}  // namespace
