// A whole logged-in session against the development world (the servers tools/dev-server runs):
// friends and their levels, pictures, the inbox and gifts, the promotion popup, with screenshots
// of every social popup, failures at each step, and a log that never holds a secret.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "DevWorld.h"
#include "OnlineScreenFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/InboxNode.h"
#include "src/online/KivGame.h"
#include "src/online/SocialPopups.h"
#include "src/progress/DailyEvents.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "support/LogCapture.h"

namespace {

// These ids have to match friends in the development world, which the first test expects at levels
// 4, 9 and 15.
const std::string kAda = "100000000000002";
const std::string kBo = "100000000000003";
const std::string kCy = "100000000000004";
constexpr int kOpened = 32;

// Builds one friend request in the shape given to setAppRequests(). The kind goes in as data and
// also picks the text: giftLive gets the gift message, anything else the ask message.
eng::Value request(const std::string& id, const std::string& kind, const std::string& fromId, const std::string& name) {
    return eng::Value(eng::ValueMap{{"id", id}, {"data", kind}, {"message", kind == "giftLive" ? "Gift you more HP" : "Help me get more live!"},
                                    {"from", eng::Value(eng::ValueMap{{"id", fromId}, {"name", name}})}});
}

// world is a member, so it is built before SetUp asks for its addresses and lasts until the
// fixture object goes. login() reads its result from the two counters, which add up over a test.
class DevWorldSession : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        ASSERT_TRUE(world.isListening());
        OnlineConfig::get().gameServerUrl = world.gameUrl();
        OnlineConfig::get().avatarServerUrl = world.avatarUrl();
        OnlineConfig::get().promoServerUrl = world.promoUrl();
        registerSocialPopups();
        // What the fake session's friends sent: gifts from two, asks from two.
        app().setAppRequests({{"giftLive", eng::Value(eng::ValueVector{request("g-ada", "giftLive", kAda, "Ada Tester"),
                                                                       request("g-bo", "giftLive", kBo, "Bo Tester")})},
                              {"askLive", eng::Value(eng::ValueVector{request("a-bo", "askLive", kBo, "Bo Tester"),
                                                                      request("a-cy", "askLive", kCy, "Cy Tester")})}});
    }
    void TearDown() override {
        // The openers added by registerSocialPopups() are kept outside the fixture and would
        // outlast it.
        PopupOpeners::clear();
        OnlineScreenFixture::TearDown();
    }

    // The social profile, then the game-server login; true once synchronised.
    bool login(int waitMilliseconds = 5000) {
        // The callbacks do nothing; a filled user id is the sign that the profile has arrived, and
        // saveFbUser() below needs that id.
        KivFacebook::getInstance()->loadProfile([] {}, [] {});
        if (!runUntil([] { return !KivFacebook::getInstance()->getUserId().empty(); })) return false;
        GameServer::getInstance()->saveFbUser(KivFacebook::getInstance()->getUserId(), KivFacebook::getInstance()->getUserName(),
                                              [this] { ++loggedIn; }, [this] { ++loginFailed; });
        // On a timeout both counters stay as they were, so a first login returns false, just as
        // for a reported failure. Because the return asks for exactly 1, a second login in the
        // same test needs the counters set back to 0 first.
        runUntil([this] { return loggedIn + loginFailed > 0; }, waitMilliseconds);
        return loggedIn == 1;
    }
    // The promotion data and its pictures.
    bool loadPromotion() {
        KivGame::getInstance()->requestData();
        return runUntil([] { return KivAppsLinked::getInstance()->getAppCount() >= 0 && KivAppsLinked::getInstance()->isLoadedComplete(); });
    }
    bool picturesOf(const std::vector<std::string>& ids) {
        // The loads are all started before the wait, which then polls until no texture is missing;
        // one picture that never comes makes the whole result false.
        for (const std::string& id : ids) GameServer::getInstance()->loadUserAvatar(id);
        return runUntil([&] {
            for (const std::string& id : ids)
                if (!GameServer::getInstance()->getAvatarTextureById(id)) return false;
            return true;
        });
    }
    void background() { scene()->addChild(eng::LayerColor::create(eng::Color4B(86, 150, 96, 255)), -1); }
    // Gives 0 both for an empty list and for a popup without one, so a count above 0 also proves
    // that the list exists.
    static size_t rows(eng::Node* popup) {
        auto* list = dynamic_cast<eng::ui::ListView*>(eng::ui::seekNodeByName(popup, "listView"));
        return list ? list->getItems().size() : 0;
    }
    // Takes down the popups that hang below the inbox by removing them, without using their close
    // buttons. The Facebook and more-game popups are children of the scene and out of its reach.
    void closeAll(InboxNode* inbox) {
        for (const char* name : {ScreenNames::kAskLive, ScreenNames::kReceiveRequest, ScreenNames::kSendLive, ScreenNames::kInvite}) {
            if (eng::Node* popup = inbox->getChildByName(name)) popup->removeFromParent();
        }
        frames(1);
    }

    DevWorld world{DevWorld::Options{}};
    int loggedIn = 0;
    int loginFailed = 0;
};

TEST_F(DevWorldSession, ALoggedInSessionShowsFriendsTheirLevelsPicturesGiftsAndPromotionWithoutLoggingASecret) {
    // Capturing starts before the login, so the login's own lines are among those searched at the
    // end.
    hmtest::LogCapture log;
    ASSERT_TRUE(login());
    EXPECT_TRUE(GameServer::getInstance()->isSynchronised());

    // Friends' levels for the map, and their pictures.
    std::string levels;
    GameServer::getInstance()->loadFriendsLevelComplete([&](const std::string& text) { levels = text; });
    ASSERT_TRUE(runUntil([&] { return !levels.empty(); }));
    rapidjson::Document doc;
    doc.Parse(levels.c_str());
    ASSERT_TRUE(doc.IsObject() && doc["data"].IsArray());
    std::map<std::string, std::string> levelOf;
    // The level is a JSON string like the id, so it is compared as "4" and not as a number.
    // Collecting into a map makes the order of the friends irrelevant.
    for (const auto& friendLevel : doc["data"].GetArray()) levelOf[friendLevel["friendid"].GetString()] = friendLevel["levelcomplete"].GetString();
    EXPECT_EQ(levelOf, (std::map<std::string, std::string>{{kAda, "4"}, {kBo, "9"}, {kCy, "15"}}));
    ASSERT_TRUE(picturesOf({kAda, kBo, kCy}));
    EXPECT_NE(GameServer::getInstance()->getAvatarTexture(), nullptr);

    // The promotion data switches the invitation popup on and brings its pictures.
    ASSERT_TRUE(loadPromotion());
    EXPECT_EQ(KivAppsLinked::getInstance()->getTotalAppLink(), 3);
    EXPECT_TRUE(KivAppsLinked::getInstance()->isInviteFriendPopupOn());

    // The bar: two gifts, and the asks open their popup with the friends' pictures.
    background();
    // Cy is recorded as invited before the bar is built. That reward and the two gifts make the
    // inbox count of 3; the two asks are not part of it.
    GameServerRequest::getInstance()->saveFriendInvited({eng::Value(kCy)});
    InboxNode* inbox = InboxNode::addTo(scene());
    ASSERT_TRUE(runUntil([&] { return inbox->getChildByName(ScreenNames::kAskLive) != nullptr; }));
    EXPECT_EQ(inbox->getInboxCount(), 3);
    frames(kOpened);
    eng::Node* ask = inbox->getChildByName(ScreenNames::kAskLive);
    EXPECT_EQ(rows(ask), 2u);
    EXPECT_NE(eng::ui::seekNodeByName(ask, kBo), nullptr);  // the picture took the spinner's place
    shot("social_ask_live.png");
    closeAll(inbox);

    // The inbox: Cy's invitation reward and the two gifts; a gift fills the lives once.
    tapNode(eng::ui::seekNodeByName(inbox, "btnInbox"));
    eng::Node* received = inbox->getChildByName(ScreenNames::kReceiveRequest);
    ASSERT_NE(received, nullptr);
    ASSERT_TRUE(runUntil([&] { return rows(received) == 3; }));
    frames(kOpened);
    shot("social_receive_request.png");
    // One life leaves room for the refill to show: at the maximum, the check below would pass even
    // if the gift did nothing.
    DailyEvents::getInstance().setCurrentLife(1);
    auto* list = dynamic_cast<eng::ui::ListView*>(eng::ui::seekNodeByName(received, "listView"));
    // list cannot be null here, because rows() found 3 entries through the same lookup. Item 1 is
    // one of the gifts, and taking it brings the count from 3 to 2.
    tapNode(eng::ui::seekNodeByName(list->getItem(1), "btnRecieve"));
    frames(4);
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), DailyEvents::getInstance().getBonusLifeMax());
    EXPECT_EQ(inbox->getInboxCount(), 2);
    closeAll(inbox);

    shot("social_inbox_bar.png");
    tapNode(eng::ui::seekNodeByName(inbox, "btnSendLive"));
    frames(kOpened);
    shot("social_send_live.png");
    closeAll(inbox);
    tapNode(eng::ui::seekNodeByName(inbox, "btnInvite"));
    frames(kOpened);
    ASSERT_NE(inbox->getChildByName(ScreenNames::kInvite), nullptr);
    shot("social_invite.png");
    closeAll(inbox);

    // This popup opens through the openers registered in SetUp and lands on the scene, so
    // closeAll() does not reach it and it is removed by hand.
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kFacebookInfo));
    frames(kOpened);
    shot("social_facebook_info.png");
    scene()->getChildByName(ScreenNames::kFacebookInfo)->removeFromParent();

    eng::Node* gift = eng::ui::seekNodeByName(inbox, "giftNode");
    ASSERT_TRUE(gift && gift->isVisible());  // promoted apps to install: the bar's gift is live
    tapNode(eng::ui::seekNodeByName(gift, "btnGift"));
    eng::Node* more = scene()->getChildByName(ScreenNames::kMoreGame);
    ASSERT_NE(more, nullptr);
    frames(kOpened);
    EXPECT_EQ(rows(more), 3u);
    EXPECT_NE(eng::ui::seekNodeByName(more, "icon"), nullptr);  // the cached icons are shown
    shot("social_more_game.png");

    // A score pushed and the user info saved: the later requests of a session are logged too.
    GameServer::getInstance()->saveScoreAndStarAtLevel(3, 4200, 2);
    GameServer::getInstance()->saveUserInfo(300, 3, {});
    // Without this wait the last two requests could still be under way, with their log lines
    // absent from the search below.
    ASSERT_TRUE(drainHttp());

    const DevGameServer::Account me = world.game.account(DesktopApplication::kDevUserId);
    // An empty password or authorization would be found at position 0 of every line, so the search
    // has a meaning only once both are known to be filled.
    ASSERT_FALSE(me.password.empty());
    ASSERT_FALSE(GameServer::getInstance()->getAuthorization().empty());
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(me.password), std::string::npos) << line;
        EXPECT_EQ(line.find(GameServer::getInstance()->getAuthorization()), std::string::npos) << line;
        EXPECT_EQ(line.find(DesktopApplication::kDevAccessToken), std::string::npos) << line;
        EXPECT_EQ(line.find("Authorization"), std::string::npos) << line;
    }
    // This also keeps the loop above from passing on a log with nothing in it.
    EXPECT_GT(log.lines().size(), 50u);  // the session was logged, only without its secrets
}

TEST_F(DevWorldSession, AServerFailureAtEachStepLeavesTheScreensUsableWithALogLine) {
    struct Case {
        std::string path;
        DevServerFailure failure;
        bool loginSucceeds;
    };
    // The first five cases break a step that the login depends on, the avatar included; the last
    // three break requests made afterwards, so the login still succeeds.
    const std::vector<Case> cases = {{"account/fblogin", DevServerFailure::Status500, false},
                                     {"account/fblogin", DevServerFailure::HtmlBody, false},
                                     {"account/info", DevServerFailure::Status500, false},
                                     {"score/alllevel", DevServerFailure::CloseEarly, false},
                                     {"avatar", DevServerFailure::Status500, false},
                                     {"account/friendlv", DevServerFailure::Status500, true},
                                     {"appData", DevServerFailure::HtmlBody, true},
                                     {"image", DevServerFailure::Status500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case gets its own servers, so a failure set for one cannot carry over into the
        // next.
        DevWorld broken{DevWorld::Options{}};
        OnlineConfig::get().gameServerUrl = broken.gameUrl();
        OnlineConfig::get().avatarServerUrl = broken.avatarUrl();
        OnlineConfig::get().promoServerUrl = broken.promoUrl();
        // appData and image are set on the promotion server; the other paths, avatar among them,
        // on the game server.
        if (c.path == "appData" || c.path == "image") {
            broken.promo.setFailure(c.path, c.failure);
        } else {
            broken.game.setFailure(c.path, c.failure);
        }
        // The singletons and the cache folder outlive a case: without these resets, a login or a
        // picture kept from the previous one could hide the failure under test.
        GameServer::getInstance()->resetForTests();
        KivAppsLinked::getInstance()->resetForTests();
        eng::FileUtils::getInstance().removeDirectory(GameServer::getInstance()->getCacheFolder());
        hmtest::LogCapture log;
        // login() wants exactly 1 success, so the counts of the case before have to go.
        loggedIn = loginFailed = 0;
        const bool ok = login(c.loginSucceeds ? 5000 : 1500);
        EXPECT_EQ(ok, c.loginSucceeds);
        std::string levels;
        GameServer::getInstance()->loadFriendsLevelComplete([&](const std::string& text) { levels = text; });
        // The results are ignored, since some cases make these steps fail; what counts is a log
        // line and a bar that still works.
        loadPromotion();
        drainHttp();
        EXPECT_TRUE(log.contains("failed") || log.contains("response code: 500") || log.contains("error")) << log.joined();

        // The bar and its inbox still open, list and close.
        InboxNode* inbox = InboxNode::addTo(scene());
        ASSERT_NE(inbox, nullptr);
        // The ask popup can open by itself, as in the first test, so it is cleared away before the
        // inbox button is tapped.
        frames(4);
        closeAll(inbox);
        tapNode(eng::ui::seekNodeByName(inbox, "btnInbox"));
        eng::Node* received = inbox->getChildByName(ScreenNames::kReceiveRequest);
        ASSERT_NE(received, nullptr);
        frames(kOpened);
        // The two gifts come from the app's own requests set in SetUp, not from the game server,
        // so they are listed whichever step fails. No friend is recorded as invited here, hence 2
        // rows and not 3.
        EXPECT_EQ(rows(received), 2u);
        tapNode(eng::ui::seekNodeByName(received, "btnClose"));
        frames(35);
        EXPECT_EQ(inbox->getChildByName(ScreenNames::kReceiveRequest), nullptr);
        inbox->removeFromParent();
        if (eng::Node* watch = scene()->getChildByName(GameServer::kWatchLayerName)) watch->removeFromParent();
        // A request still under way could call back into this round's levels, and its server goes
        // away when the round ends.
        eng::HttpClient::getInstance().cancelAll();
        frames(1);
    }
}

}  // namespace
