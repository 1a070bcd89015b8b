// The item store popup: buying packs with coins, too few coins, closing, and the opener's button.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreItem.h"
#include "src/economy/StoreItem.h"
#include "src/progress/SaveLoadData.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Runs the popup against a one-item catalogue with fixed prices, so the expected coins and stock
// can be worked out by hand. Each test saves the coins it needs, opens the popup, then calls buy()
// or close() or taps the close button. Coins, stock, the opener's refresh and the sounds change
// within the call itself, while the popup leaves the scene only after further frames. Saved data
// outlives a popup, so tests that open several set it again before each one.
constexpr const char* kCatalogue = R"([
  {"Item_id": 3, "Item_Name": "bomb_c", "Item_Img": "item_bomb_c.png", "des": "Blasts a column.", "booster": 0,
   "quantity1": 1, "price1": 100, "quantity2": 3, "price2": 250, "quantity3": 9, "price3": 600,
   "name disPlay": "Column Bomb"}])";

class LayerStoreItemTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Comes after the base SetUp so that this catalogue is the one in force when a popup looks
        // up "bomb_c".
        ItemConfig::getInstance()->loadFromText(kCatalogue);
    }
    LayerStoreItem* open(Node* button = nullptr) {
        LayerStoreItem* store = LayerStoreItem::create("bomb_c", button);
        EXPECT_TRUE(store->addToCurrentScene());
        frames(31);
        return store;
    }
    static std::string textOf(Node* root, const char* name) {
        auto* text = dynamic_cast<ui::Text*>(ui::seekNodeByName(root, name));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(LayerStoreItemTest, ShowsTheItemAndItsThreePacks) {
    LayerStoreItem* store = open();
    EXPECT_EQ(scene->getChildByName("LayerStoreItem"), store);
    EXPECT_EQ(store->getLocalZOrder(), 30);
    EXPECT_EQ(store->getChildByTag(1001), store->getBody());
    EXPECT_EQ(textOf(store, "text_ribbon"), "Column Bomb");
    EXPECT_EQ(textOf(store, "lbDesciption"), "Blasts a column.");
    // The three buy buttons use the same label names inside, so the search has to start at the
    // button and not at the store.
    EXPECT_EQ(textOf(ui::seekNodeByName(store, "btnBuy2"), "lbItemValue"), "x3");
    EXPECT_EQ(textOf(ui::seekNodeByName(store, "btnBuy3"), "lbCoinValue"), "600");
}

TEST_F(LayerStoreItemTest, BuyingSpendsCoinsForStockOrChangesNothing) {
    struct Case {
        const char* what;
        int coins, pack, coinsAfter, stockAfter;
        bool closes;
    } cases[] = {
        {"pack 2 with 300 coins", 300, 2, 50, 3, true},
        {"exactly the price", 250, 2, 0, 3, true},
        {"one coin too few", 249, 2, 249, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveLoadData::saveCoin(c.coins);
        // Item 3 is "bomb_c" in the catalogue above. Stock, daily count and recorded sounds are
        // reset because they carry over from the case before.
        SaveLoadData::saveItemAmount(3, 0);
        SaveLoadData::saveTotalBuyItemDaily(0);
        audio->clearCalls();
        LayerStoreItem* store = open();
        store->buy(c.pack);
        EXPECT_EQ(SaveLoadData::loadCoin(0), c.coinsAfter);
        EXPECT_EQ(SaveLoadData::loadItemAmount(3, 0), c.stockAfter);
        // The daily count goes up by items, not by purchases: one purchase of pack 2 adds 3.
        EXPECT_EQ(SaveLoadData::loadTotalBuyItemDaily(0), c.stockAfter);
        EXPECT_EQ(plays("sfx/sound_buycomplete.mp3"), c.closes ? 1 : 0);
        // A refused buy plays the click and a successful one plays only the purchase sound, so
        // exactly one of the two is heard.
        EXPECT_EQ(plays("sfx/button_click.mp3"), c.closes ? 0 : 1);
        frames(31);  // closing frames, then 0.5 s
        EXPECT_EQ(scene->getChildByName("LayerStoreItem") == nullptr, c.closes);
        // A refused buy leaves the popup open. It is removed here so that a case added after it
        // would not find the old popup by name.
        if (Node* left = scene->getChildByName("LayerStoreItem")) left->removeFromParent();
    }
}

TEST_F(LayerStoreItemTest, TheOpenersRefreshRunsOnceAfterABuyAndOnlyThen) {
    Node* button = Node::create();
    int refreshes = 0;
    // No stock can be -1, so this value shows that the refresh has not run.
    int stockSeen = -1;
    auto openWithRefresh = [&] {
        LayerStoreItem* store = LayerStoreItem::create("bomb_c", button, [&] {
            ++refreshes;
            stockSeen = SaveLoadData::loadItemAmount(3, 0);  // the new stock is saved before
        });
        EXPECT_TRUE(store->addToCurrentScene());
        frames(31);
        return store;
    };
    SaveLoadData::saveItemAmount(3, 2);
    SaveLoadData::saveCoin(50);
    LayerStoreItem* poor = openWithRefresh();
    EXPECT_EQ(poor->getButton(), button);
    poor->buy(1);  // too few coins: nothing bought, nothing to refresh
    // Closing without a purchase must not run the refresh either, which the zero below covers for
    // both calls.
    poor->close();
    frames(31);
    EXPECT_EQ(refreshes, 0);

    SaveLoadData::saveCoin(100);
    openWithRefresh()->buy(1);
    EXPECT_EQ(refreshes, 1);
    // The stock of 2 plus the one item of pack 1, as read from inside the callback.
    EXPECT_EQ(stockSeen, 3);
    frames(31);
    // The frames in between let the popup finish closing, which must not run the refresh a second
    // time.
    EXPECT_EQ(refreshes, 1);
}

TEST_F(LayerStoreItemTest, CloseButtonPlaysTheClickAndRemovesThePopupHalfASecondLater) {
    LayerStoreItem* store = open();
    Node* close = ui::seekNodeByName(store, "btnClose");
    ASSERT_NE(close, nullptr);
    // A node's position is given in its parent's coordinates, so the parent does the conversion.
    tap(close->getParent()->convertToWorldSpace(close->getPosition()));
    EXPECT_EQ(plays("sfx/button_click.mp3"), 1);
    EXPECT_TRUE(store->isClosing());
    // Half a second is 30 frames at 60 per second: the popup must still be there after 27 and be
    // gone 3 later.
    frames(27);
    EXPECT_NE(scene->getChildByName("LayerStoreItem"), nullptr);
    frames(3);
    EXPECT_EQ(scene->getChildByName("LayerStoreItem"), nullptr);
}

TEST_F(LayerStoreItemTest, NothingIsSoldWhileTheLossPopupIsUp) {
    SaveLoadData::saveCoin(1000);
    LayerStoreItem* store = open();
    // A plain node is enough, because the store recognises the loss popup by this exact name,
    // capitals included.
    scene->addChild(Node::create(), 3, "LayerGameOVer");
    store->buy(1);
    store->close();
    // 1000 coins would easily pay the 100 for pack 1, so an unchanged balance shows that the sale
    // was blocked and not unaffordable.
    EXPECT_EQ(SaveLoadData::loadCoin(0), 1000);
    EXPECT_FALSE(store->isClosing());
}

TEST_F(LayerStoreItemTest, UnknownItemOpensAnEmptyStore) {
    LayerStoreItem* store = LayerStoreItem::create("no such item", nullptr);
    // create() still returns a popup for an unknown name. The item is null and the body hidden, so
    // callers must check getItem() before using it.
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getItem(), nullptr);
    EXPECT_FALSE(store->getBody()->isVisible());
    store->buy(1);  // nothing to buy, nothing breaks
}

}  // namespace
