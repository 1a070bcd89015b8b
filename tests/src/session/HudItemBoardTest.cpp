// The Hud's item board: which items stand where, locked and unlocked buttons, instant items,
// and the item store opened from an empty button.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>

#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/ui/CustomProperty.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreItem.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Every kind of entry the board sorts: board items, instant items of both limits, a booster.
constexpr const char* kCatalogue = R"([
  {"Item_id": 1, "Item_Name": "breakpet", "Item_Img": "item_breakpet.png", "des": "", "booster": 0,
   "quantity1": 3, "price1": 100, "quantity2": 6, "price2": 200, "quantity3": 9, "price3": 300, "name disPlay": "Hammer"},
  {"Item_id": 8, "Item_Name": "bomb_s", "Item_Img": "item_bomb_s.png", "des": "", "booster": 1,
   "quantity1": 3, "price1": 100, "quantity2": 6, "price2": 200, "quantity3": 9, "price3": 300, "name disPlay": "Bomb"},
  {"Item_id": 5, "Item_Name": "+5 Moves", "Item_Img": "item_5moves.png", "des": "", "booster": 0,
   "quantity1": 3, "price1": 100, "quantity2": 6, "price2": 200, "quantity3": 9, "price3": 300, "name disPlay": "Moves"},
  {"Item_id": 6, "Item_Name": "+30 Seconds", "Item_Img": "item_30seconds.png", "des": "", "booster": 0,
   "quantity1": 3, "price1": 100, "quantity2": 6, "price2": 200, "quantity3": 9, "price3": 300, "name disPlay": "Time"},
  {"Item_id": 4, "Item_Name": "bomb_r", "Item_Img": "item_bomb_r.png", "des": "", "booster": 0,
   "quantity1": 3, "price1": 100, "quantity2": 6, "price2": 200, "quantity3": 9, "price3": 300, "name disPlay": "Row"}])";

// Loads a small item catalogue for each test and builds the Hud on demand. Tests write unlocks and
// stocks to the save data before makeHud(), so that the buttons are built from them.
class HudItemBoardTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The configuration is a shared singleton, so it is loaded again before each test.
        ItemConfig::getInstance()->loadFromText(kCatalogue);
    }
    // Builds and shows a Hud on a level limited by moves, or by 60 seconds when timed is true. A
    // failed ASSERT inside leaves only this helper, not the calling test.
    void makeHud(bool timed) {
        level = loadLevel(12);
        ASSERT_NE(level, nullptr);
        if (timed) {
            level->move = 0;
            level->time = 60;
        }
        hud = Hud::create();
        scene->addChild(hud, 5, "hud");
        hud->setupHud(level.get());
        // Stands in for the board's input. It declines touches itself, but tests switch it on and
        // off to say whether the board accepts an item.
        listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](Touch*, Event*) { return false; };
        hud->setTouchListener(listener.get());
        hud->showHud();
        // At 60 frames a second, 13 frames are about 0.217 s, just past the end of the slide.
        frames(13);  // the bars slide in over 0.2 s
    }
    // The item names in child order, which is also the order of the buttons on the board. Each
    // button carries its name as its custom property.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (Node* button : hud->getItemContainer()->getChildren()) out.push_back(ui::CustomProperty::of(button));
        return out;
    }
    // Null when the board has no button for the item.
    Node* button(const std::string& name) const {
        for (Node* b : hud->getItemContainer()->getChildren()) {
            if (ui::CustomProperty::of(b) == name) return b;
        }
        return nullptr;
    }
    // A child that is missing counts as hidden.
    static bool shown(Node* b, const char* child) {
        Node* n = ui::seekNodeByName(b, child);
        return n && n->isVisible();
    }
    static std::string amount(Node* b) {
        auto* text = dynamic_cast<ui::Text*>(ui::seekNodeByName(b, "itemAmount"));
        return text ? text->getString() : "<none>";
    }
    // A button's position is relative to its container, so the container does the conversion to
    // the world coordinates that tap() is given.
    static Vec2 worldOf(Node* b) { return b->getParent()->convertToWorldSpace(b->getPosition()); }
    // Opens the item store of "bomb_r" and buys its second pack (6 for 200 coins).
    void buyPackTwo() {
        // Sets the coins afresh on each call, so the price of 200 can be paid however often this
        // is used.
        SaveLoadData::saveCoin(500);
        LayerStoreItem* store = LayerStoreItem::create("bomb_r", button("bomb_r"), [] {});
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->addToCurrentScene());
        frames(31);
        store->buy(2);
        frames(60);
    }

    // The level and the listener are held here, while the Hud belongs to the scene and hud is only
    // a pointer to it.
    RefPtr<Level> level;
    RefPtr<EventListenerTouchOneByOne> listener;
    Hud* hud = nullptr;
};

TEST_F(HudItemBoardTest, BoostersAndTheOtherLimitsItemNeverAppear) {
    makeHud(false);
    // Of the five catalogue entries, the booster "bomb_s" is left out, and so is the instant item
    // for the other kind of limit. The rest keep their catalogue order, not the order of their
    // ids.
    EXPECT_EQ(names(), (std::vector<std::string>{"breakpet", "+5 Moves", "bomb_r"}));
    // The first Hud goes before the second is built, so the scene holds one at a time.
    hud->removeFromParent();
    makeHud(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"breakpet", "+30 Seconds", "bomb_r"}));
    const auto& buttons = hud->getItemContainer()->getChildren();
    // Positions follow the place on the board, 0, 110 and 220, so an item left out leaves no gap.
    for (size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons.at(i)->getPositionX(), 110.0f * float(i));
    EXPECT_EQ(hud->getItemContainer()->getPosition(), Vec2(-150, -5));
}

TEST_F(HudItemBoardTest, LockedItemsShowTheLockAndUnlockedOnesTheirStock) {
    // Sets up the three states of a button: item 1 is unlocked with stock and shows "use", item 4
    // is unlocked without stock and shows "buy", and item 5 stays locked.
    SaveLoadData::saveUnclockItem(1, true);
    SaveLoadData::saveItemAmount(1, 4);
    SaveLoadData::saveUnclockItem(4, true);
    makeHud(false);
    Node* hammer = button("breakpet");
    EXPECT_TRUE(shown(hammer, "use"));
    EXPECT_FALSE(shown(hammer, "buy"));
    EXPECT_EQ(amount(hammer), "4");
    Node* row = button("bomb_r");
    EXPECT_TRUE(shown(row, "buy"));
    EXPECT_FALSE(shown(row, "use"));
    Node* moves = button("+5 Moves");
    EXPECT_TRUE(shown(moves, "img_lock"));
    EXPECT_FALSE(shown(moves, "buy"));
    // A locked button is not used; the tap shakes it with the lock sound.
    audio->clearCalls();
    tap(worldOf(moves));
    EXPECT_EQ(hud->counters().moveLeft, 20);
    EXPECT_EQ(SaveLoadData::loadItemAmount(5, 0), 0);
    EXPECT_EQ(plays("sfx/sound_locked.mp3"), 1);
    // Looked up right after the tap, while the shake is still running.
    EXPECT_NE(moves->getActionByTag(Hud::kTagLockedShake), nullptr);
    frames(30);
    EXPECT_EQ(moves->getRotation(), 0.0f) << "the shake ends upright";
    EXPECT_EQ(plays("sfx/button_click.mp3"), 0) << "no store opens";
}

TEST_F(HudItemBoardTest, TappingAnInstantItemUsesItAtOnce) {
    SaveLoadData::saveUnclockItem(5, true);
    SaveLoadData::saveItemAmount(5, 2);
    makeHud(false);
    // Instant items work only while the board takes input, so the listener is switched on first.
    listener->setEnabled(true);
    tap(worldOf(button("+5 Moves")));
    // One use adds 5 to the 20 moves, takes the stock from 2 to 1 and counts one item used for the
    // day.
    EXPECT_EQ(hud->counters().moveLeft, 25);
    EXPECT_EQ(SaveLoadData::loadItemAmount(5, 0), 1);
    EXPECT_EQ(SaveLoadData::loadTotalUseItemDaily(0), 1);
    EXPECT_EQ(amount(button("+5 Moves")), "1");
    // Refused while the board resolves a chain.
    listener->setEnabled(false);
    // One piece is still in stock, so it is the disabled listener that refuses this tap.
    tap(worldOf(button("+5 Moves")));
    EXPECT_EQ(hud->counters().moveLeft, 25);
}

TEST_F(HudItemBoardTest, AnEmptyItemOpensTheStoreAndABuyShowsItsNewStock) {
    SaveLoadData::saveUnclockItem(4, true);
    SaveLoadData::saveCoin(500);
    makeHud(false);
    Node* row = button("bomb_r");
    tap(worldOf(row));
    auto* store = dynamic_cast<LayerStoreItem*>(scene->getChildByName("LayerStoreItem"));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(plays("sfx/button_click.mp3"), 1);
    frames(31);
    // The second pack holds 6 pieces for 200 coins. The save data and the same button are checked
    // with no frame in between, so both must change during the purchase itself.
    store->buy(2);
    EXPECT_EQ(SaveLoadData::loadItemAmount(4, 0), 6);
    EXPECT_TRUE(shown(row, "use"));
    EXPECT_FALSE(shown(row, "buy"));
    EXPECT_EQ(amount(row), "6");
}

TEST_F(HudItemBoardTest, UpdateItemAddsToTheStockAndTheItemsPositionWaitsBelow) {
    SaveLoadData::saveUnclockItem(1, true);
    makeHud(false);
    // The number is a change and not a new total: from an empty stock, 1 gives 1.
    hud->updateItem("breakpet", 1);
    EXPECT_EQ(SaveLoadData::loadItemAmount(1, 0), 1);
    EXPECT_EQ(amount(button("breakpet")), "1");
    // Brought into the Hud's own space, because getPositionItem() answers in that space.
    const Vec2 shownAt = hud->convertToNodeSpace(worldOf(button("breakpet")));
    const Vec2 told = hud->getPositionItem("breakpet");
    EXPECT_NEAR(told.x, shownAt.x, 0.01f);
    EXPECT_NEAR(told.y, shownAt.y + 200.0f, 0.01f);  // measured from where the bar waits before it slides in
    // An unknown name gives the origin.
    EXPECT_EQ(hud->getPositionItem("nothing"), Vec2(0, 0));
}

// Stored counters and stocks can be tampered with: every change of one made in a level saturates
// at the int limits instead of overflowing (or wrapping a huge negative stock to a huge positive).
TEST_F(HudItemBoardTest, TamperedCountersAndStocksSaturate) {
    SaveLoadData::saveUnclockItem(1, true);
    SaveLoadData::saveUnclockItem(5, true);
    SaveLoadData::saveUnclockItem(4, true);
    makeHud(false);
    listener->setEnabled(true);
    // One row per stored number: store writes the starting value, act makes one change through the
    // game's own code, read fetches the result, and added is the amount the change should bring.
    struct Case {
        const char* what;
        std::function<void(int)> store;
        std::function<int()> read;
        std::function<void()> act;
        int added;
    };
    namespace S = SaveLoadData;
    const Case cases[] = {
        {"oranges", S::saveTotalBreakOrangesDaily, [] { return S::loadTotalBreakOrangesDaily(0); },
         [this] { hud->eatPet(2, Vec2(0, 0), 0, 3); }, 3},
        {"red", S::saveCollectRedDaily, [] { return S::loadCollectRedDaily(0); },
         [this] { hud->eatPet(3, Vec2(0, 0), 0, 2); }, 2},
        {"flowers", S::saveCollectFlowerDaily, [] { return S::loadCollectFlowerDaily(0); },
         [this] { hud->eatFlower(1); }, 1},
        {"muds", S::saveTotalBreakMudsDaily, [] { return S::loadTotalBreakMudsDaily(0); },
         [this] { hud->eatMud(2); }, 2},
        {"stumps", S::saveTotalBreakStumpsDaily, [] { return S::loadTotalBreakStumpsDaily(0); },
         [this] { hud->eatStump(1); }, 1},
        {"hammer stock", [](int v) { S::saveItemAmount(1, v); }, [] { return S::loadItemAmount(1, 0); },
         [this] { hud->updateItem("breakpet", 1); }, 1},
        {"items used", S::saveTotalUseItemDaily, [] { return S::loadTotalUseItemDaily(0); },
         [this] {
             // Stock is put back before the tap, since with none left the button would open the
             // store instead of using the item.
             S::saveItemAmount(5, 2);
             tap(worldOf(button("+5 Moves")));
         },
         1},
        {"bought stock", [](int v) { S::saveItemAmount(4, v); }, [] { return S::loadItemAmount(4, 0); },
         [this] { buyPackTwo(); }, 6},
        {"items bought", S::saveTotalBuyItemDaily, [] { return S::loadTotalBuyItemDaily(0); },
         [this] { buyPackTwo(); }, 6},
    };
    for (const Case& c : cases) {
        // The upper limit must stay where it is, while the lower one must move up by exactly the
        // added amount and remain negative.
        for (const int stored : {INT_MAX, INT_MIN}) {
            c.store(stored);
            c.act();
            // Summed in 64 bits so that the expected value can't overflow itself. INT_MAX + 3 is
            // cut back to INT_MAX, while INT_MIN + 3 stays -2147483645.
            const int64_t expected = std::min<int64_t>(int64_t{stored} + c.added, INT_MAX);
            EXPECT_EQ(c.read(), expected) << c.what << " stored as " << stored;
        }
    }
    // The coin display counts up to the most coins a store can hold without overflowing.
    SaveLoadData::saveCoin(INT_MAX);
    // Shows the Hud again after the coins were saved, then gives the display 40 frames to reach
    // the total.
    hud->showHud();
    frames(40);
    EXPECT_EQ(hud->counters().coinShown, INT_MAX);
}

}  // namespace
