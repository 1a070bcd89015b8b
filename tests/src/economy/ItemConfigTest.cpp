// The item catalogue: the packaged file, entry order, first match by name, and broken files.
#include <gtest/gtest.h>

#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "support/LogCapture.h"
#include "tests/src/session/SessionFixture.h"

namespace {

// Checks how the singleton catalogue answers name and id lookups, first on the packaged entries
// and then on text handed to loadFromText(). The first test loads nothing itself, so it relies on
// the packaged entries being in place when it starts. The others replace the contents of that same
// shared instance, so each loads its own text before looking anything up.
class ItemConfigTest : public sessiontest::SessionTest {};

TEST_F(ItemConfigTest, PackagedCatalogueHoldsTheItemsWithBehaviour) {
    ItemConfig* config = ItemConfig::getInstance();
    for (const char* name : {"breakpet", "bomb_c", "bomb_r", "bomb_s", "refresh", "+5 Moves", "+30 Seconds"}) {
        StoreItem* item = config->getStoreItemByName(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_GE(item->id, 1) << name;
        EXPECT_LE(item->id, 15) << name;
        EXPECT_FALSE(item->picture.empty()) << name;
        EXPECT_GT(item->price1, 0) << name;
    }
    EXPECT_EQ(config->getStoreItemByName("Breakpet"), nullptr);  // exact, case-sensitive
}

TEST_F(ItemConfigTest, EntriesKeepFileOrderAndTheFirstOfTwoNamesWins) {
    ItemConfig* config = ItemConfig::getInstance();
    ASSERT_TRUE(config->loadFromText(R"([
      {"Item_id": 7, "Item_Name": "a", "Item_Img": "a.png", "des": "first", "booster": 1,
       "quantity1": 1, "price1": 10, "quantity2": 3, "price2": 250, "quantity3": 9, "price3": 600, "name disPlay": "A"},
      {"Item_id": 2, "Item_Name": "b", "Item_Img": "b.png", "des": "", "booster": 2,
       "quantity1": 1, "price1": 1, "quantity2": 1, "price2": 1, "quantity3": 1, "price3": 1, "name disPlay": "B"},
      {"Item_id": 9, "Item_Name": "a", "Item_Img": "x.png", "des": "second", "booster": 0,
       "quantity1": 1, "price1": 1, "quantity2": 1, "price2": 1, "quantity3": 1, "price3": 1, "name disPlay": "A2"}])"));
    ASSERT_EQ(config->getItems().size(), 3u);
    EXPECT_EQ(config->getItems().at(0)->id, 7);
    EXPECT_EQ(config->getItems().at(1)->id, 2);
    StoreItem* a = config->getStoreItemByName("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->description, "first");
    EXPECT_TRUE(a->booster);
    // Entry "b" stores booster 2, so this fails if any non-zero number is taken as true.
    EXPECT_FALSE(config->getStoreItemByName("b")->booster);  // only 1 means booster
    EXPECT_EQ(a->displayName, "A");
    // Packs are numbered from 1: quantity(2) reads "quantity2", which is 3 in the first "a". The
    // later "a" has 1 there, so a lookup that picked the last match would fail here too.
    EXPECT_EQ(a->quantity(2), 3);
    EXPECT_EQ(a->price(2), 250);
    EXPECT_EQ(a->price(3), 600);
}

TEST_F(ItemConfigTest, BrokenFilesGiveAnEmptyCatalogueWithALogLine) {
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"not JSON", "[{\"Item_id\": 1,"},
        {"not an array", "{\"Item_id\": 1}"},
        {"empty", ""},
        {"deep nesting", nullptr},
    };
    // The string must stay alive through the loop, because loadFromText() receives only a view of
    // it. The case with a null text selects it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const Case& c : cases) {
        hmtest::LogCapture log;
        ItemConfig* config = ItemConfig::getInstance();
        const bool ok = config->loadFromText(c.text ? std::string_view(c.text) : std::string_view(deep));
        // For the deeply nested text the parser may accept or reject the input. Getting through
        // 100000 levels without a crash is what counts, so neither the result nor the log line is
        // checked.
        if (c.text) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_TRUE(log.contains("item catalogue is empty")) << c.what;
        }
        EXPECT_TRUE(config->getItems().empty() || !c.text) << c.what;
        // Holds for all four cases: entries from an earlier load must not outlast a failed one.
        EXPECT_EQ(config->getStoreItemByName("breakpet"), nullptr) << c.what;
    }
}

TEST_F(ItemConfigTest, MistypedMembersReadAsDefaultsAndOtherEntriesSurvive) {
    hmtest::LogCapture log;
    ItemConfig* config = ItemConfig::getInstance();
    ASSERT_TRUE(config->loadFromText(R"([7, {"Item_id": "1", "Item_Name": "x", "price1": 2.5},
                                         {"Item_id": 3, "Item_Name": "y"}])"));
    // Three array elements give two items: the bare 7 is skipped, and it does not make the load
    // fail.
    ASSERT_EQ(config->getItems().size(), 2u);
    StoreItem* x = config->getStoreItemByName("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->id, 0);
    // A price of 2.5 reads as 0, not truncated to 2, just as the quoted id "1" reads as 0.
    EXPECT_EQ(x->price1, 0);
    EXPECT_EQ(config->getStoreItemById(3)->name, "y");
    EXPECT_TRUE(log.contains("entry 0 is not an object"));
}

}  // namespace
