/*
 * Drives the ad calls and the promoted-app list against a local promotion server and checks what
 * reaches the desktop app, the key-value store and the disk. A test puts app data on the server
 * with serve() or setAppData(); fetch() then requests it and drains HTTP, and the reply updates
 * the stored ad ids and the app list. ads() and apps() are singletons whose state runs on through
 * a test, so cases that need a fresh start call app().clear() for the recorded messages or
 * resetForTests() for the app list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include "DevPromoServer.h"
#include "OnlineFixture.h"
#include "src/online/KivGame.h"
#include "support/LogCapture.h"

namespace {

// This is a printf format: serve() fills the one %s with the Admob banner id, so a literal percent
// sign added here would have to be written twice.
const char* kAppData = R"({
  "appData": {"appAdmobBannerId": "%s", "appAdmobIntersId": "inter-12345", "appMopubBannerId": "mopub-b-1",
              "appMopubIntersId": "mopub-i-1", "appAppnextMoreGameId": "next-1", "appIsAdmobEnabled": true},
  "appMore": [
    {"appName": "Pet Garden", "appPackageName": "com.example.petgarden", "appLinkIconUrl": "AAAAiconKey01",
     "appInterstitialUrl": "BBBBinterKey01"},
    {"appName": "Cheat", "appPackageName": "x", "appLinkIconUrl": "", "appInterstitialUrl": ""},
    {"appName": "Evil", "appPackageName": "com.evil/../../x", "appLinkIconUrl": "CCCCiconKey01", "appInterstitialUrl": "CCCCinterKey1"},
    {"appName": "Traversal", "appPackageName": "com.example.trav", "appLinkIconUrl": "../../etc/pwn", "appInterstitialUrl": "a/b/c/d/e/f/g"}
  ]})";

class AdsAndAppData : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        OnlineConfig::get().promoServerUrl = promo.baseUrl();
        promo.addImage("AAAAiconKey01", "icon-bytes");
        promo.addImage("BBBBinterKey01", "inter-bytes");
        for (const char* key : {"CCCCiconKey01", "CCCCinterKey1"}) promo.addImage(key, "evil");
    }

    void serve(const std::string& bannerId) {
        char body[2048];
        std::snprintf(body, sizeof body, kAppData, bannerId.c_str());
        promo.setAppData(OnlineConfig::get().promoAppId, body);
    }

    // True says that the requests have drained, not that the reply was usable: the tests with a
    // failing server get true as well.
    bool fetch() {
        KivGame::getInstance()->requestData();
        return drainHttp();
    }

    KivAdsManager* ads() { return KivAdsManager::getInstance(); }
    KivAppsLinked* apps() { return KivAppsLinked::getInstance(); }
    int sent(const std::string& name) {
        int n = 0;
        for (const std::string& got : app().receivedNames()) n += got == name ? 1 : 0;
        return n;
    }

    DevPromoServer promo;
};

// The limit lies between four and five characters: abcd is stored but sends nothing, abcde sends
// one load and one show. An id in the store therefore does not mean that its network is used.
TEST_F(AdsAndAppData, IdsOfFourCharactersDisableTheirNetworkAndFiveEnableIt) {
    struct Case {
        std::string id;
        int messages;
    };
    for (const Case& c : {Case{"abcd", 0}, Case{"abcde", 1}, Case{"", 0}}) {
        app().clear();
        serve(c.id);
        ASSERT_TRUE(fetch());
        // The fallback "?" matches none of the ids, so the check fails if the key was never
        // written.
        EXPECT_EQ(store().getStringForKey("AdmobBannerId", "?"), c.id);
        ads()->loadAdmobBanner();
        ads()->showAdmobBanner();
        EXPECT_EQ(sent("loadAdmobBanner"), c.messages) << c.id;
        EXPECT_EQ(sent("showAdmobBanner"), c.messages) << c.id;
    }
    const eng::Value ids = app().lastParams("setUpAdsNetworkId");
    EXPECT_EQ(ids.asValueMap().at("BannerPosition").asString(), "Bottom");
    EXPECT_EQ(ids.asValueMap().at("AdmobIntersId").asString(), "inter-12345");
}

// The ids come straight from the store, with no request: reload() reads them and, with Admob
// switched off, showBanner() turns to Mopub. Exactly two messages are allowed for both calls
// together, so the ids go out once and ahead of the banner.
TEST_F(AdsAndAppData, IdsAreSentBeforeTheFirstCallThatNeedsThem) {
    store().setStringForKey("MopubBannerId", "mopub-123");
    store().setBoolForKey("isAdmobEnabled", false);
    ads()->reload();
    ads()->showBanner();
    const auto names = app().receivedNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "setUpAdsNetworkId");
    EXPECT_EQ(names[1], "showMopubBanner");
}

TEST_F(AdsAndAppData, WithAdsOffNothingIsShownButTheBannerIsStillHidden) {
    serve("banner-123");
    ASSERT_TRUE(fetch());
    ads()->setRemoveAds(true);
    // Clearing after the switch keeps messages from the fetch out of the count. hideBanner() must
    // still get through, or a banner on screen when the ads are switched off could not be taken
    // down.
    app().clear();
    ads()->showBanner();
    ads()->loadInterstitial();
    ads()->showInterstitial();
    ads()->showChartBoostHome();
    ads()->hideBanner();
    EXPECT_EQ(app().receivedNames(), std::vector<std::string>{"hideAdmobBanner"});
    EXPECT_TRUE(store().getBoolForKey("gfd89kkMH74ee7z", false));
}

TEST_F(AdsAndAppData, CheatSwitchesTheInvitationPopupAndUnsafeEntriesAreLeftOut) {
    EXPECT_FALSE(apps()->isInviteFriendPopupOn());
    serve("banner-123");
    ASSERT_TRUE(fetch());
    EXPECT_TRUE(apps()->isInviteFriendPopupOn());
    // "Cheat" is not listed; the package with a path in it is refused; the app whose image keys
    // are paths is listed but its pictures have no file.
    ASSERT_EQ(apps()->getTotalAppLink(), 2);
    EXPECT_EQ(apps()->getAppDataAt(0)->appPackageName, "com.example.petgarden");
    EXPECT_EQ(apps()->getAppDataAt(1)->appPackageName, "com.example.trav");
    EXPECT_FALSE(apps()->getAppDataAt(2).has_value());
    EXPECT_EQ(KivAppsLinked::imageFilePath("../../etc/pwn"), "");
    // The test folder is searched at every depth for a file with pwn in its name, then its parent
    // for an etc folder: joined to a directory one level inside the test folder, ../../etc/pwn
    // would land there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find("pwn"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_.path().parent_path() / "etc"));
}

TEST_F(AdsAndAppData, AppDataWithoutCheatLeavesThePopupOff) {
    promo.setAppData(OnlineConfig::get().promoAppId, R"({"appData":{},"appMore":[]})");
    ASSERT_TRUE(fetch());
    EXPECT_FALSE(apps()->isInviteFriendPopupOn());
    EXPECT_EQ(apps()->getTotalAppLink(), 0);
    EXPECT_TRUE(apps()->isLoadedComplete());  // no app, no picture to wait for
}

TEST_F(AdsAndAppData, LoadedCompleteOnceEveryPictureIsCached) {
    promo.setAppData(OnlineConfig::get().promoAppId,
                     R"({"appMore":[{"appName":"Pet Garden","appPackageName":"com.example.petgarden","appLinkIconUrl":"AAAAiconKey01","appInterstitialUrl":"BBBBinterKey01"}]})");
    // Before a reply the list is not complete, although no picture is known to be missing; an
    // empty list counts as complete once the reply is in, as the test above shows.
    EXPECT_FALSE(apps()->isLoadedComplete());
    ASSERT_TRUE(fetch());
    EXPECT_TRUE(apps()->isLoadedComplete());
    EXPECT_EQ(apps()->getImagesPresent(), 2);
    std::ifstream icon(KivAppsLinked::imageFilePath("AAAAiconKey01"));
    std::string bytes((std::istreambuf_iterator<char>(icon)), {});
    EXPECT_EQ(bytes, "icon-bytes");
    // Here the file is named after the first eight characters of the key, AAAAicon out of
    // AAAAiconKey01, not after the whole key.
    EXPECT_EQ(KivAppsLinked::imageFilePath("AAAAiconKey01"), eng::FileUtils::getInstance().getWritablePath() + "AAAAicon.png");
    // A second run finds the files and asks for nothing.
    const int asked = promo.imageRequests();
    apps()->resetForTests();
    ASSERT_TRUE(fetch());
    EXPECT_EQ(promo.imageRequests(), asked);
    EXPECT_TRUE(apps()->isLoadedComplete());
}

// The promotion server takes an app id of 20 lowercase letters and digits: the build's default
// is one, the environment can replace it, and a wrong one is logged and never sent.
TEST_F(AdsAndAppData, TheAppIdIsTwentyLowercaseLettersAndDigitsOrNothingIsAsked) {
    const std::regex form("[a-z0-9]{20}");
    unsetenv("HM_PROMO_APP_ID");
    EXPECT_TRUE(std::regex_match(OnlineConfig::defaults().promoAppId, form)) << OnlineConfig::defaults().promoAppId;
    // Several wrong ids are 20 characters long too, such as the one ending in & and the one
    // starting with ../, so their characters alone rule them out. abcdefghij01234567890 has the
    // right characters and fails on its length of 21.
    struct Case {
        const char* id;
        bool valid;
    } cases[] = {
        {"abcdefghij0123456789", true},  {"00000000000000000000", true},  {"hollowmere", false},
        {"ABCDEFGHIJ0123456789", false}, {"abcdefghij01234567890", false}, {"abcdefghij012345678&", false},
        {"../abcdefghij0123456", false}, {"", false},
    };
    for (const Case& c : cases) {
        if (*c.id) {
            setenv("HM_PROMO_APP_ID", c.id, 1);
            hmtest::LogCapture startLog;
            // defaults() hands a wrong id back unchanged and just logs it; the refusal comes
            // later, in requestData().
            EXPECT_EQ(OnlineConfig::defaults().promoAppId, c.id);
            EXPECT_EQ(startLog.contains("app id"), !c.valid) << c.id << ": " << startLog.joined();
            unsetenv("HM_PROMO_APP_ID");
        }
        OnlineConfig::get().promoAppId = c.id;
        promo.setAppData(c.id, R"({"appData":{},"appMore":[]})");
        hmtest::LogCapture log;
        KivGame::getInstance()->requestData();
        // Counted before draining, while a request that was made is still waiting. A refused id
        // queues nothing, yet the status still has to become kStatusUnusable and replace the 200
        // left by the valid ids before it.
        EXPECT_EQ(eng::HttpClient::getInstance().pendingCount(), c.valid ? 1u : 0u) << c.id;
        ASSERT_TRUE(drainHttp());
        EXPECT_EQ(log.contains("app id"), !c.valid) << c.id << ": " << log.joined();
        EXPECT_EQ(KivGame::getInstance()->getStatusCode(), c.valid ? 200 : KivGame::kStatusUnusable) << c.id;
    }
}

// A 500, an HTML body and a closed connection all end in kStatusUnusable, so getStatusCode() does
// not pass on the HTTP code of a failed reply.
TEST_F(AdsAndAppData, AFailedAppDataRequestEndsTheWait) {
    for (DevServerFailure failure : {DevServerFailure::Status500, DevServerFailure::HtmlBody, DevServerFailure::CloseEarly}) {
        apps()->resetForTests();
        promo.setFailure("appData", failure);
        ASSERT_TRUE(fetch());
        EXPECT_EQ(KivGame::getInstance()->getStatusCode(), KivGame::kStatusUnusable) << static_cast<int>(failure);
        EXPECT_EQ(apps()->getTotalAppLink(), 0);
    }
    OnlineConfig::get().promoServerUrl = "http://127.0.0.1:1/";  // nothing listens
    ASSERT_TRUE(fetch());
    EXPECT_TRUE(apps()->isLoadedComplete());
}

TEST_F(AdsAndAppData, PickingAnAppWithOneAndWithSeveralCandidates) {
    promo.setAppData(OnlineConfig::get().promoAppId, R"({"appMore":[
        {"appName":"A","appPackageName":"com.example.a","appLinkIconUrl":"","appInterstitialUrl":""},
        {"appName":"B","appPackageName":"com.example.b","appLinkIconUrl":"","appInterstitialUrl":""},
        {"appName":"C","appPackageName":"com.example.c","appLinkIconUrl":"","appInterstitialUrl":""}]})");
    ASSERT_TRUE(fetch());
    std::vector<int> draws;
    // Scripted random source: a call takes the next number from draws, or high once they are used
    // up, clamped to the range asked for. draws is captured by reference, so assigning to it sets
    // up the next case.
    apps()->setRandom([&](int low, int high) {
        const int v = draws.empty() ? high : draws.front();
        if (!draws.empty()) draws.erase(draws.begin());
        return std::clamp(v, low, high);
    });
    struct Case {
        std::set<std::string> installed;
        std::vector<int> draws;
        std::string picked;  // "" = none
    };
    // With {51, 2} the first draw is not below 51, so the second picks index 2 of a, b, c, which
    // is c. With a installed the candidates are b and c, and {90, 1} picks index 1, again c. A
    // lone candidate has no index 1, so it has to be returned whatever the first draw says.
    const Case cases[] = {
        {{}, {50}, "com.example.a"},                              // below 51: the first candidate
        {{}, {51, 2}, "com.example.c"},                           // otherwise an index from 1 on
        {{}, {100, 1}, "com.example.b"},
        {{"com.example.a"}, {90, 1}, "com.example.c"},            // candidates are the not installed
        {{"com.example.a", "com.example.b"}, {100}, "com.example.c"},  // one candidate: always it
        {{"com.example.a", "com.example.b", "com.example.c"}, {0}, ""},
    };
    for (const Case& c : cases) {
        app().setInstalledPackages(c.installed);
        draws = c.draws;
        auto picked = apps()->getAppData();
        EXPECT_EQ(picked ? picked->appPackageName : "", c.picked);
    }
    // The last case left all three apps marked as installed, yet index 0 is still com.example.a:
    // getAppDataAt() reads the full list, while getAppData() picks among the apps not installed.
    EXPECT_EQ(KivAppsLinked::installLink(*apps()->getAppDataAt(0)),
              OnlineConfig::get().attributionLinkUrl + "com.example.a?pid=Hollowmere");
}

TEST_F(AdsAndAppData, RewardVideoHandlerGetsTheReplyOnce) {
    int calls = 0;
    bool completed = false;
    int reward = 0;
    ads()->showVungleAds([&](bool c, int r) {
        ++calls;
        completed = c;
        reward = r;
    });
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(reward, 1);
    // No handler stays registered after its reply. If the first one did, the second video's reply
    // could run it again and calls would end at 3 instead of 2.
    EXPECT_TRUE(NDKHelper::getSelectorList().empty());
    app().setDevelopmentMode(false);
    ads()->showVungleAds([&](bool c, int) { completed = c; ++calls; });
    frames(3);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(ads()->isVungleAdsPlayed());
}

// A good reply comes first, to leave values that a bad one could damage. The bad bodies then go
// straight into handleReply() without passing through the server: cut-off JSON, sections of the
// wrong type and deep nesting.
TEST_F(AdsAndAppData, AppDataThatIsNotAnObjectChangesNothing) {
    serve("banner-123");
    ASSERT_TRUE(fetch());
    for (const std::string& body : std::vector<std::string>{"{", "{\"appData\":[]}", "{\"appMore\":{}}",
                                   "{" + std::string(50000, '['),
                                   // a recursive parser would run out of stack long before the end
                                   "{\"appData\":" + std::string(1000000, '[')}) {
        KivGame::getInstance()->handleReply(true, 200, body, "");
    }
    EXPECT_EQ(store().getStringForKey("AdmobIntersId", ""), "inter-12345");
    KivGame::getInstance()->handleReply(true, 200, "[1]", "");
    EXPECT_EQ(KivGame::getInstance()->getStatusCode(), KivGame::kStatusUnusable);
}

}  // namespace

namespace {

// Each ad call the screens make, with the message it sends and what the development ads show.
TEST_F(AdsAndAppData, TheDevelopmentAdsAnswerEveryCallAsADeviceWould) {
    serve("banner-123");
    ASSERT_TRUE(fetch());
    DesktopAds& shown = app().ads();
    // The fetch has already delivered the ids, so each step below sees its own message alone, with
    // no setUpAdsNetworkId in front.
    EXPECT_TRUE(shown.hasNetworkIds());
    struct Step {
        void (KivAdsManager::*call)();
        const char* message;
        bool banner;
        bool loaded;
        int interstitials;
    };
    // Order matters: the development ads keep their state from step to step, and app().clear()
    // empties the message list without touching it. The load in step four lets step five show an
    // interstitial, which raises the count from 0 to 1. Step six finds nothing loaded, so the
    // count stays at 1 although its message is still sent.
    const std::vector<Step> steps = {
        {&KivAdsManager::showBanner, "showAdmobBanner", true, false, 0},
        {&KivAdsManager::hideBanner, "hideAdmobBanner", false, false, 0},
        {&KivAdsManager::showInterstitial, "showAdmobInters", false, false, 0},  // nothing loaded: nothing shows
        {&KivAdsManager::loadInterstitial, "loadAdmobInters", false, true, 0},
        {&KivAdsManager::showInterstitial, "showAdmobInters", false, false, 1},  // showing uses it up
        {&KivAdsManager::showInterstitial, "showAdmobInters", false, false, 1},
    };
    for (const Step& step : steps) {
        app().clear();
        (ads()->*step.call)();
        EXPECT_EQ(app().receivedNames(), std::vector<std::string>{step.message});
        EXPECT_EQ(shown.isBannerShown(), step.banner) << step.message;
        EXPECT_EQ(shown.isInterstitialLoaded(), step.loaded) << step.message;
        EXPECT_EQ(shown.getInterstitialsShown(), step.interstitials) << step.message;
    }
}

// The handler runs exactly once in all four cases, even with no video or outside development mode,
// so a caller can rely on a reply. The arguments tell the cases apart: (true, 1) for a watched
// video, (false, 0) otherwise.
TEST_F(AdsAndAppData, AVideoPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool devMode;
        bool closedEarly;
        bool available;
        bool completed;
        int reward;
    };
    for (const Case& c : {Case{true, false, true, true, 1}, Case{true, true, true, false, 0}, Case{true, false, false, false, 0},
                          Case{false, false, true, false, 0}}) {
        app().clear();
        app().setDevelopmentMode(c.devMode);
        app().ads().setVideoAvailable(c.available);
        if (c.closedEarly) app().ads().closeNextVideoEarly();
        EXPECT_EQ(ads()->isVungleAdsPlayed(), c.devMode && c.available);
        // The counter runs on across the cases, so each one compares with the value just before
        // its own video.
        const int watched = app().ads().getVideosCompleted();
        int calls = 0;
        // Starting from the opposite of the expected result, and from -1 for the reward, makes the
        // checks fail if the handler never writes to them.
        bool completed = !c.completed;
        int reward = -1;
        ads()->showVungleAds([&](bool done, int value) {
            ++calls;
            completed = done;
            reward = value;
        });
        frames(3);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(completed, c.completed) << c.devMode << c.closedEarly << c.available;
        EXPECT_EQ(reward, c.reward);
        EXPECT_EQ(app().ads().getVideosCompleted(), watched + (c.completed ? 1 : 0));
    }
    app().setDevelopmentMode(true);
    app().ads().setVideoAvailable(true);
    const int watched = app().ads().getVideosCompleted();
    app().ads().closeNextVideoEarly();  // once: the next video plays to the end again
    // Both videos are asked for before a frame runs; the first is cut short and the second
    // completes, so the counter rises by 1, not by 0 or 2.
    ads()->showVungleAds([](bool, int) {});
    ads()->showVungleAds([](bool, int) {});
    frames(3);
    EXPECT_EQ(app().ads().getVideosCompleted(), watched + 1);
}

TEST_F(AdsAndAppData, AdsSwitchedOffByAPurchaseStayOffAfterARestartAndTheBannerGoes) {
    serve("banner-123");
    ASSERT_TRUE(fetch());
    // The banner is brought up first, because with none on screen the check that it is gone would
    // pass without hideBanner() doing its work.
    ads()->showBanner();
    ASSERT_TRUE(app().ads().isBannerShown());
    ads()->setRemoveAds(true);
    ads()->hideBanner();
    ads()->reload();  // a new run reads the switch back
    app().clear();
    ads()->showBanner();
    ads()->loadInterstitial();
    ads()->showInterstitial();
    EXPECT_TRUE(app().receivedNames().empty());
    EXPECT_FALSE(app().ads().isBannerShown());
    EXPECT_TRUE(ads()->isRemoveAds());
}

}  // namespace
