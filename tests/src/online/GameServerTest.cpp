/*
 * Checks the game-server client from both ends: the requests and accounts that a loopback server
 * records, and the saved data left on the device. Most cases go through login(), which loads the
 * social profile, posts account/fblogin and lets the account and level replies decide whether the
 * device is uploaded or replaced. Accounts and failure modes must be set on the server before the
 * request that meets them. Device progress must likewise be saved before the login that compares
 * it. A few cases skip the network and give reply text straight to handleReply.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <map>

#include "DevGameServer.h"
#include "OnlineFixture.h"
#include "engine/platform/Clock.h"
#include "src/online/KivUtils.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "support/LogCapture.h"

namespace {

const std::string kMe = DesktopApplication::kDevUserId;

// The body rewritten with its members sorted and no spaces: equal to the body when it was
// written compactly with keys in byte order and string values only.
std::string canonical(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str());
    // The error texts returned here and below cannot equal a JSON object body, so the caller's
    // comparison fails and prints the reason.
    if (doc.HasParseError() || !doc.IsObject()) return "not an object";
    std::map<std::string, std::string> members;
    for (auto& m : doc.GetObject()) {
        if (!m.value.IsString()) return "non-string member " + std::string(m.name.GetString());
        // The map sorts by key, so {"b":"1","a":"2"} comes back as {"a":"2","b":"1"} and differs
        // from its source. A repeated key keeps its last value, which shortens the result and so
        // is noticed as well.
        members[m.name.GetString()] = m.value.GetString();
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [k, v] : members) {
        writer.Key(k.c_str());
        writer.String(v.c_str());
    }
    writer.EndObject();
    return buffer.GetString();
}

// The server is a member, so every test starts with empty accounts and an empty request log. The
// two counters belong to the latest login(), which resets them; tests that expect a refusal read
// failed afterwards.
class GameServerLoopback : public OnlineFixture {
protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        OnlineConfig::get().gameServerUrl = server.baseUrl();
        OnlineConfig::get().avatarServerUrl = server.avatarUrl();
    }

    // The social profile (development mode), then the game-server login; true on success.
    bool login(const std::string& id = kMe, const std::string& name = DesktopApplication::kDevUserName) {
        KivFacebook::getInstance()->loadProfile([] {}, [] {});
        // The profile callbacks do nothing, so the user id becoming non-empty is the sign that the
        // profile has arrived.
        if (!runUntil([] { return !KivFacebook::getInstance()->getUserId().empty(); })) return false;
        succeeded = failed = 0;
        GameServer::getInstance()->saveFbUser(id, name, [this] { ++succeeded; }, [this] { ++failed; });
        // A timeout leaves both counters at 0, and the return then gives false just as a failure
        // does.
        runUntil([this] { return succeeded + failed > 0; });
        // Draining lets the uploads that follow a successful login finish, so callers can compare
        // server accounts straight away.
        return succeeded == 1 && drainHttp();
    }

    GameServer* gs() { return GameServer::getInstance(); }

    DevGameServer server;
    int succeeded = 0;
    int failed = 0;
};

TEST_F(GameServerLoopback, LoginSequenceReachesSynchronisedWithCredentialsOnEveryLaterRequest) {
    ASSERT_TRUE(login());
    EXPECT_TRUE(gs()->isSynchronised());
    EXPECT_EQ(scene()->getChildByName(GameServer::kWatchLayerName), nullptr);  // the check stopped
    const DevGameServer::Account account = server.account(kMe);
    const auto requests = server.requests();
    // Stops the test before the indexing below if the login sequence was cut short.
    ASSERT_GE(requests.size(), 4u);
    EXPECT_EQ(requests[0].path, "account/fblogin");
    EXPECT_EQ(requests[0].authorization, "");
    EXPECT_EQ(requests[0].body,
              R"({"accesstoken":"dev-access-token","fbId":"100000000000001","fbIdList":"100000000000002,100000000000003,100000000000004","name":"Dev Player"})");
    // Starts at 1 because the first request has no credentials yet: they come from its reply.
    for (size_t i = 1; i < requests.size(); ++i) {
        if (requests[i].path.rfind("avatar/", 0) == 0) {
            EXPECT_EQ(requests[i].authorization, "") << "the picture endpoint gets no credentials";
            continue;
        }
        EXPECT_EQ(requests[i].authorization, "Basic " + DevGameServer::basicValue(account)) << requests[i].path;
        EXPECT_EQ(requests[i].contentType, "application/json; charset:utf-8") << requests[i].path;
        if (requests[i].method == "POST") {
            EXPECT_EQ(requests[i].body, canonical(requests[i].body)) << requests[i].path;
        }
    }
    // The account id is stored compressed, so it has to be expanded before the comparison.
    EXPECT_EQ(KivUtils::deCompress(store().getStringForKey("mFD85njvSUIcs", "")), kMe);
    EXPECT_TRUE(store().getBoolForKey("mheka143eebaechT", false));
}

TEST_F(GameServerLoopback, EmptyStoredAccountAndEmptyServerAccountKeepAndUploadTheDevice) {
    SaveLoadData::saveCoin(420, true);
    SaveLoadData::saveBestScore(2, 1500, true);
    SaveLoadData::saveNumberStar(2, 3, true);
    SaveLoadData::saveLevelComplete(2, true);
    SaveLoadData::saveItemAmount(3, 7, true);
    ASSERT_TRUE(login());
    EXPECT_EQ(SaveLoadData::loadCoin(), 420);
    const DevGameServer::Account account = server.account(kMe);
    EXPECT_EQ(account.coins, 420);
    EXPECT_EQ(account.levelComplete, 2);
    // Item numbers start at 1 on the device and at 0 in the server's array, so item 3 is items[2].
    EXPECT_EQ(account.items[2], 7);
    ASSERT_TRUE(account.scores.count(2));
    EXPECT_EQ(account.scores.at(2).score, 1500);
    EXPECT_EQ(account.scores.at(2).star, 3);
}

TEST_F(GameServerLoopback, ADifferentStoredAccountIsReplacedByTheServerCopy) {
    // The stored id 999 is not the one logging in, so the server copy wins even though the device
    // has more: 5000 coins against 80 and level 30 against 2.
    store().setStringForKey("mFD85njvSUIcs", KivUtils::compress("999"));
    SaveLoadData::saveCoin(5000, true);
    SaveLoadData::saveLevelComplete(30, true);
    SaveLoadData::saveBestScore(20, 9000, true);
    DevGameServer::Account account;
    account.fbId = kMe;
    account.levelComplete = 2;
    account.coins = 80;
    account.items[0] = 4;
    account.items[15] = 3;   // friends invited
    account.items[17] = 1;   // ads were switched off
    account.items[18] = 7;   // raised maximum of lives
    account.scores[1] = {300, 2};
    account.scores[2] = {700, 3};
    server.addAccount(account);
    ASSERT_TRUE(login());
    EXPECT_EQ(SaveLoadData::loadCoin(), 80);
    EXPECT_EQ(SaveLoadData::loadLevelComplete(), 2);
    EXPECT_EQ(SaveLoadData::loadBestScore(2), 700);
    EXPECT_EQ(SaveLoadData::loadNumberStar(1), 2);
    EXPECT_EQ(SaveLoadData::loadBestScore(20), 0);  // the device's own progress is gone
    EXPECT_EQ(SaveLoadData::loadItemAmount(1), 4);
    EXPECT_EQ(GameServerRequest::getInstance()->getNumberFriendInvited(), 3);
    EXPECT_TRUE(KivAdsManager::getInstance()->isRemoveAds());
    EXPECT_EQ(DailyEvents::getInstance().getBonusLifeMax(), 7);
    EXPECT_EQ(KivUtils::deCompress(store().getStringForKey("mFD85njvSUIcs", "")), kMe);
    // The import went to the file, not only to memory.
    store().setFilePath(dir_.file("settings.store"));
    EXPECT_EQ(SaveLoadData::loadCoin(), 80);
}

TEST_F(GameServerLoopback, EqualScoresAreSentAgainLowerOnesAreNot) {
    DevGameServer::Account account;
    account.fbId = kMe;
    account.coins = 1;
    account.scores[4] = {1000, 2};
    server.addAccount(account);
    ASSERT_TRUE(login());
    // The login may have posted scores of its own, so the test counts from here. Against the
    // server's 1000, the 999 is dropped and the equal 1000 is sent, which makes exactly one more.
    const int before = server.count("POST", "score");
    gs()->saveScoreAndStarAtLevel(4, 999, 1);
    gs()->saveScoreAndStarAtLevel(4, 1000, 2);
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(server.count("POST", "score"), before + 1);
    EXPECT_EQ(server.requests().back().body, R"({"level":"4","score":"1000","star":"2"})");
}

TEST_F(GameServerLoopback, UserInfoAlwaysSendsTwentyItems) {
    ASSERT_TRUE(login());
    // Two items are given, and the body must still name all twenty, with "0" for the eighteen that
    // were left out.
    gs()->saveUserInfo(12, 3, {5, 6});
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(server.requests().back().body,
              R"({"coins":"12","item01":"5","item02":"6","item03":"0","item04":"0","item05":"0","item06":"0","item07":"0","item08":"0","item09":"0","item10":"0","item11":"0","item12":"0","item13":"0","item14":"0","item15":"0","item16":"0","item17":"0","item18":"0","item19":"0","item20":"0","levelcomplete":"3","name":"Dev Player"})");
}

TEST_F(GameServerLoopback, FailedLoginRepliesTakeTheFailureRoute) {
    for (DevServerFailure failure : {DevServerFailure::Status500, DevServerFailure::HtmlBody, DevServerFailure::CloseEarly}) {
        server.setFailure("account/fblogin", failure);
        // login() resets the counters, so the check for one failure below holds for each round
        // separately.
        EXPECT_FALSE(login()) << static_cast<int>(failure);
        EXPECT_EQ(failed, 1) << static_cast<int>(failure);
        EXPECT_EQ(gs()->getAuthorization(), "") << static_cast<int>(failure);
    }
}

TEST_F(GameServerLoopback, ASlowReplyOnlyDelaysTheLogin) {
    // The delay is on the account reply, not on fblogin. Synchronising has to wait for that reply
    // instead of treating its absence as an empty account.
    server.setFailure("account/info", DevServerFailure::Slow);
    ASSERT_TRUE(login());
    EXPECT_TRUE(gs()->isSynchronised());
}

TEST_F(GameServerLoopback, AWrongAccessTokenIsRefusedByTheServer) {
    DevGameServer::Account account;
    account.fbId = kMe;
    // The account exists before the login, with a token that differs from the one the development
    // profile sends, so the server has something to refuse.
    account.accessToken = "another-token";
    server.addAccount(account);
    EXPECT_FALSE(login());
    EXPECT_EQ(failed, 1);
}

TEST_F(GameServerLoopback, ASecondLoginSynchronisesWithTheSecondRepliesItems) {
    DevGameServer::Account first, second;
    first.fbId = "200";
    first.coins = 10;
    first.items[1] = 11;
    second.fbId = "300";
    second.coins = 20;
    second.items[1] = 22;
    server.addAccount(first);
    server.addAccount(second);
    ASSERT_TRUE(login("200", "A"));
    EXPECT_EQ(SaveLoadData::loadItemAmount(2), 11);
    // The first login left 200 as the stored account, so 300 counts as a different one and its
    // copy replaces the device. Item 2 must go from 11 to 22, which fails if the first reply's
    // items are kept.
    ASSERT_TRUE(login("300", "B"));
    EXPECT_EQ(SaveLoadData::loadItemAmount(2), 22);
    EXPECT_EQ(SaveLoadData::loadCoin(), 20);
    EXPECT_EQ(gs()->getAuthorization(), DevGameServer::basicValue(server.account("300")));
}

TEST_F(GameServerLoopback, NoLogLineHoldsThePasswordOrTheAuthorizationValue) {
    // The capture starts before the login, so it covers the lines written while the credentials
    // arrive.
    hmtest::LogCapture log;
    ASSERT_TRUE(login());
    gs()->saveUserInfo(1, 1, {});
    ASSERT_TRUE(drainHttp());
    const DevGameServer::Account account = server.account(kMe);
    // An empty password would be found in every text, and the searches below would then prove
    // nothing.
    ASSERT_FALSE(account.password.empty());
    EXPECT_FALSE(log.contains(account.password));
    EXPECT_FALSE(log.contains(DevGameServer::basicValue(account)));
    EXPECT_FALSE(log.contains(DesktopApplication::kDevAccessToken));
    // Messages handed to the platform are another way out for the same values, so they are
    // searched too.
    for (const std::string& text : app().receivedMessages()) {
        EXPECT_EQ(text.find(account.password), std::string::npos);
        EXPECT_EQ(text.find(DevGameServer::basicValue(account)), std::string::npos);
    }
}

TEST_F(GameServerLoopback, FriendsLevelsReachTheirHandlerOnce) {
    DevGameServer::Account friendAccount;
    friendAccount.fbId = "100000000000002";
    friendAccount.levelComplete = 9;
    server.addAccount(friendAccount);
    ASSERT_TRUE(login());
    int calls = 0;
    std::string reply;
    gs()->loadFriendsLevelComplete([&](const std::string& text) {
        ++calls;
        reply = text;
    });
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reply, R"({"data":[{"friendid":"100000000000002","levelcomplete":"9"}]})");
}

TEST_F(GameServerLoopback, AvatarsAreFetchedOnceAndThenReadFromTheCacheFolder) {
    gs()->loadUserAvatar("42");
    ASSERT_TRUE(drainHttp());
    ASSERT_NE(gs()->getAvatarTextureById("42"), nullptr);
    const std::string file = gs()->getCacheFolder() + "42.png";
    EXPECT_TRUE(std::filesystem::exists(file));
    // After the reset the texture has to come from the file. The server's count staying at 1 shows
    // that the second load did not ask again.
    gs()->resetForTests();
    gs()->loadUserAvatar("42");
    EXPECT_NE(gs()->getAvatarTextureById("42"), nullptr);  // at once, from the file
    EXPECT_EQ(server.count("GET", "avatar/42"), 1);
}

TEST_F(GameServerLoopback, IdsThatAreNotPlainIdsNeverBecomePaths) {
    const std::string outside = dir_.file("escaped.png");
    // The list mixes parent folders, both kinds of slash, percent escapes, a dot and the empty id.
    // None may give a texture, and the empty request log below shows that they are refused before
    // anything is sent.
    for (const std::string id : {"../escaped", "a/b", "..", "", "x\\y", "%2e%2e", "id.png"}) {
        gs()->loadUserAvatar(id);
        EXPECT_EQ(gs()->getAvatarTextureById(id), nullptr) << id;
    }
    ASSERT_TRUE(drainHttp());
    EXPECT_FALSE(std::filesystem::exists(outside));
    for (const auto& r : server.requests()) EXPECT_EQ(r.path.find(".."), std::string::npos);
    EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(GameServerLoopback, TheCacheFolderChangesOnceADay) {
    eng::ScopedFixedClock clock(1767225600 + 10 * 86400);  // 2026-01-11, day of the year 10
    const std::string writable = eng::FileUtils::getInstance().getWritablePath();
    const std::string today = gs()->getCacheFolder();
    EXPECT_EQ(today, writable + "fbAvatar10/");
    // The day is kept in the store, and a second call on the same day must return the same folder.
    EXPECT_EQ(store().getIntegerForKey("h7basizu89mamts", 0), 10);
    EXPECT_EQ(gs()->getCacheFolder(), today);
    // The folder is filled by hand so that its absence later proves a deletion; otherwise it might
    // never have existed.
    std::filesystem::create_directories(today);
    std::ofstream(today + "1.png") << "x";
    clock.advance(86400);
    // Asking for the folder is what notices the new day: this call moves from 10 to 11 and removes
    // the old folder with its contents.
    EXPECT_EQ(gs()->getCacheFolder(), writable + "fbAvatar11/");
    EXPECT_FALSE(std::filesystem::exists(today));  // yesterday's pictures are gone
    EXPECT_EQ(gs()->getCacheFolder(), writable + "fbAvatar11/");
}

TEST_F(GameServerLoopback, AnAvatarErrorOrAHugePictureLeavesNoTexture) {
    gs()->handleReply("x", true, 200, "");  // routed nowhere, harmless
    AvatarCache cache;
    cache.storeAvatarBytes("7", "{\"error\":{\"message\":\"no such user\"}}");
    cache.storeAvatarBytes("8", "not a picture");
    // A PNG header declaring 100000 x 100000 pixels.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    // Four more bytes fill the place of the header chunk's checksum. The explicit length of 29
    // above is needed because the text contains zero bytes, which would end a plain C string
    // early.
    png += std::string(4, '\0');
    cache.storeAvatarBytes("9", png);
    EXPECT_EQ(cache.getTexture("7"), nullptr);
    EXPECT_EQ(cache.getTexture("8"), nullptr);
    EXPECT_EQ(cache.getTexture("9"), nullptr);
}

// Replies that are not what the table says: a log line, nothing stored, no crash.
TEST_F(GameServerLoopback, MalformedUserAndLevelRepliesStoreNothingWrong) {
    const std::string bodies[] = {
        "", "null", "[]", "{}", "{\"data\":5}", "{\"data\":\"x\"}", "{\"data\":[1,2]}",
        R"({"data":{"levelcomplete":{"a":1},"coins":[1],"item01":"12abc","item02":1e99,"item03":"99999999999"}})",
        R"({"data":[{"level":"-5","score":"1","star":"1"},{"level":"100000000","score":"1"},{"level":[],"score":"x"}]})",
        std::string(100000, '['),
    };
    int failures = 0;
    // Starts a login so that a failure callback is waiting. The replies below are then delivered
    // by hand under the request names, without the server.
    gs()->saveFbUser("5", "n", nullptr, [&] { ++failures; });
    for (const std::string& body : bodies) {
        gs()->handleReply("loadUserInfo", true, 200, body);
        gs()->handleReply("loadLevelInfo", true, 200, body);
        gs()->handleReply("saveFbUser", true, 200, body);
    }
    EXPECT_EQ(gs()->getServerLevelComplete(), 0);
    EXPECT_EQ(gs()->getServerCoins(), 0);
    for (int v : gs()->getServerItems()) EXPECT_EQ(v, 0);
    // Level -5 is in one of the bodies, so a score here would mean that a level out of range was
    // stored.
    EXPECT_EQ(gs()->getLevelScore(-5), 0);
    EXPECT_EQ(gs()->getAuthorization(), "");
    EXPECT_EQ(failures, 1);  // the first body that is not an object fails the login, once
    // Drops the request started above. Its callback refers to the local counter, which is gone
    // once the test returns.
    eng::HttpClient::getInstance().cancelAll();
}

// A user-info or level reply that cannot be read takes its request's failure route: the login
// never synchronises, so neither copy is written over the other.
TEST_F(GameServerLoopback, AnUnreadableAccountOrLevelReplySynchronisesNothing) {
    // request is the method and path on which the server fails; tag is the name that the client's
    // log line must carry for that reply.
    struct Case {
        const char* request;
        const char* tag;
        DevServerFailure failure;
    } cases[] = {
        {"GET account/info", "loadUserInfo", DevServerFailure::NotJson},
        {"GET account/info", "loadUserInfo", DevServerFailure::EmptyBody},
        {"GET account/info", "loadUserInfo", DevServerFailure::NoData},
        {"GET account/info", "loadUserInfo", DevServerFailure::WrongTypes},
        {"GET score/alllevel", "loadLevelInfo", DevServerFailure::NotJson},
        {"GET score/alllevel", "loadLevelInfo", DevServerFailure::EmptyBody},
        {"GET score/alllevel", "loadLevelInfo", DevServerFailure::NoData},
        {"GET score/alllevel", "loadLevelInfo", DevServerFailure::WrongTypes},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.request) + " mode " + std::to_string(static_cast<int>(c.failure));
        // Every round starts from a client without a session, an empty store and a new server, so
        // the request counts begin at 0 and nothing synchronised earlier can hide a failure.
        gs()->resetForTests();
        store().clear();
        DevGameServer fresh;
        OnlineConfig::get().gameServerUrl = fresh.baseUrl();
        OnlineConfig::get().avatarServerUrl = fresh.avatarUrl();
        DevGameServer::Account account;
        account.fbId = kMe;
        account.levelComplete = 5;
        account.coins = 1200;
        account.items[0] = 4;
        account.items[2] = 2;
        // The server holds 900 on levels 1 to 5 and the device 500 on levels 1 to 3. The values
        // differ so that a copy in either direction would show.
        for (int level = 1; level <= 5; ++level) account.scores[level] = {900, 3};
        fresh.addAccount(account);
        fresh.setFailure(c.request, c.failure);
        // The device: no stored account, its own scores on levels 1 to 3.
        for (int level = 1; level <= 3; ++level) SaveLoadData::saveBestScore(level, 500, true);

        hmtest::LogCapture log;
        // The steps of login() are written out here because that helper waits for one of the
        // callbacks, while this test needs to wait for the two GET requests.
        KivFacebook::getInstance()->loadProfile([] {}, [] {});
        ASSERT_TRUE(runUntil([] { return !KivFacebook::getInstance()->getUserId().empty(); })) << what;
        succeeded = failed = 0;
        gs()->saveFbUser(kMe, DesktopApplication::kDevUserName, [this] { ++succeeded; }, [this] { ++failed; });
        // Both requests must have reached the server first; otherwise the checks for nothing sent
        // could pass before either reply was handled.
        ASSERT_TRUE(runUntil([&] { return fresh.count("GET", "account/info") > 0 && fresh.count("GET", "score/alllevel") > 0; }))
            << what;
        ASSERT_TRUE(drainHttp()) << what;
        // Extra frames give a late synchronisation the chance to happen before it is ruled out.
        frames(10);

        EXPECT_EQ(succeeded, 0) << what;
        EXPECT_FALSE(gs()->isSynchronised()) << what;
        EXPECT_TRUE(log.contains(std::string(c.tag) + " reply")) << what << ": " << log.joined();
        EXPECT_EQ(fresh.count("POST", "account/info"), 0) << what;
        EXPECT_EQ(fresh.count("POST", "score"), 0) << what;
        const DevGameServer::Account after = fresh.account(kMe);
        EXPECT_EQ(after.coins, 1200) << what;
        EXPECT_EQ(after.levelComplete, 5) << what;
        EXPECT_EQ(after.items[0], 4) << what;
        EXPECT_EQ(after.items[2], 2) << what;
        for (int level = 1; level <= 3; ++level) EXPECT_EQ(SaveLoadData::loadBestScore(level, 0), 500) << what;
        EXPECT_EQ(store().getStringForKey("mFD85njvSUIcs", ""), "") << what;
        // Taken away by name so that no watch from this round is still in the scene for the next
        // one.
        scene()->removeChildByName(GameServer::kWatchLayerName);
    }
}

TEST_F(GameServerLoopback, ShareMarkComparesWholeDates) {
    eng::ScopedFixedClock clock(1767225600 + 300 * 86400);  // 2026, day 300
    EXPECT_TRUE(gs()->canShareBonusToday());
    gs()->saveShareBonusToday();
    EXPECT_FALSE(gs()->canShareBonusToday());
    clock.advance(86400);
    EXPECT_TRUE(gs()->canShareBonusToday());
    gs()->saveShareBonusToday();
    // Day 3 of 2027 is a smaller day number than the 301 saved in 2026. Sharing is allowed again
    // because the year counts too.
    clock.set(1767225600 + 365 * 86400 + 3 * 86400);  // 2027, day 3
    EXPECT_TRUE(gs()->canShareBonusToday());
}

TEST_F(GameServerLoopback, FirstLoginBonusIsPaidOnce) {
    EXPECT_TRUE(gs()->isFirstLogin());  // no login started yet
    store().setBoolForKey("mheka143eebaechT", true);
    EXPECT_FALSE(gs()->isFirstLogin());
    SaveLoadData::saveCoin(10, true);
    gs()->saveLoginBonus();
    // The second call must add nothing: the total below contains kFirstLoginCoins once, and item
    // 20 stays at 1.
    gs()->saveLoginBonus();
    EXPECT_EQ(SaveLoadData::loadCoin(), 10 + GameServer::kFirstLoginCoins);
    EXPECT_EQ(SaveLoadData::loadItemAmount(20), 1);
    // Paying the bonus clears the condition set through the store above, so isFirstLogin is true
    // again.
    EXPECT_TRUE(gs()->isFirstLogin());
}

}  // namespace

namespace {

// The saved data's seams, filled by the online services: pushes happen only while logged in.
TEST_F(GameServerLoopback, SavedDataPushesThroughTheOnlineSeamsWhileLoggedIn) {
    SaveLoadData::saveBestScore(5, 800);  // not logged in yet: nothing sent
    // Checked straight after the save and before the login, so a queued request cannot be mistaken
    // for login traffic.
    EXPECT_EQ(eng::HttpClient::getInstance().pendingCount(), 0u);
    ASSERT_TRUE(login());
    SaveLoadData::saveBestScore(6, 900);
    SaveLoadData::saveItemAmount(2, 9);
    ASSERT_TRUE(drainHttp());
    // Must hold before the next line, because at() throws when the level is missing.
    ASSERT_TRUE(server.account(kMe).scores.count(6));
    EXPECT_EQ(server.account(kMe).scores.at(6).score, 900);
    // Item 2 is index 1. This reads the client's own copy of the server's items; the server
    // account is compared after the coin save below.
    EXPECT_EQ(gs()->getServerItems().at(1), 9);
    SaveLoadData::saveCoin(77);
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(server.account(kMe).coins, 77);
    // The coin push must not undo the item: a user-info body carries coins and items together, so
    // an outdated item list would overwrite the 9.
    EXPECT_EQ(server.account(kMe).items[1], 9);
    SaveLoadData::deleteAllLocalData();
    // Deleting the local data also tells the platform side, and this must be the last message it
    // received.
    EXPECT_EQ(app().receivedNames().back(), "deleteAllLocalData");
}

}  // namespace
