/*
 * Checks that FriendIdList turns a set of ids into a JSON array and back, and that it tells an
 * empty array from text that is no array.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "src/progress/FriendIdList.h"

namespace {

TEST(FriendIdList, WritesTheCompactArrayInByteOrder) {
    EXPECT_EQ(FriendIdList::toJson({}), "[]");
    // Ids sort as text, so "10" comes before "9" because '1' is below '9'. An id mapped to false
    // is left out.
    EXPECT_EQ(FriendIdList::toJson({{"9", true}, {"10", true}}), "[\"10\",\"9\"]");
    EXPECT_EQ(FriendIdList::toJson({{"1", true}, {"2", false}, {"3", true}}), "[\"1\",\"3\"]");
    EXPECT_EQ(FriendIdList::toJson({{"100004567890123", true}}), "[\"100004567890123\"]");
}

TEST(FriendIdList, AnyIdRoundTrips) {
    // Quotes, backslashes and control characters would break a hand-built array.
    const std::map<std::string, bool> ids = {
        {"a\"b", true}, {"back\\slash", true}, {"new\nline", true}, {"\x01", true}, {"caf\xc3\xa9", true}};
    const std::optional<std::vector<std::string>> back = FriendIdList::fromJson(FriendIdList::toJson(ids));
    ASSERT_TRUE(back.has_value());
    std::vector<std::string> expected;
    for (const auto& [id, inSet] : ids) expected.push_back(id);
    EXPECT_EQ(*back, expected);
}

TEST(FriendIdList, ReadsStringsAndNumbersAndRefusesWhatIsNoArray) {
    // The number 8 comes back as the string "8"; true, null and {} are skipped without refusing
    // the rest.
    EXPECT_EQ(FriendIdList::fromJson("[\"7\",8,true,null,{},\"x\"]"), (std::vector<std::string>{"7", "8", "x"}));
    EXPECT_EQ(FriendIdList::fromJson("[]"), std::vector<std::string>{});
    for (const char* bad : {"", "{}", "\"1\"", "[\"1\"", "[[[[[[[[[[[[[[[[[[[[[["})
        EXPECT_EQ(FriendIdList::fromJson(bad), std::nullopt) << bad;
}

}  // namespace
