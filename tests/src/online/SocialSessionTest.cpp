/*
 * Tests the game's side of the message bridge without screens: a call sends a named message to the
 * desktop application, and a reply fed in as text runs the handler waiting for it. In development
 * mode the application answers by itself within the next frames; tests that write their own
 * replies switch that off first. Friend records live in memory and in the store, so several tests
 * save, reload and compare the two. The rest covers sharing, store links, logging and the checks
 * on names. Most objects used are singletons, so handlers and settings stay in place between
 * calls.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "OnlineFixture.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/scene/View.h"
#include "src/online/Flurry.h"
#include "src/online/KivGameServices.h"
#include "src/online/Kivlog.h"
#include "src/online/KivUtils.h"
#include "src/online/SafeName.h"
#include "src/progress/SaveLoadData.h"

#include <filesystem>
#include "support/LogCapture.h"

namespace {

// Adds short access to the two singletons under test and a way to answer in the application's
// place.
class SocialSession : public OnlineFixture {
protected:
    KivFacebook* fb() { return KivFacebook::getInstance(); }
    GameServerRequest* requests() { return GameServerRequest::getInstance(); }
    // params is raw JSON and goes in unquoted, which lets tests send null or an array. One frame
    // then passes before the caller checks the result.
    void reply(const std::string& name, const std::string& params) {
        NDKHelper::handleIncomingText("{\"calling_method_name\":\"" + name + "\",\"calling_method_params\":" + params + "}");
        frames(1);
    }
};

// The friend list is replaced by each reply, while the table of names only grows: after the second
// reply Sev is the only friend, but Ada's name can still be found.
TEST_F(SocialSession, ProfileReplyFillsTheSessionAndASecondReplacesTheFriends) {
    int success = 0;
    fb()->loadProfile([&] { ++success; }, [] {});
    frames(2);
    EXPECT_EQ(success, 1);
    EXPECT_EQ(fb()->getUserId(), DesktopApplication::kDevUserId);
    EXPECT_EQ(fb()->getFriendIds().size(), 3u);
    EXPECT_TRUE(fb()->isLoggedIn());
    EXPECT_TRUE(NDKHelper::getSelectorList().empty());  // the reply removed its entry

    app().setDevelopmentMode(false);  // replies from here on are the test's own
    fb()->login([&] { ++success; }, [] {});
    // login() and loadProfile() wait for the same reply name, so this reply has the same effect on
    // the session as the first one.
    reply("facebookLoginSuccess", R"({"userProfile":{"userId":"9","fullName":"Nine"},"friendList":[{"id":"77","name":"Sev"}]})");
    EXPECT_EQ(success, 2);
    EXPECT_EQ(fb()->getFriendIds(), std::vector<std::string>{"77"});
    EXPECT_EQ(fb()->getFriendNameById("77"), "Sev");
    EXPECT_EQ(fb()->getFriendNameById("100000000000002"), "Ada Tester");  // names seen stay known
    EXPECT_EQ(fb()->getFriendNameById("unknown"), "");
    // The session still holds a user, yet this is false: the login state is not derived from the
    // stored profile, and outside development mode the application gives no positive answer.
    EXPECT_FALSE(fb()->isLoggedIn());
}

// Success means that a reply came, not that it held a profile. A reply without a usable one leaves
// the earlier user in place.
TEST_F(SocialSession, ProfileRepliesWithoutAProfileKeepTheSessionAndStillSucceed) {
    app().setDevelopmentMode(false);
    fb()->login([] {}, [] {});
    // Sets a known user, 9, for the broken replies to leave untouched.
    reply("facebookLoginSuccess", R"({"userProfile":{"userId":"9","fullName":"Nine"},"friendList":[]})");
    for (const std::string& params : std::vector<std::string>{"null", "{}", R"({"userProfile":{}})", R"({"userProfile":"x","friendList":5})", "[1]",
                                     R"({"userProfile":{"userId":[1]},"friendList":[5,{"id":{}}]})"}) {
        int success = 0;
        fb()->loadProfile([&] { ++success; }, [] {});
        reply("facebookLoginSuccess", params);
        EXPECT_EQ(success, 1) << params;
        // Only the last reply has a userId member, and it is a list. For that one only the success
        // call is checked, not the resulting user.
        if (params.find("userId") == std::string::npos) {
            EXPECT_EQ(fb()->getUserId(), "9") << params;
        }
    }
}

TEST_F(SocialSession, OperationsWithoutARunningSceneDoNothing) {
    // Leaves no running scene. The calls below must then send nothing and leave no entry waiting
    // for a reply.
    eng::Director::getInstance()->reset();
    hmtest::LogCapture log;
    fb()->login(nullptr, nullptr);
    fb()->sendRequest({}, nullptr);
    KivAdsManager::getInstance()->showVungleAds(nullptr);
    EXPECT_TRUE(app().receivedMessages().empty());
    EXPECT_TRUE(NDKHelper::getSelectorList().empty());
}

// There is one handler, not a queue. The first reply runs the second handler with 1; the reply
// with 10 finds nobody waiting, so the sum stays 1 instead of 11.
TEST_F(SocialSession, ASecondSendRequestReplacesTheHandlerWhichGetsTheFirstReply) {
    app().setDevelopmentMode(false);
    int first = 0, second = 0;
    fb()->sendRequest({{"data", "invite"}}, [&](const eng::ValueMap&) { ++first; });
    fb()->sendRequest({{"data", "invite"}}, [&](const eng::ValueMap& m) { second += m.at("n").asInt(); });
    reply("facebookSendRequestSuccess", R"({"n":1})");
    reply("facebookSendRequestSuccess", R"({"n":10})");  // entry and handler are gone
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(app().lastParams("facebookSendRequest").asValueMap().at("data").asString(), "invite");
}

// A list as reply does not reach the handler but still uses it up.
TEST_F(SocialSession, GetRequestsForgetsItsHandlerEvenForANonMapReply) {
    app().setDevelopmentMode(false);
    int calls = 0;
    fb()->getAppRequest(scene(), [&](const eng::ValueMap&) { ++calls; });
    reply("facebookGetAppRequestSuccess", "[1]");
    // Asks again without a handler. Had the first one been kept, the map reply below would call it
    // and calls would be 1.
    fb()->getAppRequest(scene(), nullptr);
    reply("facebookGetAppRequestSuccess", "{}");
    EXPECT_EQ(calls, 0);
}

// The automatic answer uses the handler up, so a second reply by hand leaves the count at 1.
TEST_F(SocialSession, AShareReplyCallsItsHandlerAtMostOnce) {
    int shared = 0;
    fb()->share(scene(), "shot.png", [&] { ++shared; });
    frames(2);
    app().setDevelopmentMode(false);
    reply("facebookShareSuccess", "null");
    EXPECT_EQ(shared, 1);
    EXPECT_EQ(app().lastParams("facebookShare").asValueMap().at("imageUrl").asString(), "shot.png");
    // A message that was never sent has parameters of type NONE, which shows that sharing deletes
    // no request.
    EXPECT_EQ(app().lastParams("facebookDeleteRequest").getType(), eng::Value::Type::NONE);
    fb()->deleteRequest("r1", "askLive", nullptr);
    EXPECT_EQ(app().lastParams("facebookDeleteRequest").asValueMap().at("data").asString(), "askLive");
}

// Ids are compared as text, so "10" is stored before "9". Looking up an unknown id must not insert
// it, or the total would become 3.
TEST_F(SocialSession, FriendSetsAreStoredInByteOrderAndLookUpsAddNothing) {
    requests()->saveGiftLiveSentFriends({eng::Value("9"), eng::Value("10")});
    EXPECT_EQ(KivUtils::deCompress(store().getStringForKey("ha7Klqp3IChz84sg", "")), R"(["10","9"])");
    EXPECT_FALSE(requests()->isGiftLiveSentFriend("11"));
    EXPECT_EQ(requests()->getTotalGiftLiveSent(), 2);
    requests()->saveFriendInvited({eng::Value("5")});
    // Drops what is in memory and reads the store again, so the next checks prove that both the
    // friend and the day's count were saved.
    requests()->reload();
    EXPECT_TRUE(requests()->getFriendInvitedById("5"));
    EXPECT_EQ(requests()->getTotalFriendInviteDaily(), 1);
    // Resets only the day's count. After one more friend it is 1, not 2, while friend 5 is still
    // known as invited.
    requests()->resetFriendInviteDaily();
    requests()->saveFriendInvited({eng::Value("6")});
    EXPECT_EQ(requests()->getTotalFriendInviteDaily(), 1);  // the reset is not undone by the next save
    EXPECT_TRUE(requests()->getFriendInvitedById("5"));
}

// The three stored texts fail at different points; the last one decodes properly but holds an
// object where an array is needed. Each leads to an empty set and the same log line.
TEST_F(SocialSession, EmptyOrCorruptStoredSetsLoadEmptyWithALogLine) {
    for (const std::string& stored : std::vector<std::string>{"", "not base64 !!", KivUtils::compress("{\"a\":1}")}) {
        store().setStringForKey("zongsika8licuti2", stored);
        hmtest::LogCapture log;
        requests()->reload();
        EXPECT_TRUE(log.contains("friend live recieve list not array")) << stored;
        EXPECT_FALSE(requests()->isGiftLiveRecieveFromFriend("1"));
    }
}

// 4 is the last total that keeps the ads and 5 the first that removes them. Setting the total only
// stores it, as item 16; checkAndRemoveAds() compares it and stores the result as item 18.
TEST_F(SocialSession, TheFifthRewardedInvitationSwitchesAdsOff) {
    requests()->setTotalFriendInvited(4);
    requests()->checkAndRemoveAds();
    EXPECT_FALSE(KivAdsManager::getInstance()->isRemoveAds());
    requests()->setTotalFriendInvited(5);
    EXPECT_EQ(SaveLoadData::loadItemAmount(16), 5);
    requests()->checkAndRemoveAds();
    EXPECT_TRUE(KivAdsManager::getInstance()->isRemoveAds());
    EXPECT_EQ(SaveLoadData::loadItemAmount(18), 1);
}

TEST_F(SocialSession, ReceivedLivesAndUncollectedRewardsAreCounted) {
    fb()->loadProfile([] {}, [] {});
    frames(2);
    // Of these three, one is marked as collected on the next line and "elsewhere" is not in the
    // loaded friend list, which leaves one reward open.
    requests()->saveFriendInvited({eng::Value("100000000000002"), eng::Value("100000000000003"), eng::Value("elsewhere")});
    requests()->setFriendInvitedReceiveCoin("100000000000003");
    EXPECT_EQ(requests()->getNumberFriendInvitedNotReceiveCoin(), 1);
    requests()->saveGiftLiveRecieveFromFriends({eng::Value("100000000000002")});
    // Only the first gift comes from a sender accepted today. The second sender is not recorded,
    // and the last two entries have no readable sender and are skipped, so the result is 1.
    const eng::ValueVector gifts{
        eng::Value(eng::ValueMap{{"from", eng::Value(eng::ValueMap{{"id", "100000000000002"}})}}),
        eng::Value(eng::ValueMap{{"from", eng::Value(eng::ValueMap{{"id", "100000000000004"}})}}),
        eng::Value(eng::ValueMap{{"from", eng::Value("broken")}}), eng::Value(3)};
    EXPECT_EQ(requests()->getTotalFriendReceiveLife(gifts), 1);
}

// Saves another set and reloads after the wipe: friend 1 would turn up again if either memory or
// the store had kept it.
TEST_F(SocialSession, TheSyncsWipeOfFriendRecordsAlsoEmptiesMemory) {
    requests()->saveFriendInvited({eng::Value("1")});
    requests()->clearRequestData();
    requests()->saveGiftLiveSentFriends({eng::Value("2")});
    requests()->reload();
    EXPECT_FALSE(requests()->getFriendInvitedById("1"));
    EXPECT_TRUE(requests()->isGiftLiveSentFriend("2"));
}

// Without an answer the player counts as logged out but the network as available. The list of
// installed packages is still used with development mode off.
TEST_F(SocialSession, ApplicationCallsFallBackWhenTheApplicationCannotAnswer) {
    app().setDevelopmentMode(false);
    EXPECT_FALSE(fb()->isLoggedIn());
    EXPECT_TRUE(KivUtils::getInstance()->isNetworkAvailable());
    app().setInstalledPackages({"com.example.a"});
    EXPECT_TRUE(KivAppsLinked::getInstance()->isAppInstalled("com.example.a"));
    EXPECT_FALSE(KivAppsLinked::getInstance()->isAppInstalled("com.example.b"));
}

TEST_F(SocialSession, UtilityMessagesCarryTheirMembers) {
    Flurry::logEvent("LayerMenu", {{"Action", "press button play"}});
    KivGameServices::submitScore(KivGameServices::kHighScoreBoard, 1234);
    KivGameServices::showLeaderBoardIntent(KivGameServices::kHighScoreBoard);
    KivUtils::getInstance()->rateAlert("Rate", "Please");
    KivUtils::getInstance()->deleteAllLocalData();
    // Compared as whole text, so the order of the members counts too. eventDuration is sent as
    // false although the caller did not give it.
    EXPECT_EQ(app().receivedMessages()[0],
              R"({"calling_method_name":"logEvent","calling_method_params":{"eventDuration":false,"eventName":"LayerMenu","vMap":{"Action":"press button play"}}})");
    EXPECT_EQ(app().receivedMessages()[1],
              R"({"calling_method_name":"submitScore","calling_method_params":{"leaderBoardName":"leaderboard_high_score","score":1234}})");
    EXPECT_EQ(app().receivedNames(), (std::vector<std::string>{"logEvent", "submitScore", "showLeaderBoard", "rateAlert", "deleteAllLocalData"}));
    std::string opened;
    KivUtils::getInstance()->setUrlOpener([&](const std::string& url) { opened = url; });
    KivUtils::getInstance()->rateGame();
    EXPECT_EQ(opened, OnlineConfig::get().storePageUrl + "com.torvena.hollowmere");
}

// The log calls send nothing while the switch is off, but setEnabled() is no log call and its
// message still goes out.
TEST_F(SocialSession, KivlogIsSilentWhileTheDebugSwitchIsOff) {
    ASSERT_FALSE(Config::KIV_ANDROID_DEBUG);
    Kivlog::d("secret %d", 1);
    Kivlog::e("x");
    Kivlog::i("x");
    Kivlog::v("x");
    Kivlog::w("x");
    EXPECT_TRUE(app().receivedMessages().empty());
    Kivlog::setEnabled(false);
    EXPECT_EQ(app().receivedMessages().back(), R"({"calling_method_name":"setUp","calling_method_params":{"isEnabled":false}})");
}

TEST_F(SocialSession, ShareImageCopiesThePackagedPictureOnce) {
    // Makes the packaged picture findable by its bare name; the shared folder is created below so
    // that the copy has a place to go.
    eng::FileUtils::getInstance().addSearchPath(hmtest::resourcePath(""));
    KivUtils::getInstance()->setSharedFolder(dir_.path().string() + "/sdcard/");
    std::filesystem::create_directories(dir_.path() / "sdcard");
    KivUtils::getInstance()->shareImage("look", "FB_ShareImage.png");
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "sdcard" / "FB_ShareImage.png"));
    const eng::Value params = app().lastParams("shareIntend");
    EXPECT_EQ(params.asValueMap().at("image").asString(), dir_.path().string() + "/sdcard/FB_ShareImage.png");
    EXPECT_EQ(params.asValueMap().at("text").asString(), "look");
    // The folder is a setting of a singleton and would otherwise still point into this test's
    // directory afterwards.
    KivUtils::getInstance()->setSharedFolder("/sdcard/");
}

// The message is sent only once a picture exists. Without a renderer the call ends with no
// message; with one, the file named in the message is really there.
TEST_F(SocialSession, ShareThisScreenSendsOnlyACapturedScreen) {
    KivUtils::getInstance()->shareThisScreen("my score", "share.png");  // no renderer: no capture
    frames(1);
    EXPECT_TRUE(app().lastParams("shareIntend").isNull());
    eng::View* view = eng::View::create("test", eng::Size(72, 128));
    eng::Director::getInstance()->setView(view);
    eng::SceneRenderer renderer;
    renderer.install();
    KivUtils::getInstance()->shareThisScreen("my score", "share.png");
    // The capture is finished during these frames, so the renderer must not be uninstalled before
    // them.
    frames(2);
    renderer.uninstall();
    const eng::Value params = app().lastParams("shareIntend");
    ASSERT_EQ(params.getType(), eng::Value::Type::MAP);
    EXPECT_EQ(params.asValueMap().at("text").asString(), "my score");
    EXPECT_TRUE(std::filesystem::exists(params.asValueMap().at("image").asString()));
}

// A package name needs at least two parts joined by single dots, each starting with a letter. A
// file key takes letters, digits, "_" and "-" but no dot or slash, so no text in the table passes
// both checks.
TEST_F(SocialSession, PackageNamesAndFileKeysAcceptOnlyTheirCharacters) {
    struct Case {
        std::string text;
        bool package;
        bool key;
    };
    const Case cases[] = {
        {"com.example.app", true, false}, {"com.Example_2.a1", true, false}, {"com", false, true},
        {"com..app", false, false}, {".com.app", false, false}, {"com.app.", false, false},
        {"com.1app", false, false}, {"com.app/../x", false, false}, {"com.app?x=1", false, false},
        {"com.app&pid=evil", false, false}, {"12345", false, true}, {"AbC_d-9", false, true},
        {"..", false, false}, {"a/b", false, false}, {"", false, false}, {std::string(129, 'a'), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeName::isPackageName(c.text), c.package) << c.text;
        EXPECT_EQ(SafeName::isFileKey(c.text), c.key) << c.text;
    }
}

}  // namespace
