// The coin store popup through its real buttons: the packs of the layout, a purchase paid or
// refused by the desktop application, free coins, closing, and the opener other screens use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/EconomyPopups.h"
#include "src/economy/LayerStoreCoin.h"
#include "src/economy/LayerStoreItem.h"
#include "src/online/DesktopApplication.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivIAPGooglePlay.h"
#include "src/online/NDKHelper.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Presses the popup's buttons at their world positions and follows each request to the saved
// coins. A tap makes the store send a message to DesktopApplication, which holds its reply until
// answer() delivers it, so a test can act between the press and the outcome. The application, the
// purchase bridge, the ads manager and the popup openers are shared by the whole process, so SetUp
// and TearDown put them back around each test.
class LayerStoreCoinTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        NDKHelper::reset();
        torvena::KivIAPGooglePlay::getInstance()->resetForTests();
        app().clear();
        // Development mode makes the application accept purchases and reward videos. The refusal
        // test switches it off again.
        app().setDevelopmentMode(true);
        KivAdsManager::getInstance()->reload();
    }
    void TearDown() override {
        torvena::KivIAPGooglePlay::getInstance()->resetForTests();
        NDKHelper::reset();
        app().setDevelopmentMode(false);
        app().clear();
        // The test that calls registerEconomyPopups() fills a global registry, which would
        // otherwise stay filled for later tests.
        PopupOpeners::clear();
        SessionTest::TearDown();
    }
    static DesktopApplication& app() { return DesktopApplication::getInstance(); }

    LayerStoreCoin* open() {
        LayerStoreCoin* store = LayerStoreCoin::create();
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a pointer.
        EXPECT_NE(store, nullptr);
        EXPECT_TRUE(store->addToCurrentScene());
        // Lets the opening frames pass before a test taps anything.
        frames(36);
        return store;
    }
    // The design point of the centre of the n-th pack's buy button (0-based).
    static Vec2 buyPoint(LayerStoreCoin* store, int n) {
        // The layout counts packs from 1, so n = 2 finds "pack3". Each pack has its own "buyBtn",
        // which is why the search starts at the pack and not at the store.
        Node* pack = store->find("pack" + std::to_string(n + 1));
        Node* button = pack ? ui::seekNodeByName(pack, "buyBtn") : nullptr;
        EXPECT_NE(button, nullptr);
        if (!button) return Vec2();
        const Size size = button->getContentSize();
        return button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    static Vec2 centreOf(Node* node) {
        const Size size = node->getContentSize();
        // convertToWorldSpace() takes a point measured from the node's lower left corner, so half
        // the size is the centre whatever the anchor point is.
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Hands the application's queued replies to the bridge and runs the frames that deliver them.
    void answer() {
        app().deliverReplies();
        frames(2);
    }
    std::vector<std::string> payMessages() const {
        std::vector<std::string> out;
        // Other requests go through the same list, so only the purchase messages are kept, in the
        // order they were received.
        for (const std::string& text : app().receivedMessages())
            if (text.find("payForProductIAP") != std::string::npos) out.push_back(text);
        return out;
    }
};

TEST_F(LayerStoreCoinTest, OpensOverEverythingWithThePacksOfTheLayout) {
    LayerStoreCoin* store = open();
    EXPECT_EQ(scene->getChildByName(ScreenNames::kStoreCoin), store);
    EXPECT_EQ(store->getLocalZOrder(), LayerStoreCoin::kSceneZ);
    EXPECT_EQ(store->getTag(), LayerStoreCoin::kSceneTag);
    EXPECT_EQ(store->getChildByTag(1001), store->getBody());
    // Index n in this list is the pack that buyPoint(store, n) presses: 0 gives 100 coins and 2
    // gives 500.
    EXPECT_EQ(store->packCoins(), (std::vector<int>{100, 300, 500, 1200, 2500}));
}

TEST_F(LayerStoreCoinTest, ThePackOf500PaidAddsItsCoinsSwitchesAdsOffAndIsOnDiskAtOnce) {
    SaveLoadData::saveCoin(40);
    LayerStoreCoin* store = open();
    tap(buyPoint(store, 2));
    // The whole message is compared as text, so the order of its keys and its spacing matter as
    // well as the sku.
    ASSERT_EQ(payMessages(), std::vector<std::string>{
        R"({"calling_method_name":"payForProductIAP","calling_method_params":{"consume":true,"extraData":"","sku":"buy500coin"}})"});
    tap(buyPoint(store, 0));  // a second press before the reply sends nothing
    EXPECT_EQ(payMessages().size(), 1u);
    answer();
    // The 40 coins saved before the purchase plus the pack's 500. The ignored second press on the
    // pack of 100 adds nothing.
    EXPECT_EQ(SaveLoadData::loadCoin(0), 540);
    EXPECT_EQ(SaveLoadData::loadItemAmount(LayerStoreCoin::kAdsOffItem, 0), 1);
    EXPECT_TRUE(KivAdsManager::getInstance()->isRemoveAds());
    EXPECT_EQ(plays(LayerStoreCoin::kBuySound), 1);
    // What a restart after a crash right now would read.
    UserDefault::getInstance().setFilePath(UserDefault::getInstance().getFilePath());
    EXPECT_EQ(SaveLoadData::loadCoin(0), 540);
    EXPECT_EQ(SaveLoadData::loadItemAmount(LayerStoreCoin::kAdsOffItem, 0), 1);
}

TEST_F(LayerStoreCoinTest, ARefusedPaymentChangesNothingAndTheStoreStaysOpen) {
    app().setDevelopmentMode(false);  // the desktop application has no store
    SaveLoadData::saveCoin(40);
    LayerStoreCoin* store = open();
    tap(buyPoint(store, 0));
    answer();
    EXPECT_EQ(SaveLoadData::loadCoin(0), 40);
    EXPECT_FALSE(KivAdsManager::getInstance()->isRemoveAds());
    EXPECT_EQ(plays(LayerStoreCoin::kBuySound), 0);
    EXPECT_EQ(scene->getChildByName(ScreenNames::kStoreCoin), store);
    // The purchase has ended: the next press is sent.
    tap(buyPoint(store, 1));
    // The list still holds the refused request, so 2 means that exactly one more was sent.
    EXPECT_EQ(payMessages().size(), 2u);
}

TEST_F(LayerStoreCoinTest, APurchaseRepliedAfterTheStoreClosedIsStillPaid) {
    SaveLoadData::saveCoin(0);
    LayerStoreCoin* store = open();
    tap(buyPoint(store, 0));
    tap(centreOf(store->find("backBtn")));
    // The popup must be gone before the reply arrives. Paying the coins therefore cannot depend on
    // the store still existing.
    frames(40);
    ASSERT_EQ(scene->getChildByName(ScreenNames::kStoreCoin), nullptr);
    answer();
    EXPECT_EQ(SaveLoadData::loadCoin(0), 100);
}

TEST_F(LayerStoreCoinTest, AWatchedVideoGivesItsRewardWithAnAlert) {
    SaveLoadData::saveCoin(10);
    LayerStoreCoin* store = open();
    tap(centreOf(store->find("btnVideo")));
    answer();
    EXPECT_EQ(SaveLoadData::loadCoin(0), 11);  // the development application rewards 1
    EXPECT_EQ(plays("sfx/button_click.mp3"), 1);
}

TEST_F(LayerStoreCoinTest, OtherScreensOpenItByNameInTheSceneOrInTheirOwnTree) {
    registerEconomyPopups();
    bool closed = false;
    PopupRequest request;
    // The callback writes to a local variable, so the popup has to close while this test is still
    // running.
    request.onClosed = [&closed] { closed = true; };
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kStoreCoin, request));
    frames(36);
    auto* store = dynamic_cast<LayerStoreCoin*>(scene->getChildByName(ScreenNames::kStoreCoin));
    ASSERT_NE(store, nullptr);
    tap(centreOf(store->find("backBtn")));
    frames(40);
    EXPECT_TRUE(closed);
    EXPECT_EQ(scene->getChildByName(ScreenNames::kStoreCoin), nullptr);

    Node* hud = Node::create();
    scene->addChild(hud, 5);
    PopupRequest inHud;
    // With an opener set, the popup becomes a child of that node and not of the scene. The lookup
    // below therefore searches the hud and expects z order 10 there.
    inHud.opener = hud;
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kStoreCoin, inHud));
    Node* inTree = hud->getChildByName(ScreenNames::kStoreCoin);
    ASSERT_NE(inTree, nullptr);
    EXPECT_EQ(inTree->getLocalZOrder(), 10);
}

TEST_F(LayerStoreCoinTest, TheItemStoreOpensItWhenCoinsAreShort) {
    SaveLoadData::saveCoin(0);
    LayerStoreItem* items = LayerStoreItem::create("bomb_c", nullptr);
    ASSERT_TRUE(items->addToCurrentScene());
    frames(31);
    // With 0 coins no pack is affordable. The refused buy opens the coin store and leaves the item
    // store in the scene behind it.
    items->buy(1);
    frames(2);
    EXPECT_NE(scene->getChildByName(ScreenNames::kStoreCoin), nullptr);
    EXPECT_EQ(scene->getChildByName(ScreenNames::kStoreItem), items);
}

}  // namespace
