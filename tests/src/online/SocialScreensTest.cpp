// The social screens through their real popups, taps and the messages the bridge really writes,
// answered by the desktop application half in development mode.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "OnlineScreenFixture.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/AskLiveNode.h"
#include "src/online/InboxNode.h"
#include "src/online/KivUtils.h"
#include "src/online/LayerFacebookInfo.h"
#include "src/online/MoreGameNode.h"
#include "src/online/ReceiveRequestNode.h"
#include "src/online/SendLiveNode.h"
#include "src/online/SocialPopups.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "support/LogCapture.h"

namespace {

// Ids of friends in the profile that SetUp loads. A test that expects a friend's name looked up,
// or an uncollected invitation reward counted, must use one of these, not an invented id.
const std::string kAda = "100000000000002";
const std::string kBo = "100000000000003";
const std::string kCy = "100000000000004";
constexpr int kOpened = 32;  // frames until a popup's opening frames have played

// Builds one entry in the shape the application delivers. "id" names the request and is what a
// deletion carries; the id nested in "from" names the sender and is what the daily records keep. A
// kind other than giftLive gets the asking text.
eng::Value request(const std::string& id, const std::string& kind, const std::string& fromId, const std::string& fromName) {
    return eng::Value(eng::ValueMap{{"id", id}, {"data", kind}, {"message", kind == "giftLive" ? "Gift you more HP" : "Help me get more live!"},
                                    {"from", eng::Value(eng::ValueMap{{"id", fromId}, {"name", fromName}})}});
}

// Makes n asks with predictable values: asks(3) has requests ask-0 to ask-2 from senders 200 to
// 202, named Asker 0 to Asker 2. asks(0) is an empty list.
eng::ValueVector asks(int n) {
    eng::ValueVector out;
    for (int i = 0; i < n; ++i) out.push_back(request("ask-" + std::to_string(i), "askLive", std::to_string(200 + i), "Asker " + std::to_string(i)));
    return out;
}

// Sets the opener and leaves the other fields at their defaults, so that the opened popup becomes
// a child of the given node.
PopupRequest onto(eng::Node* opener) {
    PopupRequest request;
    request.opener = opener;
    return request;
}

// Loads a profile with friends, lets the development application answer requests, and gives the
// tests short ways to find rows, count sent messages and play the application's answers by hand.
class SocialScreens : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        // Opened addresses are recorded instead of leaving the test. The lambda holds this
        // fixture, so TearDown has to replace it before the fixture is destroyed.
        KivUtils::getInstance()->setUrlOpener([this](const std::string& url) { opened_.push_back(url); });
        KivFacebook::getInstance()->loadProfile([] {}, [] {});
        // The profile reply arrives over the following frames. Without this wait the friend list
        // checked next would still be unfilled.
        frames(2);
        ASSERT_EQ(KivFacebook::getInstance()->getFriendIds().size(), 3u);
        // Forgets the messages sent while loading the profile, so that sent() and params() see
        // only what the test itself causes.
        app().clear();
        app().setDevelopmentMode(true);
        setRequests({}, {});
        // Pictures from a port nothing listens on: refused at once, never the real endpoint.
        OnlineConfig::get().avatarServerUrl = "http://127.0.0.1:9/";
    }
    // The opener that refers to this fixture and the registered popup openers are dropped first,
    // because both are held outside the fixture; the base class cleans up last.
    void TearDown() override {
        KivUtils::getInstance()->setUrlOpener([](const std::string&) {});
        PopupOpeners::clear();
        OnlineScreenFixture::TearDown();
    }

    // Replaces both lists the application answers get-requests from. Call it before bar() or
    // before opening a popup, since those ask when they are created.
    void setRequests(const eng::ValueVector& gifts, const eng::ValueVector& asksList) {
        app().setAppRequests({{"giftLive", eng::Value(gifts)}, {"askLive", eng::Value(asksList)}});
    }
    // The bar on the scene, with the answer to its get-requests delivered.
    InboxNode* bar() {
        InboxNode* inbox = InboxNode::addTo(scene());
        frames(3);
        return inbox;
    }
    // Counts messages of one name since the last app().clear(), not since the last call.
    int sent(const std::string& name) {
        int n = 0;
        for (const std::string& found : app().receivedNames()) n += found == name ? 1 : 0;
        return n;
    }
    // Returns the members of the latest message of that name. No such message, or parameters that
    // are not a map, give an empty map.
    eng::ValueMap params(const std::string& name) {
        const eng::Value v = app().lastParams(name);
        return v.getType() == eng::Value::Type::MAP ? v.asValueMap() : eng::ValueMap{};
    }
    static eng::Node* child(eng::Node* root, const std::string& name) { return eng::ui::seekNodeByName(root, name); }
    static std::string textOf(eng::Node* root, const std::string& name) {
        auto* text = dynamic_cast<eng::ui::Text*>(child(root, name));
        return text ? text->getString() : "<none>";
    }
    // Counts the items of the popup's list view. A popup in which no list view is found also
    // counts as 0 rows.
    static size_t rows(eng::Node* popup) {
        auto* list = dynamic_cast<eng::ui::ListView*>(child(popup, "listView"));
        return list ? list->getItems().size() : 0;
    }
    // The index is a position at the time of the call: once row 0 is accepted and removed,
    // row(popup, 0) is the row that used to be second.
    static eng::ui::Widget* row(eng::Node* popup, size_t i) {
        auto* list = dynamic_cast<eng::ui::ListView*>(child(popup, "listView"));
        return list ? list->getItem(static_cast<ssize_t>(i)) : nullptr;
    }
    GameServerRequest* requests() { return GameServerRequest::getInstance(); }
    // The application's answer to a send request, through the bridge's entry point.
    void answerSend(const std::string& data, const std::vector<std::string>& recipients) {
        // Joins the quoted ids with a comma before each but the first, so {"a","b"} becomes
        // "a","b" and no recipients give an empty array. Ids go in unescaped and must not hold
        // quotes or backslashes.
        std::string list;
        for (const std::string& id : recipients) list += (list.empty() ? "\"" : ",\"") + id + "\"";
        NDKHelper::handleIncomingText("{\"calling_method_name\":\"facebookSendRequestSuccess\",\"calling_method_params\":"
                                      "{\"data\":\"" + data + "\",\"listRequest\":[" + list + "]}}");
        frames(1);
    }

    // Plays the application's answer to a deletion. Used with development mode off, so that the
    // test decides when each deletion counts as done.
    void answerDelete(const std::string& id) {
        NDKHelper::handleIncomingText("{\"calling_method_name\":\"facebookDeleteRequestSuccess\",\"calling_method_params\":"
                                      "{\"id\":\"" + id + "\"}}");
        frames(1);
    }

    // Addresses passed to the URL opener, in the order they were opened.
    std::vector<std::string> opened_;
};

// The bar opens the ask popup by itself once the answer to its get-request holds asks; no tap is
// needed. The popup is looked up under the bar, which is its parent.
TEST_F(SocialScreens, TheInboxBarOpensTheAskPopupWithAtMost31Asks) {
    struct Case {
        int asks;
        bool popup;
        size_t rows;
    };
    // 31 is the last number shown in full: 40 asks also give 31 rows, while 0 asks open no popup
    // at all.
    for (const Case& c : {Case{0, false, 0}, Case{1, true, 1}, Case{31, true, 31}, Case{40, true, 31}}) {
        setRequests({}, asks(c.asks));
        InboxNode* inbox = bar();
        ASSERT_NE(inbox, nullptr);
        auto* popup = dynamic_cast<AskLiveNode*>(inbox->getChildByName(ScreenNames::kAskLive));
        EXPECT_EQ(popup != nullptr, c.popup) << c.asks << " asks";
        if (popup) {
            EXPECT_EQ(rows(popup), c.rows) << c.asks << " asks";
            EXPECT_EQ(textOf(row(popup, 0), "lbName"), "Asker 0");
            // The asks kept are the first ones in order: with 40 asks and 31 rows the last kept is
            // ask-30.
            EXPECT_EQ(popup->getAsks().back().requestId, "ask-" + std::to_string(c.rows - 1));
        }
        // Takes the bar and the popup under it away, so that the next case starts with a single
        // bar.
        inbox->removeFromParent();
        frames(1);
    }
}

// Follows one send from the taps to the records: the message to the application, a deletion for
// each checked ask, then the recipients stored as sent to and the popup closed.
TEST_F(SocialScreens, SendingFromTheAskPopupGivesTheCheckedAskersALifeEvenWhenNoneIsChecked) {
    struct Case {
        std::vector<size_t> tapped;
        std::vector<std::string> to;
    };
    // No tap, two different rows, and the same row twice. The second tap on row 1 unchecks it
    // again, so that case sends to nobody.
    for (const Case& c : {Case{{}, {}}, Case{{0, 2}, {"200", "202"}}, Case{{1, 1}, {}}}) {
        app().clear();
        // The records outlive a case. Without this reset, 200 and 202 from the second case would
        // still count as sent to in the third.
        requests()->resetFriendGiftLiveDaily();
        setRequests({}, asks(3));
        InboxNode* inbox = bar();
        auto* popup = dynamic_cast<AskLiveNode*>(inbox->getChildByName(ScreenNames::kAskLive));
        ASSERT_NE(popup, nullptr);
        frames(kOpened);
        for (size_t i : c.tapped) tapNode(child(row(popup, i), "bg"));
        frames(13);  // the check-all mark follows every 0.2 s
        // At most two of the three rows are checked here, so the check-all mark has to stay
        // hidden.
        EXPECT_FALSE(child(popup, "cb_checked_1")->isVisible());
        tapNode(child(popup, "btnSend"));
        // The request goes out even when nobody is checked; its recipient list is then empty.
        EXPECT_EQ(sent("facebookSendRequest"), 1);
        const eng::ValueMap sendParams = params("facebookSendRequest");
        EXPECT_EQ(sendParams.at("title").asString(), "Send Live");
        EXPECT_EQ(sendParams.at("message").asString(), "Gift you +1 HP");
        EXPECT_EQ(sendParams.at("data").asString(), "giftLive");
        // This popup sends the recipients as a list, even an empty one, whereas the invitation
        // button and the send-lives popup send "to" as a string.
        ASSERT_EQ(sendParams.at("to").getType(), eng::Value::Type::VECTOR);
        std::vector<std::string> to;
        for (const eng::Value& id : sendParams.at("to").asValueVector()) to.push_back(id.asString());
        EXPECT_EQ(to, c.to);
        // Deletions leave together with the gift, one per checked asker, without waiting for the
        // application's answer. Unchecked asks are not deleted.
        EXPECT_EQ(sent("facebookDeleteRequest"), static_cast<int>(c.to.size()));
        if (!c.to.empty()) {
            EXPECT_EQ(params("facebookDeleteRequest").at("data").asString(), "askLive");
        }
        frames(3);  // the answer closes the popup and records the recipients
        // All three askers are looked up, so a record made for an unchecked one fails the test
        // just as a missing one does.
        for (const std::string id : {"200", "201", "202"}) {
            const bool expected = std::find(c.to.begin(), c.to.end(), id) != c.to.end();
            EXPECT_EQ(requests()->isGiftLiveSentFriend(id), expected) << id;
        }
        // Gives the closing frames time to play; only afterwards is the popup gone from the bar.
        frames(40);
        EXPECT_EQ(inbox->getChildByName(ScreenNames::kAskLive), nullptr);
        inbox->removeFromParent();
        frames(1);
    }
}

// The mark reflects the rows rather than the button: it appears when all four are checked and goes
// when one of them is unchecked by hand.
TEST_F(SocialScreens, CheckAllChecksEveryRowAndShowsItsMark) {
    setRequests({}, asks(4));
    InboxNode* inbox = bar();
    auto* popup = dynamic_cast<AskLiveNode*>(inbox->getChildByName(ScreenNames::kAskLive));
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    tapNode(child(popup, "btnCheckAll"));
    // The rows are checked by the tap, but the mark is updated on a timer, so it is read only
    // after one 0.2 s step has passed.
    frames(13);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(popup->isChecked(i)) << i;
    EXPECT_TRUE(child(popup, "cb_checked_1")->isVisible());
    tapNode(child(row(popup, 1), "bg"));  // unchecking one row takes the mark away
    frames(13);
    EXPECT_FALSE(child(popup, "cb_checked_1")->isVisible());
}

// The count is the gifts not yet accepted from their sender today plus the invitation rewards not
// yet collected. Circle and number are both hidden at 0.
TEST_F(SocialScreens, TheInboxCountHidesItsCircleAtZero) {
    struct Case {
        int gifts;
        std::vector<std::string> invited;   // friends invited, reward not collected
        std::vector<std::string> accepted;  // senders whose gift was accepted today
        int count;
    };
    // Two gifts and one invited friend give 2 + 1 = 3. Two gifts from senders already accepted
    // today give 0, and in the last case three accepted senders against one gift still give 0, not
    // a negative count.
    const std::vector<Case> cases = {{0, {}, {}, 0}, {1, {}, {}, 1}, {2, {kCy}, {}, 3}, {2, {}, {kAda, kBo}, 0},
                                     {1, {}, {kAda, kBo, kCy}, 0}};
    for (const Case& c : cases) {
        // Friend records last from case to case, so they are wiped before this case's invitations
        // and acceptances are stored.
        requests()->clearRequestData();
        requests()->saveFriendInvited([&] {
            eng::ValueVector ids;
            for (const std::string& id : c.invited) ids.push_back(eng::Value(id));
            return ids;
        }());
        requests()->saveGiftLiveRecieveFromFriends([&] {
            eng::ValueVector ids;
            for (const std::string& id : c.accepted) ids.push_back(eng::Value(id));
            return ids;
        }());
        eng::ValueVector gifts;
        const std::string senders[] = {kAda, kBo, kCy};
        // Gift i comes from senders[i], so the first gift is from Ada and the second from Bo. A
        // case may have at most three gifts.
        for (int i = 0; i < c.gifts; ++i) gifts.push_back(request("gift-" + std::to_string(i), "giftLive", senders[i], "Friend"));
        setRequests(gifts, {});
        InboxNode* inbox = bar();
        EXPECT_EQ(inbox->getInboxCount(), c.count) << c.gifts << " gifts";
        // The circle and the number are searched for below this button, not in the whole bar.
        eng::Node* button = child(inbox, "btnInbox");
        EXPECT_EQ(child(button, "circle_red")->isVisible(), c.count > 0) << c.gifts << " gifts";
        EXPECT_EQ(child(button, "lbInboxTotal")->isVisible(), c.count > 0);
        if (c.count > 0) {
            EXPECT_EQ(textOf(button, "lbInboxTotal"), std::to_string(c.count));
        }
        inbox->removeFromParent();
        frames(1);
    }
    InboxNode* inbox = bar();
    EXPECT_FALSE(child(inbox, "giftNode")->isVisible());  // no promotion data: no gift
    // The argument is a change, not a new value. The last case left the count at 0, and taking 3
    // away keeps it there.
    inbox->changeLabelInbox(-3);
    EXPECT_EQ(inbox->getInboxCount(), 0);
    EXPECT_FALSE(child(child(inbox, "btnInbox"), "circle_red")->isVisible());
}

// Accepting has two stages: the tap removes the row and lowers the count at once, while the lives
// and the sender's record wait for the answer to the deletion. Reopening the popup then shows that
// the day's record holds.
TEST_F(SocialScreens, AGiftAcceptedTodayFillsTheLivesOnceAndDoesNotComeBack) {
    setRequests({request("gift-ada", "giftLive", kAda, "Ada Tester"), request("gift-ada-2", "giftLive", kAda, "Ada Tester"),
                 request("ask-as-gift", "askLive", kBo, "Bo Tester")},
                {});
    // Starting from a single life makes the later filling up to the maximum visible.
    DailyEvents::getInstance().setCurrentLife(1);
    InboxNode* inbox = bar();
    // The bar counts all three entries, including the second gift from Ada and the ask among the
    // gifts; only the popup's rows leave those two out.
    EXPECT_EQ(inbox->getInboxCount(), 3);
    frames(1);
    tapNode(child(inbox, "btnInbox"));
    auto* popup = dynamic_cast<ReceiveRequestNode*>(inbox->getChildByName(ScreenNames::kReceiveRequest));
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    ASSERT_EQ(rows(popup), 1u);  // one gift a day per sender; the ask is no gift
    EXPECT_EQ(textOf(row(popup, 0), "labelName"), "Ada Tester");
    EXPECT_EQ(textOf(row(popup, 0), "labelMessage"), "Gift you more HP");
    tapNode(child(row(popup, 0), "btnRecieve"));
    EXPECT_EQ(rows(popup), 0u);
    // One accepted row takes one off the count, 3 - 1 = 2, although the popup has no rows left.
    EXPECT_EQ(inbox->getInboxCount(), 2);
    ASSERT_EQ(sent("facebookDeleteRequest"), 1);
    EXPECT_EQ(params("facebookDeleteRequest").at("id").asString(), "gift-ada");
    // A gift is deleted with an empty "data", unlike an ask, whose deletion carries "askLive".
    EXPECT_EQ(params("facebookDeleteRequest").at("data").asString(), "");
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), 1);  // not before the deletion is answered
    frames(3);
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), DailyEvents::getInstance().getBonusLifeMax());
    EXPECT_TRUE(requests()->isGiftLiveRecieveFromFriend(kAda));

    tapNode(child(popup, "btnClose"));
    frames(40);
    EXPECT_EQ(inbox->getChildByName(ScreenNames::kReceiveRequest), nullptr);
    // gift-ada-2 was never deleted, so it is the record of Ada as accepted today that keeps the
    // list empty. The lives are set to 2 to show that reopening does not fill them again.
    DailyEvents::getInstance().setCurrentLife(2);
    tapNode(child(inbox, "btnInbox"));
    popup = dynamic_cast<ReceiveRequestNode*>(inbox->getChildByName(ScreenNames::kReceiveRequest));
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    EXPECT_EQ(rows(popup), 0u);
    EXPECT_TRUE(child(popup, "lbNoMessage")->isVisible());
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), 2);
}

// The deletion of the second gift waits until the first is answered. If both were under way
// together, an answer could be credited to the wrong sender.
TEST_F(SocialScreens, GiftsAcceptedInARowAreEachCreditedToTheirSender) {
    setRequests({request("g1", "giftLive", kAda, "Ada Tester"), request("g2", "giftLive", kBo, "Bo Tester")}, {});
    InboxNode* inbox = bar();
    tapNode(child(inbox, "btnInbox"));
    auto* popup = dynamic_cast<ReceiveRequestNode*>(inbox->getChildByName(ScreenNames::kReceiveRequest));
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    ASSERT_EQ(rows(popup), 2u);
    // Switched off only now, because the bar and the popup needed the automatic answers to get
    // their gifts.
    app().setDevelopmentMode(false);  // deletions answered by the test, one at a time
    // The first tap removes Ada's row, so row 0 in the next tap is Bo's.
    tapNode(child(row(popup, 0), "btnRecieve"));
    tapNode(child(row(popup, 0), "btnRecieve"));  // the second before the first deletion is answered
    EXPECT_EQ(inbox->getInboxCount(), 0);
    // Both rows are accepted and off the count, yet only the deletion of g1 has been sent.
    EXPECT_EQ(sent("facebookDeleteRequest"), 1);
    // This answer does two things: it records Ada as accepted and lets the waiting deletion of g2
    // go out. Bo stays unrecorded until his own answer.
    answerDelete("g1");
    EXPECT_TRUE(requests()->isGiftLiveRecieveFromFriend(kAda));
    EXPECT_FALSE(requests()->isGiftLiveRecieveFromFriend(kBo));
    ASSERT_EQ(sent("facebookDeleteRequest"), 2);
    EXPECT_EQ(params("facebookDeleteRequest").at("id").asString(), "g2");
    answerDelete("g2");
    EXPECT_TRUE(requests()->isGiftLiveRecieveFromFriend(kBo));
}

// The reward is paid on the tap itself, from 10 to 210 coins, with no frame in between; a gift's
// lives, by contrast, wait for an answer.
TEST_F(SocialScreens, AnInvitationRewardPays200CoinsOncePerFriend) {
    requests()->saveFriendInvited({eng::Value(kBo)});
    SaveLoadData::saveCoin(10);
    setRequests({}, {});
    InboxNode* inbox = bar();
    EXPECT_EQ(inbox->getInboxCount(), 1);
    tapNode(child(inbox, "btnInbox"));
    auto* popup = inbox->getChildByName(ScreenNames::kReceiveRequest);
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    ASSERT_EQ(rows(popup), 1u);
    // The invitation record holds only the id, so the name on the row comes from the loaded
    // profile.
    EXPECT_EQ(textOf(row(popup, 0), "labelName"), "Bo Tester");
    EXPECT_EQ(textOf(row(popup, 0), "labelMessage"), "Accepted your invite (+200 coin).");
    EXPECT_FALSE(child(popup, "lbNoMessage")->isVisible());
    tapNode(child(row(popup, 0), "btnRecieve"));
    EXPECT_EQ(SaveLoadData::loadCoin(), 210);
    EXPECT_EQ(requests()->getNumberFriendInvited(), 1);
    // The number of rewarded invitations is stored as the amount of item 16, which therefore rises
    // together with getNumberFriendInvited().
    EXPECT_EQ(SaveLoadData::loadItemAmount(16), 1);
    EXPECT_TRUE(requests()->isReceiveCoinFromFriendInvited(kBo));
    EXPECT_EQ(inbox->getInboxCount(), 0);
    EXPECT_FALSE(child(child(inbox, "btnInbox"), "circle_red")->isVisible());

    // A fresh popup without a bar reads the records again. Bo is marked as collected, so there is
    // no row to collect twice.
    auto* again = ReceiveRequestNode::create();
    again->addToCurrentScene();
    frames(3);
    EXPECT_EQ(rows(again), 0u);
    EXPECT_EQ(SaveLoadData::loadCoin(), 210);
}

// First the button sends the invitation directly; after the promotion data has arrived, the same
// button opens a popup, and the popup's own button sends an invitation that promises coins.
TEST_F(SocialScreens, TheInviteButtonSendsAPlainInvitationUnlessThePromotionDataSwitchedThePopupOn) {
    InboxNode* inbox = bar();
    app().setDevelopmentMode(false);  // the application keeps the player in its dialog: no answer yet
    tapNode(child(inbox, "btnInvite"));
    tapNode(child(inbox, "btnInvite"));  // before the answer: waits for it
    ASSERT_EQ(sent("facebookSendRequest"), 1);
    eng::ValueMap invite = params("facebookSendRequest");
    EXPECT_EQ(invite.at("title").asString(), "You're Invited");
    EXPECT_EQ(invite.at("message").asString(), "CLICK HERE to play Hollowmere with me!");
    EXPECT_EQ(invite.at("data").asString(), "invite");
    EXPECT_EQ(invite.at("to").asString(), "");
    answerSend("invite", {kAda, kBo, kCy});
    app().setDevelopmentMode(true);
    // The day's total comes from the ids in the answer, since the message itself went out with an
    // empty "to".
    EXPECT_EQ(requests()->getTotalFriendInviteDaily(), 3);  // the application's recipients
    EXPECT_EQ(inbox->getChildByName(ScreenNames::kInvite), nullptr);

    rapidjson::Document data;
    // This one entry, with a name and no package or links, is enough to switch the invitation
    // popup on.
    data.Parse(R"({"appMore":[{"appName":"Cheat"}]})");
    KivAppsLinked::getInstance()->handleAppData(data);
    ASSERT_TRUE(KivAppsLinked::getInstance()->isInviteFriendPopupOn());
    tapNode(child(inbox, "btnInvite"));
    eng::Node* popup = inbox->getChildByName(ScreenNames::kInvite);
    ASSERT_NE(popup, nullptr);
    // Opening the popup sends nothing; the count is still that of the plain invitation.
    EXPECT_EQ(sent("facebookSendRequest"), 1);
    frames(kOpened);
    // Three friends were invited today, yet this label shows 0: having been sent an invitation
    // does not raise it.
    EXPECT_EQ(textOf(popup, "lbFriendInvited"), "0");
    EXPECT_FALSE(child(popup, "lbAdsRemoved")->isVisible());
    tapNode(child(popup, "btnInvite"));
    ASSERT_EQ(sent("facebookSendRequest"), 2);
    EXPECT_EQ(params("facebookSendRequest").at("message").asString(), "CLICK HERE to play Hollowmere with me and get 500 coin");
}

// Until the answer comes, a second tap on the button sends nothing. Unlike the ask popup, this one
// stays open after the answer and can send again.
TEST_F(SocialScreens, SendLivesStaysOpenAndSendsOnceUntilAnswered) {
    InboxNode* inbox = bar();
    tapNode(child(inbox, "btnSendLive"));
    eng::Node* popup = inbox->getChildByName(ScreenNames::kSendLive);
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    // With no automatic answer the first request stays open, which is the state the second tap has
    // to meet.
    app().setDevelopmentMode(false);
    tapNode(child(popup, "btnSendLive"));
    tapNode(child(popup, "btnSendLive"));
    ASSERT_EQ(sent("facebookSendRequest"), 1);
    const eng::ValueMap gift = params("facebookSendRequest");
    EXPECT_EQ(gift.at("message").asString(), "Gift you more HP");
    EXPECT_EQ(gift.at("to").asString(), "1");
    answerSend("giftLive", {kAda, kBo, kCy});
    app().setDevelopmentMode(true);
    EXPECT_EQ(requests()->getTotalGiftLiveSent(), 3);
    frames(40);
    // After the 40 frames in which the ask popup would have closed, the very same node is still
    // there, not a reopened one.
    EXPECT_EQ(inbox->getChildByName(ScreenNames::kSendLive), popup);
    tapNode(child(popup, "btnSendLive"));
    EXPECT_EQ(sent("facebookSendRequest"), 2);
}

// Sender ids come from outside and also serve to look up pictures. Ids holding slashes or dots
// still get a row, but no picture is requested or stored for them.
TEST_F(SocialScreens, IdsThatCouldNameAPathNeverBecomeOneOrARequest) {
    setRequests({request("g1", "giftLive", "../../escape", "Mallory"), request("g2", "giftLive", "a/b", "Mallet")}, {});
    InboxNode* inbox = bar();
    tapNode(child(inbox, "btnInbox"));
    eng::Node* popup = inbox->getChildByName(ScreenNames::kReceiveRequest);
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    EXPECT_EQ(rows(popup), 2u);
    // Both rows exist by now, so a picture download for either id would already be waiting here.
    EXPECT_EQ(eng::HttpClient::getInstance().pendingCount(), 0);
    const std::string cache = GameServer::getInstance()->getCacheFolder();
    // Joined to the cache folder, this id would lead two folders up; the next one would lead into
    // a subfolder.
    EXPECT_FALSE(std::filesystem::exists(cache + "../../escape.png"));
    EXPECT_FALSE(std::filesystem::exists(cache + "a/b.png"));
    EXPECT_EQ(GameServer::getInstance()->getAvatarTextureById("../../escape"), nullptr);
    // The row still works: the gift is accepted under the id as given.
    tapNode(child(row(popup, 0), "btnRecieve"));
    frames(3);
    EXPECT_TRUE(requests()->isGiftLiveRecieveFromFriend("../../escape"));
}

// An app pays only if it was missing when the popup first opened and is installed later. The
// promotion data and the installed packages must therefore be set before the first opening.
TEST_F(SocialScreens, ThePromotionPopupPaysOncePerAppInstalledAfterItsFirstOpening) {
    rapidjson::Document data;
    data.Parse(R"({"appMore":[{"appName":"Early","appPackageName":"com.dev.early","appLinkIconUrl":"","appInterstitialUrl":""},)"
               R"({"appName":"Later","appPackageName":"com.dev.later","appLinkIconUrl":"","appInterstitialUrl":""}]})");
    KivAppsLinked::getInstance()->handleAppData(data);
    app().setInstalledPackages({"com.dev.early"});
    SaveLoadData::saveCoin(0);
    // Opening by name works only for registered popups; TearDown removes the registrations again.
    registerSocialPopups();
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kMoreGame));
    auto* popup = dynamic_cast<MoreGameNode*>(scene()->getChildByName(ScreenNames::kMoreGame));
    ASSERT_NE(popup, nullptr);
    frames(kOpened);
    ASSERT_EQ(rows(popup), 1u);  // installed before the first look: never pays
    eng::ui::Widget* item = row(popup, 0);
    EXPECT_EQ(item->getName(), "com.dev.later");
    EXPECT_EQ(textOf(item, "lbName"), "Later");
    EXPECT_EQ(textOf(item, "lbMessage"), "+200 coin");
    EXPECT_EQ(textOf(item, "text"), "Install");
    tapNode(child(item, "btnDownload"));
    ASSERT_EQ(opened_.size(), 1u);
    // Tapping an app that is not installed opens its store page, the configured address followed
    // by the package name, and pays nothing yet.
    EXPECT_EQ(opened_[0], OnlineConfig::get().storePageUrl + "com.dev.later");
    EXPECT_EQ(SaveLoadData::loadCoin(), 0);
    EXPECT_FALSE(MoreGameNode::isOutOfGame());

    // Installed meanwhile: within 2 s the button turns into the reward, in both open popups.
    app().setInstalledPackages({"com.dev.early", "com.dev.later"});
    // A second opener lets a second popup of the same name stand open next to the first.
    eng::Node* holder = eng::Node::create();
    scene()->addChild(holder, 5);
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kMoreGame, onto(holder)));
    auto* second = dynamic_cast<MoreGameNode*>(holder->getChildByName(ScreenNames::kMoreGame));
    ASSERT_NE(second, nullptr);
    // This popup is built after the installation, so its button offers the reward at once. The
    // first popup has to wait for its next regular check.
    EXPECT_EQ(textOf(row(second, 0), "text"), "Recieve");
    // One frame more than 2 s at 60 frames a second, so the first popup's check has run.
    frames(121);
    EXPECT_EQ(textOf(item, "text"), "Recieve");
    EXPECT_TRUE(MoreGameNode::isOutOfGame());
    // An extra update between the check and the tap must not change the button or the amount paid.
    second->updateBtn();
    tapNode(child(row(second, 0), "btnDownload"));
    EXPECT_EQ(SaveLoadData::loadCoin(), MoreGameNode::kRewardCoins);
    EXPECT_EQ(rows(second), 0u);
    // The first popup is made visible and the one in front removed, so that the next tap reaches
    // the first popup's row.
    popup->setVisible(true);
    second->removeFromParent();
    frames(1);
    tapNode(child(item, "btnDownload"));  // the first popup's row of the same app: pays nothing more
    EXPECT_EQ(SaveLoadData::loadCoin(), MoreGameNode::kRewardCoins);
    EXPECT_EQ(rows(popup), 0u);
}

// Also covers opening by name when there is nothing to show, and opening the same popup twice,
// which must leave only one on the scene.
TEST_F(SocialScreens, EveryPopupOpensByNameAndTheInfoPopupClosesFromEitherButton) {
    registerSocialPopups();
    for (const char* name : {ScreenNames::kAskLive, ScreenNames::kSendLive, ScreenNames::kInvite, ScreenNames::kReceiveRequest,
                             ScreenNames::kFacebookInfo, ScreenNames::kMoreGame, ScreenNames::kInboxBar}) {
        EXPECT_TRUE(PopupOpeners::has(name)) << name;
    }
    PopupOpeners::open(ScreenNames::kAskLive);  // no asks: nothing opens
    EXPECT_FALSE(isOpen(ScreenNames::kAskLive));
    PopupOpeners::open(ScreenNames::kInboxBar, onto(scene()));
    EXPECT_NE(scene()->getChildByName(ScreenNames::kInboxBar), nullptr);
    for (const char* button : {"btnYes", "btnClose"}) {
        // The second call meets a popup that is already open; the count below shows that it adds
        // none.
        PopupOpeners::open(ScreenNames::kFacebookInfo);
        PopupOpeners::open(ScreenNames::kFacebookInfo);
        int open = 0;
        for (eng::Node* c : scene()->getChildren()) open += c->getName() == ScreenNames::kFacebookInfo ? 1 : 0;
        EXPECT_EQ(open, 1);
        eng::Node* popup = scene()->getChildByName(ScreenNames::kFacebookInfo);
        frames(kOpened);
        tapNode(child(popup, button));
        // The popup plays its closing frames before it goes: it is still open after 20 frames and
        // gone after 35.
        frames(20);
        EXPECT_TRUE(isOpen(ScreenNames::kFacebookInfo)) << button;
        frames(15);
        EXPECT_FALSE(isOpen(ScreenNames::kFacebookInfo)) << button;
    }
}

}  // namespace

namespace {

// Sends the same broken reply to the bar and to the popup, each after it has made its own
// get-request. Entries of the wrong type are dropped without disturbing the rest.
TEST_F(SocialScreens, MalformedAppRequestRepliesShowNothingAndBreakNothing) {
    struct Case {
        // Raw JSON placed into the reply unquoted, so a case can also be null or an array.
        const char* params;
        size_t inboxRows;
    };
    // In the last case the number 5 is dropped, but the map counts as one gift although its id,
    // sender id and name have wrong types. Neither null nor 3 is usable as an ask.
    const std::vector<Case> cases = {
        {"null", 0}, {"[]", 0}, {R"({"data":5})", 0}, {R"({"data":{"giftLive":5,"askLive":"x"}})", 0},
        {R"({"data":{"giftLive":[5,{"id":1,"data":"giftLive","from":{"id":[1],"name":{}}}],"askLive":[null,3]}})", 1},
    };
    app().setDevelopmentMode(false);  // the replies are the test's own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        const std::string reply = std::string("{\"calling_method_name\":\"facebookGetAppRequestSuccess\",\"calling_method_params\":") +
                                  c.params + "}";
        // bar() is not used, because the reply must come after the bar has asked and here only the
        // test can send it.
        InboxNode* inbox = InboxNode::addTo(scene());
        NDKHelper::handleIncomingText(reply);
        frames(2);
        EXPECT_EQ(inbox->getInboxCount(), static_cast<int>(c.inboxRows));
        EXPECT_EQ(inbox->getChildByName(ScreenNames::kAskLive), nullptr);  // no usable ask: no popup
        auto* popup = ReceiveRequestNode::create();
        popup->addToCurrentScene();
        // The first reply was used up by the bar, so the popup's own request needs the reply
        // again.
        NDKHelper::handleIncomingText(reply);
        frames(2);
        EXPECT_EQ(rows(popup), c.inboxRows);
        if (c.params[0] == '{') {  // the session hands on only map answers
            EXPECT_EQ(child(popup, "lbNoMessage")->isVisible(), c.inboxRows == 0);
        }
        popup->removeFromParent();
        inbox->removeFromParent();
        frames(1);
    }
}

}  // namespace
