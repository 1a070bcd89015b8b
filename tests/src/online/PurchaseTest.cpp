// Purchases over the bridge, checked on the message texts the desktop transport receives: the
// pack's message, one purchase at a time, the replies that pay and those that do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "src/online/KivIAPGooglePlay.h"
#include "src/online/MyPurchase.h"
#include "tests/src/online/OnlineFixture.h"

namespace {

using torvena::KivIAPGooglePlay;

// Collects what the purchase callback hands back: coin amounts in paid, asking nodes in paidNodes.
// A test that expects no payment checks that paid stays empty.
class PurchaseTest : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        // The base fixture does not reset this singleton, so a purchase left open by an earlier
        // test would block the next one.
        KivIAPGooglePlay::getInstance()->resetForTests();
        app().setDevelopmentMode(false);  // the replies come from the test
    }
    void TearDown() override {
        KivIAPGooglePlay::getInstance()->resetForTests();
        OnlineFixture::TearDown();
    }
    // Builds the product name from the amount, so 500 asks for "buy500coin". The callback captures
    // the fixture, which is why teardown resets the purchase.
    void buy(int coins) {
        MyPurchase::getInstance()->buyCoin(coins, "buy" + std::to_string(coins) + "coin", scene(),
                                           [this](eng::Node* node, const eng::Value& params) {
                                               paidNodes.push_back(node);
                                               paid.push_back(params.asValueMap().at(MyPurchase::COIN_NAME).asInt());
                                           });
    }
    // Enters where the host application's replies do, with params given as finished JSON, then
    // runs two frames so that the callback has happened on return.
    void reply(const std::string& params) {
        NDKHelper::handleIncomingText(R"({"calling_method_name":"onPayResultIAP","calling_method_params":)" + params + "}");
        frames(2);
    }
    // Matches on the compact message text. The closing quote in the pattern keeps a name from
    // matching a longer one that begins with it.
    std::vector<std::string> sent(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& text : app().receivedMessages())
            if (text.find("\"calling_method_name\":\"" + name + "\"") != std::string::npos) out.push_back(text);
        return out;
    }

    std::vector<int> paid;
    std::vector<eng::Node*> paidNodes;
};

TEST_F(PurchaseTest, ThePackOf500SendsItsMessageAndAPaidReplyHandsBackItsCoins) {
    buy(500);
    // Comparing the whole list also proves that exactly one message went out.
    ASSERT_EQ(sent("payForProductIAP"),
              std::vector<std::string>{
                  R"({"calling_method_name":"payForProductIAP","calling_method_params":{"consume":true,"extraData":"","sku":"buy500coin"}})"});
    EXPECT_TRUE(KivIAPGooglePlay::getInstance()->isPaying());
    reply(R"({"payResult":0,"message":"ok"})");
    EXPECT_EQ(paid, std::vector<int>{500});
    EXPECT_EQ(paidNodes, std::vector<eng::Node*>{scene()});
    EXPECT_FALSE(KivIAPGooglePlay::getInstance()->isPaying());
}

TEST_F(PurchaseTest, RepliesThatPayNothing) {
    struct Case {
        const char* reply;
        const char* what;
    };
    // Only a map whose payResult is the number 0 pays. A missing result, the text "0" and an array
    // holding 0 all count as not paid, yet each still ends the purchase.
    const Case cases[] = {
        {R"({"payResult":1,"message":"cancelled"})", "a failed payment"},
        {R"({"message":"no result"})", "no payResult"},
        {R"({"payResult":"0"})", "payResult not a number"},
        {R"([0])", "not a map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous pass's message; otherwise the count below would be 2 on the second
        // pass.
        app().clear();
        buy(100);
        ASSERT_EQ(sent("payForProductIAP").size(), 1u);
        reply(c.reply);
        EXPECT_TRUE(paid.empty());
        // The purchase has ended: the next one is sent.
        EXPECT_FALSE(KivIAPGooglePlay::getInstance()->isPaying());
        KivIAPGooglePlay::getInstance()->resetForTests();
    }
}

// The second press is dropped, not queued: the message names the 100 pack, and the one reply pays
// 100 and nothing for the 500.
TEST_F(PurchaseTest, TwoPressesBeforeTheReplySendOneMessage) {
    buy(100);
    buy(500);
    ASSERT_EQ(sent("payForProductIAP").size(), 1u);
    EXPECT_NE(sent("payForProductIAP")[0].find("buy100coin"), std::string::npos);
    reply(R"({"payResult":0})");
    EXPECT_EQ(paid, std::vector<int>{100});
}

TEST_F(PurchaseTest, NoReplyKeepsThePurchaseUnderWay) {
    buy(100);
    ASSERT_EQ(sent("payForProductIAP").size(), 1u);
    // Drops the waiting answer too. Without this the purchase would end by itself, as the last
    // test shows even outside the development mode. It also leaves the list empty for the check
    // after buy(250).
    app().clear();  // the application never answers
    // Two seconds of game time pass without the purchase timing out, so the next one is still
    // refused.
    frames(120);
    buy(250);
    EXPECT_TRUE(sent("payForProductIAP").empty());
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(KivIAPGooglePlay::getInstance()->isPaying());
}

// Three replies, one payment: the first finds no purchase open, the second closes the one for 100,
// and the third finds none again. A repeated reply therefore cannot pay twice.
TEST_F(PurchaseTest, AReplyWithNoPurchaseUnderWayOrASecondReplyPaysNothing) {
    reply(R"({"payResult":0})");
    EXPECT_TRUE(paid.empty());
    buy(100);
    reply(R"({"payResult":0})");
    reply(R"({"payResult":0})");
    EXPECT_EQ(paid, std::vector<int>{100});
}

// A plain bridge reply waits until its target is in the scene. Bound that way to the asking node,
// a paid purchase would be held back once the popup closed, so this one must arrive regardless.
TEST_F(PurchaseTest, APurchaseIsPaidEvenWhenTheNodeThatAskedHasLeftTheScene) {
    eng::Node* store = eng::Node::create();
    scene()->addChild(store);
    MyPurchase::getInstance()->buyCoin(100, "buy100coin", store, [this](eng::Node* node, const eng::Value&) {
        paidNodes.push_back(node);
    });
    store->removeFromParent();  // the popup closed before the reply
    reply(R"({"payResult":0})");
    EXPECT_EQ(paidNodes, std::vector<eng::Node*>{store});
}

TEST_F(PurchaseTest, TheStoreKeyIsHandedOverOnlyWhenThereIsOne) {
    OnlineConfig::get().storePublicKey = "";
    MyPurchase::getInstance()->loadIAPPlugin();
    EXPECT_TRUE(sent("loadIAP").empty());
    // The shared configuration is changed in place; the fixture's next SetUp puts the defaults
    // back.
    OnlineConfig::get().storePublicKey = "MIIBIjANBgkq";
    MyPurchase::getInstance()->loadIAPPlugin();
    EXPECT_EQ(sent("loadIAP"),
              std::vector<std::string>{R"({"calling_method_name":"loadIAP","calling_method_params":{"googlePlayAppKey":"MIIBIjANBgkq"}})"});
}

TEST_F(PurchaseTest, TheDesktopApplicationPaysOnlyInTheDevelopmentMode) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "development mode" : "normal");
        app().setDevelopmentMode(dev);
        // Emptied on each pass, so the expected list covers this pass alone.
        paid.clear();
        buy(250);
        frames(3);
        EXPECT_EQ(paid, dev ? std::vector<int>{250} : std::vector<int>{});
        // The purchase ends in both modes; the mode decides only whether coins are paid, 250 or
        // none.
        EXPECT_FALSE(KivIAPGooglePlay::getInstance()->isPaying());
    }
}

}  // namespace
