// The out-of-lives and buy-lives popups through their buttons: the countdown, "Full" at the
// maximum whatever it is, raising the maximum and refilling for coins (or the coin store), the
// reward video watched or closed early, and asking friends only when logged in.
#include <gtest/gtest.h>

#include "src/daily/LayerBuyLive.h"
#include "src/daily/LayerOutOfLive.h"
#include "src/daily/PopupAlert.h"
#include "src/progress/SaveLoadData.h"
#include "tests/src/daily/DailyFixture.h"

using namespace eng;

namespace {

namespace sld = SaveLoadData;

class LivesPopupsTest : public dailytest::DailyTest {
protected:
    // Lives `lives` of `max`, the next one due in `wait` seconds.
    void setLives(int lives, int max, int wait = 1800) {
        events().setBonusLifeMax(max);
        events().setCurrentLife(lives);
        // The due time is an absolute moment, taken from the same clock the countdown is measured
        // against, so a popup opened at once shows the whole wait: 1799 gives "29:59".
        events().setTimeToAddLife(DailyEvents::getCurrentTime() + wait);
    }
    Node* openOutOfLive() { return open(ScreenNames::kOutOfLive); }
    Node* openBuyLive() { return open(ScreenNames::kBuyLive); }
    // Joins the from/to labels of both offers into one string, the raise first and the refill
    // second, so a single comparison covers all four.
    static std::string labels(Node* popup) {
        return textOf(popup, "lbFrom_1") + " " + textOf(popup, "lbTo_1") + " " + textOf(popup, "lbFrom_2") + " " +
               textOf(popup, "lbTo_2");
    }
    // Goes in as message text, the form a real answer takes, so parsing and the lookup by name are
    // tested along with the handler.
    static void deliver(const std::string& name, const ValueMap& params) {
        NDKHelper::handleIncomingText(NDKHelper::buildMessageText(name, Value(params)));
    }
};

TEST_F(LivesPopupsTest, TheTimeToTheNextLifeCountsDown) {
    setLives(0, 5, 1799);
    Node* popup = openOutOfLive();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "lbLifeTime"), "29:59");
    clock->advance(1);
    frames(60);
    EXPECT_EQ(textOf(popup, "lbLifeTime"), "29:58");
    // Only about a second of frames follows a minute on the clock, yet the label must drop by the
    // full minute: it follows the clock and does not count frames.
    clock->advance(60);
    frames(60);
    EXPECT_EQ(textOf(popup, "lbLifeTime"), "28:58");
}

struct FullCase {
    int lives;
    int max;
    const char* shown;
};

class LivesFullTest : public LivesPopupsTest, public ::testing::WithParamInterface<FullCase> {};

TEST_P(LivesFullTest, FullMeansTheMaximum) {
    const FullCase c = GetParam();
    // A life is due in 600 seconds in every case, even at the maximum, so "Full" has to come from
    // comparing lives with the maximum and not from a missing due time.
    setLives(c.lives, c.max, 600);
    Node* popup = openOutOfLive();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "lbLifeTime"), c.shown);
}

// 5 of 7 and 6 of 7 must still count down; they would fail if "Full" were tied to a fixed five
// lives.
INSTANTIATE_TEST_SUITE_P(Lives, LivesFullTest,
                         ::testing::Values(FullCase{5, 5, "Full"}, FullCase{5, 7, "10:00"}, FullCase{6, 7, "10:00"},
                                           FullCase{7, 7, "Full"}, FullCase{10, 10, "Full"}),
                         [](const ::testing::TestParamInfo<FullCase>& info) {
                             // Gives names such as "5Of7", since gtest accepts only letters,
                             // digits and underscores in a parameter name, and each must be
                             // unique.
                             return std::to_string(info.param.lives) + "Of" + std::to_string(info.param.max);
                         });

TEST_F(LivesPopupsTest, ALifeDueWhileOpenShowsFull) {
    setLives(4, 5, 3);
    Node* popup = openOutOfLive();
    EXPECT_EQ(textOf(popup, "lbLifeTime"), "0:03");
    // One second past the due time, so the fifth life is owed by the time the frames run.
    clock->advance(4);
    frames(60);
    EXPECT_EQ(events().getCurrentLife(), 5);
    EXPECT_EQ(textOf(popup, "lbLifeTime"), "Full");
}

TEST_F(LivesPopupsTest, BuyLivesLabelsAtTwoOfFiveAndAtMaximumTen) {
    setLives(2, 5);
    Node* popup = openBuyLive();
    ASSERT_NE(popup, nullptr);
    // The first pair is the raise, 2/5 to 2/6, which leaves the lives alone; the second is the
    // refill, 2/5 to 5/5.
    EXPECT_EQ(labels(popup), "2/5 2/6 2/5 5/5");
    // The search starts at the button because both buttons have a child called "text".
    EXPECT_EQ(textOf(child(popup, "btnBuy_1"), "text"), "200");
    EXPECT_EQ(textOf(child(popup, "btnBuy_2"), "text"), "150");

    // Raised to 10 while at 2 lives: the lives stay, the offer stops at 10.
    events().setBonusLifeMax(10);
    frames(60);
    EXPECT_EQ(labels(popup), "2/10 2/10 2/10 10/10");
}

// One tap on an offer: the state before it, and all that must hold after it, whether the offer was
// bought or refused.
struct BuyCase {
    const char* name;
    int lives, max, coins;  // before
    const char* button;     // "btnBuy_1" raises the maximum, "btnBuy_2" refills
    int livesAfter, maxAfter, coinsAfter;
    bool coinStore;
    const char* alert;  // "" when none
    const char* event;  // the "Action" sent
    const char* labels;  // the four labels after
};

class LivesBuyTest : public LivesPopupsTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(LivesBuyTest, AnOfferIsBoughtOrRefused) {
    const BuyCase c = GetParam();
    setLives(c.lives, c.max);
    sld::saveCoin(c.coins);
    Node* popup = openBuyLive();
    ASSERT_NE(popup, nullptr);
    tapOn(popup, c.button);
    EXPECT_EQ(events().getCurrentLife(), c.livesAfter);
    EXPECT_EQ(events().getBonusLifeMax(), c.maxAfter);
    EXPECT_EQ(sld::loadItemAmount(19, 0), c.maxAfter);  // mirrored for the game server
    EXPECT_EQ(sld::loadCoin(0), c.coinsAfter);
    EXPECT_EQ(coinStoreOpened, c.coinStore ? 1 : 0);
    EXPECT_EQ(PopupAlert::latestText(popup), c.alert);
    // The purchase sound is expected exactly when coins were spent, so a refusal must stay silent.
    EXPECT_EQ(plays("sfx/sound_buycomplete.mp3"), c.coinsAfter < c.coins ? 1 : 0);
    EXPECT_TRUE(sent("LayerBuyLive", c.event));
    EXPECT_EQ(labels(popup), c.labels);
}

// 199 and 149 coins fall one short of the prices 200 and 150, and open the coin store. The cases
// already at the maximum have coins to spare, so their refusal can only come from the lives. The
// refill at 1 of 7 leaves 160 - 150 = 10 coins and must reach 7, not 5.
INSTANTIATE_TEST_SUITE_P(
    Offers, LivesBuyTest,
    ::testing::Values(
        BuyCase{"RaiseWith199", 2, 5, 199, "btnBuy_1", 2, 5, 199, true, "", "press button buy1 buton not enought coin",
                "2/5 2/6 2/5 5/5"},
        BuyCase{"RaiseWith200", 2, 5, 200, "btnBuy_1", 2, 6, 0, false, "", "press button buy1 to buy +1 max life",
                "2/6 2/7 2/6 6/6"},
        BuyCase{"RaiseAtTen", 10, 10, 1000, "btnBuy_1", 10, 10, 1000, false, "Your life is max",
                "press button buy1 although life is max", "10/10 10/10 10/10 10/10"},
        BuyCase{"RefillAtFiveOfFive", 5, 5, 500, "btnBuy_2", 5, 5, 500, false, "Your life is full",
                "press button buy2 although life is full", "5/5 5/6 5/5 5/5"},
        BuyCase{"RefillOneOfSeven", 1, 7, 160, "btnBuy_2", 7, 7, 10, false, "", "press button buy2 to buy full life",
                "7/7 7/8 7/7 7/7"},
        BuyCase{"RefillWith149", 3, 5, 149, "btnBuy_2", 3, 5, 149, true, "", "press button buy2 but not enought coin",
                "3/5 3/6 3/5 5/5"}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

TEST_F(LivesPopupsTest, BuyLivesOpensOnTheOutOfLivesPopupOnce) {
    setLives(0, 5);
    Node* popup = openOutOfLive();
    tapOn(popup, "btnBuyLive");
    tapOn(popup, "btnBuyLive");  // the buy popup is over the button now: nothing opens twice
    frames(31);
    int buyPopups = 0;
    // Counts the children by name, as getChildByName returns a single match and would hide a
    // second popup.
    for (Node* c : popup->getChildren()) buyPopups += c->getName() == ScreenNames::kBuyLive ? 1 : 0;
    EXPECT_EQ(buyPopups, 1);
    EXPECT_TRUE(sent("LayerOutOfLive", "press button buy live"));
    Node* buy = popup->getChildByName(ScreenNames::kBuyLive);
    tapOn(buy, "btnClose");
    frames(40);
    EXPECT_EQ(popup->getChildByName(ScreenNames::kBuyLive), nullptr);
    tapOn(popup, "btnClose");
    frames(40);
    EXPECT_FALSE(isOpen(ScreenNames::kOutOfLive));
    EXPECT_TRUE(sent("LayerOutOfLive", "press button close"));
}

TEST_F(LivesPopupsTest, AWatchedVideoGivesOneLife) {
    setLives(0, 5);
    app().setDevelopmentMode(true);  // a video is available and completes
    Node* popup = openOutOfLive();
    tapOn(popup, "btnWatch");
    // The request is checked before the reply is let through; the life is granted only on the
    // reply.
    EXPECT_EQ(messages("showVungleAds"), 1);
    app().deliverReplies();
    frames(2);
    EXPECT_EQ(events().getCurrentLife(), 1);
    EXPECT_EQ(PopupAlert::latestText(popup), "You have recieved +1 live bonus!");
}

TEST_F(LivesPopupsTest, AVideoClosedEarlyGivesNothing) {
    setLives(0, 5);
    app().setDevelopmentMode(true);
    Node* popup = openOutOfLive();
    tapOn(popup, "btnWatch");
    // Must come before the clear below, which also empties the list of received messages.
    ASSERT_EQ(messages("showVungleAds"), 1);
    app().clear();  // the stand-in's own answer is dropped: this video is closed early
    deliver("showVungleAdsComplete", {{"isComplete", Value(false)}, {"rewardValue", Value(0)}});
    frames(2);
    EXPECT_EQ(events().getCurrentLife(), 0);
    EXPECT_EQ(PopupAlert::latestText(popup), "You haven't recieved bonus because closed video soon!");
}

TEST_F(LivesPopupsTest, NoVideoSaysTryLater) {
    // Development mode stays off here, so no video is available and no request may go out.
    setLives(0, 5);
    Node* popup = openOutOfLive();
    tapOn(popup, "btnWatch");
    EXPECT_EQ(messages("showVungleAds"), 0);
    EXPECT_EQ(PopupAlert::latestText(popup), "No video at this time, try again later");
    EXPECT_EQ(events().getCurrentLife(), 0);
}

TEST_F(LivesPopupsTest, TheLifeOfAVideoArrivesEvenAfterThePopupClosed) {
    setLives(0, 5);
    app().setDevelopmentMode(true);
    Node* popup = openOutOfLive();
    tapOn(popup, "btnWatch");
    tapOn(popup, "btnClose");
    frames(40);
    // Makes sure the popup is really gone before the reply arrives, so the life cannot depend on
    // the popup still being there to receive it.
    ASSERT_FALSE(isOpen(ScreenNames::kOutOfLive));
    app().deliverReplies();
    frames(2);
    EXPECT_EQ(events().getCurrentLife(), 1);
}

TEST_F(LivesPopupsTest, AskingWhileLoggedOutSendsNothing) {
    setLives(0, 5);
    Node* popup = openOutOfLive();
    // Drops whatever opening the popup sent, so the empty list below speaks for the tap alone.
    app().clear();
    tapOn(popup, "btnAskFriend");
    EXPECT_TRUE(app().receivedMessages().empty());
}

TEST_F(LivesPopupsTest, AskingWhileLoggedInSendsTheRequest) {
    setLives(0, 5);
    app().setDevelopmentMode(true);
    // Login has to be complete before the tap; the check below runs with no frames or replies in
    // between, so it must finish within this call.
    KivFacebook::getInstance()->login([] {}, [] {});
    ASSERT_TRUE(KivFacebook::getInstance()->isLoggedIn());
    Node* popup = openOutOfLive();
    tapOn(popup, "btnAskFriend");
    // Stops the test here if nothing was sent, since the parameters read next need a message to
    // exist.
    ASSERT_EQ(messages("facebookSendRequest"), 1);
    const ValueMap params = app().lastParams("facebookSendRequest").asValueMap();
    EXPECT_EQ(params.at("title").asString(), "Ask Live");
    EXPECT_EQ(params.at("message").asString(), "Help me get more live!");
    EXPECT_EQ(params.at("data").asString(), "askLive");
    EXPECT_EQ(params.at("to").asString(), "1");
    EXPECT_TRUE(sent("LayerOutOfLive", "press button ask live"));
    EXPECT_EQ(events().getCurrentLife(), 0) << "the lives arrive later, through the friends' requests";
}

}  // namespace
