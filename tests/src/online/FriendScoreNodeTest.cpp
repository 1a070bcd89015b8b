// The friend scores panel against the loopback game server: the login panel without a session,
// the server's friends for the level in the server's order with send-life buttons, and a failed
// reply that leaves the list empty.
#include <gtest/gtest.h>

#include "DevGameServer.h"
#include "OnlineScreenFixture.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/FriendScoreNode.h"
#include "src/online/GameServerRequest.h"
#include "src/progress/DailyEvents.h"
#include "support/LogCapture.h"

using namespace eng;
using eng::ui::Widget;

namespace {

const std::string kMe = DesktopApplication::kDevUserId;
const std::string kAda = "100000000000002";
const std::string kBo = "100000000000003";
const std::string kCy = "100000000000004";
constexpr int kLevel = 7;

// Each test gets its own server holding the player and three friends with scores on level 7. A
// session is not part of the set-up: tests that need one call login() before panel(), because the
// panel chooses between its login and logout views from the session.
class FriendScores : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        // The addresses are set before any test body runs, so the login and the panel's request
        // both go to the loopback server.
        OnlineConfig::get().gameServerUrl = server.baseUrl();
        OnlineConfig::get().avatarServerUrl = server.avatarUrl();
        DevGameServer::Account me;
        me.fbId = kMe;
        me.name = DesktopApplication::kDevUserName;
        server.addAccount(me);
        // The login hands the session's friends to the server, which answers in that order:
        // neither the scores' order nor its reverse.
        addFriend(kAda, "Ada", 900);
        addFriend(kBo, "Bo", 4000);
        addFriend(kCy, "Cy", 150);
    }
    // Registers an account with one result, two stars on kLevel. The friend is then part of the
    // server's data but reaches the list through the login, not from here.
    void addFriend(const std::string& id, const std::string& name, int score) {
        DevGameServer::Account a;
        a.fbId = id;
        a.name = name;
        a.scores[kLevel] = {score, 2};
        server.addAccount(a);
    }
    // Two steps that must succeed in turn: the social login supplies a user id, then the game
    // server accepts it. The result is true after the outstanding HTTP work has drained too, so a
    // panel made next starts with no login traffic in flight.
    bool login() {
        KivFacebook::getInstance()->login([] {}, [] {});
        if (!runUntil([] { return !KivFacebook::getInstance()->getUserId().empty(); })) return false;
        int done = 0;
        GameServer::getInstance()->saveFbUser(kMe, DesktopApplication::kDevUserName, [&] { done = 1; }, [&] { done = 2; });
        // The result of the wait can be ignored: on a timeout done stays 0, and after a failure it
        // is 2, so the return below gives false in both cases.
        runUntil([&] { return done != 0; });
        return done == 1 && drainHttp();
    }
    // Adds the node to the scene, which holds it from then on. A failed creation comes back as
    // null for the caller to check.
    FriendScoreNode* panel() {
        FriendScoreNode* node = FriendScoreNode::createWithLevel(kLevel);
        if (node) scene()->addChild(node);
        return node;
    }
    static std::string rowText(Widget* row, const char* name) {
        auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(row, name));
        return label ? label->getString() : "<none>";
    }

    DevGameServer server;
};

TEST_F(FriendScores, LoggedOutShowsTheLoginPanelAndAsksNothing) {
    FriendScoreNode* node = panel();
    ASSERT_NE(node, nullptr);
    drainHttp();
    EXPECT_TRUE(node->getLogoutPanel()->isVisible());
    EXPECT_FALSE(node->getLoginPanel()->isVisible());
    EXPECT_EQ(server.count("POST", "score/friends"), 0);
}

TEST_F(FriendScores, LoggedInListsTheServersFriendsOfTheLevelInItsOrder) {
    ASSERT_TRUE(login());
    // Today's state exists first, as at start-up (its daily reset clears the day's gifts).
    DailyEvents::getInstance();
    // Bo's gift is recorded before the panel exists, because the rows take their sent state when
    // they are built.
    GameServerRequest::getInstance()->saveGiftLiveSentFriends({Value(kBo)});
    FriendScoreNode* node = panel();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(runUntil([&] { return node->getListView()->getItems().size() == 3; }));
    EXPECT_TRUE(node->getLoginPanel()->isVisible());
    EXPECT_FALSE(node->getLogoutPanel()->isVisible());
    EXPECT_EQ(server.count("POST", "score/friends"), 1);
    const std::string body = server.requests().back().body;
    // The level goes out as text, so the search includes the quotes around 7.
    EXPECT_NE(body.find("\"level\":\"7\""), std::string::npos) << body;

    struct Row {
        const char* number;
        const char* name;
        const char* score;
        bool sent;
    };
    // Bo is the one row with a gift already sent. His mark must show and his button must refuse
    // touches, while the other two rows have the opposite of both.
    const Row rows[3] = {{"1", "Ada", "900", false}, {"2", "Bo", "4000", true}, {"3", "Cy", "150", false}};
    for (int i = 0; i < 3; ++i) {
        Widget* row = node->getListView()->getItem(i);
        EXPECT_EQ(rowText(row, "number"), rows[i].number);
        EXPECT_EQ(rowText(row, "name"), rows[i].name);
        EXPECT_EQ(rowText(row, "score"), rows[i].score);
        auto* button = dynamic_cast<Widget*>(ui::seekNodeByName(row, "btn"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getChildByName("image_3")->isVisible(), rows[i].sent) << rows[i].name;
        EXPECT_EQ(button->isTouchEnabled(), !rows[i].sent) << rows[i].name;
    }
    // The pictures arrive and the panel slides in: a picture for people to look at.
    runUntil([&] {
        Node* avatar = ui::seekNodeByName(node->getListView()->getItem(2), "fbAvatar");
        return avatar && avatar->getChildByName(kCy);
    });
    frames(31);
    shot("flow_friend_scores.png");
}

TEST_F(FriendScores, SendingALifeMarksTheRowAndRecordsTheFriend) {
    ASSERT_TRUE(login());
    FriendScoreNode* node = panel();
    ASSERT_TRUE(runUntil([&] { return node->getListView()->getItems().size() == 3; }));
    frames(31);  // the panel has slid in
    Widget* row = node->getListView()->getItem(2);
    auto* button = dynamic_cast<Widget*>(ui::seekNodeByName(row, "btn"));
    tapNode(button);
    // The tap starts a request, so the record is waited for. The row is read after it, when both
    // the mark and the disabled button must be in place.
    ASSERT_TRUE(runUntil([] { return GameServerRequest::getInstance()->isGiftLiveSentFriend(kCy); }));
    EXPECT_TRUE(button->getChildByName("image_3")->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_FALSE(GameServerRequest::getInstance()->isGiftLiveSentFriend(kAda));
}

TEST_F(FriendScores, TheOwnRowHasNoSendButton) {
    ASSERT_TRUE(login());
    FriendScoreNode* node = panel();
    drainHttp();
    frames(2);
    // The panel's own reply has been drained by now. Clearing its rows makes item 0 below the one
    // that fillList builds from the player's own id.
    node->getListView()->removeAllItems();
    ASSERT_TRUE(node->fillList("{\"data\":[{\"fbid\":\"" + kMe + "\",\"name\":\"Me\",\"score\":\"77\"}]}"));
    Widget* row = node->getListView()->getItem(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowText(row, "score"), "77");
    EXPECT_FALSE(ui::seekNodeByName(row, "btn")->isVisible());
}

TEST_F(FriendScores, AServerErrorLeavesTheListEmptyWithALogLine) {
    ASSERT_TRUE(login());
    for (DevServerFailure failure : {DevServerFailure::Status500, DevServerFailure::NoData, DevServerFailure::NotJson}) {
        server.setFailure("score/friends", failure);
        // A new capture for each round keeps a line logged for one failure from satisfying the
        // check for the next.
        hmtest::LogCapture log;
        FriendScoreNode* node = panel();
        ASSERT_NE(node, nullptr);
        drainHttp();
        frames(2);
        EXPECT_TRUE(node->getListView()->getItems().empty()) << int(failure);
        EXPECT_TRUE(log.contains("FriendScoreNode: response failed") || log.contains("friends' scores: the reply"))
            << int(failure);
        // The panel leaves the scene before the next round, so one panel at a time is waiting for
        // a reply.
        node->removeFromParent();
    }
}

TEST_F(FriendScores, AReplyAfterThePanelWentIsNotShown) {
    ASSERT_TRUE(login());
    server.setFailure("score/friends", DevServerFailure::Slow);
    FriendScoreNode* node = panel();
    // The extra reference keeps the node alive after it leaves the scene. Its list can then still
    // be read, and it shows whether the slow reply added rows to it.
    RefPtr<FriendScoreNode> held(node);
    node->removeFromParent();
    drainHttp();
    frames(2);
    EXPECT_TRUE(held->getListView()->getItems().empty());
}

}  // namespace
