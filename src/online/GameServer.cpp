/*
 * Carries the player's progress between the device and the game server, using the request's tag to
 * match a reply to its handler. Requests leave through send; replies pass onResponse and
 * handleReply, then onSuccess or onFailure by tag. A login sets the authorization first, then
 * starts two downloads and the avatar, and a watch layer polls until all three are in. Only then
 * does the synchronisation choose which copy wins and the success callback run. Callbacks, loaded
 * flags and server values are single shared members, so a second login takes over those of the
 * first.
 */
#include "src/online/GameServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "src/online/GameServerRequest.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivUtils.h"
#include "src/online/Kivlog.h"
#include "src/online/OnlineConfig.h"
#include "src/online/ReplyNumber.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"

namespace {

// These strings are the storage names on the players' devices: changing one loses whatever was
// saved under it.
constexpr const char* kStoredIdKey = "mFD85njvSUIcs";
constexpr const char* kLoginStartedKey = "mheka143eebaechT";
constexpr const char* kBonusPaidKey = "he887jkdlhow194";
constexpr const char* kShareYearKey = "DSAhfA54343twSA";
constexpr const char* kShareDayKey = "mdthh8mAE143eeT";
constexpr size_t kMaxDumpChars = 2048;
// Stopping when done accepts text after the root value, so a valid object followed by trailing
// characters still parses.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

// Pads single digits to two, the form used both for reading and for sending: item 3 is "item03",
// item 12 is "item12".
std::string itemKey(int item) {
    char key[16];
    std::snprintf(key, sizeof key, item < 10 ? "item0%d" : "item%d", item);
    return key;
}

// An integer member, or a string holding a whole decimal number; false for anything else.
bool readInt(const rapidjson::Value& object, const char* key, int& out) {
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && ReplyNumber::read(it->value, out);
}

// The reply's "data" member, or null when the body is not a JSON object holding one.
const rapidjson::Value* dataOf(rapidjson::Document& doc, const std::string& body, const char* tag) {
    // The pointer returned leads into doc, so the caller's document must outlive its use. After a
    // parse error doc stays null, which lets saveFbUserComplete tell a body that is no JSON object
    // from an object without data.
    doc.Parse<kParseFlags>(body.data(), body.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::logWarning("%s reply is not a JSON object: ignored", tag);
        return nullptr;
    }
    auto it = doc.FindMember("data");
    // A missing or null member returns null without a log line; the callers report it in their own
    // terms.
    if (it == doc.MemberEnd() || it->value.IsNull()) return nullptr;
    return &it->value;
}

// Ids are separated by commas and not escaped: "12" and "34" give "12,34", an empty list gives "".
std::string joined(const std::vector<std::string>& ids) {
    std::string text;
    for (const std::string& id : ids) {
        if (!text.empty()) text += ",";
        text += id;
    }
    return text;
}

}  // namespace

// Created on first use and not deleted here, so the request callbacks that capture this stay valid
// however late a reply comes.
GameServer* GameServer::getInstance() {
    static GameServer* instance = new GameServer();
    return instance;
}

// Clears members only; none of the marks this class keeps in the device store is removed here.
void GameServer::resetForTests() {
    levelComplete_ = coins_ = 0;
    items_.clear();
    fbId_.clear();
    fbName_.clear();
    scores_.clear();
    stars_.clear();
    authorization_.clear();
    loginSuccess_ = loginFailure_ = nullptr;
    friendsLevels_ = nullptr;
    userInfoLoaded_ = levelInfoLoaded_ = synchronised_ = serverHasData_ = false;
    avatars_.clear();
}

// Every value goes out as a JSON string, numbers included: level 3 with score 1200 becomes
// {"level":"3","score":"1200"}. The writer escapes quotes and control characters, so names can
// hold them.
std::string GameServer::getJSonStringFromValueMap(const eng::ValueMap& map) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : map) {  // std::map: ascending byte order
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        const std::string text = value.asString();
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// An unknown level reads as 0, the same as a level scored 0, so comparisons with a device score
// need no special case.
int GameServer::getLevelScore(int level) const {
    auto it = scores_.find(level);
    return it == scores_.end() ? 0 : it->second;
}

int GameServer::getLevelStar(int level) const {
    auto it = stars_.find(level);
    return it == stars_.end() ? 0 : it->second;
}

std::vector<std::string> GameServer::requestHeaders() const {
    std::vector<std::string> headers{"Content-Type: application/json; charset:utf-8"};
    if (!authorization_.empty()) headers.push_back("Authorization: Basic " + authorization_);
    return headers;
}

// The path is appended as it stands and the callers pass it without a leading slash, so the
// configured address has to end with one. The tag decides which handler sees the reply: a new tag
// needs a branch in onSuccess and, if its failure matters, in onFailure.
void GameServer::send(const std::string& path, bool post, const std::string& tag, const std::string& body) {
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setUrl(OnlineConfig::get().gameServerUrl + path);
    request->setRequestType(post ? eng::HttpRequest::Type::POST : eng::HttpRequest::Type::GET);
    request->setHeaders(requestHeaders());
    if (post) request->setRequestData(body.data(), body.size());
    request->setTag(tag);
    request->setResponseCallback([this](eng::HttpClient*, eng::HttpResponse* response) { onResponse(response); });
    Kivlog::d("Request: %s", tag.c_str());
    Kivlog::d("url: %s", request->getUrl().c_str());
    eng::HttpClient::getInstance().send(request);
    // Drops the reference that new gave; from here on the request lives by the references the
    // client holds.
    request->release();
}

void GameServer::onResponse(eng::HttpResponse* response) {
    if (!response) return;
    eng::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : "";
    // A diagnostic only: an unexpected count is logged and the reply is handled all the same.
    if (request && request->getReferenceCount() != 2)
        eng::log("request ref count not 2, is %d", static_cast<int>(request->getReferenceCount()));
    // A failed reply with a 2xx status broke off during the body: a failed transfer, as is one with
    // no status at all. A completed reply with another status goes by its status.
    const long code = response->getResponseCode();
    // Examples: a failed reply with status 200 or 0 counts as a failed transfer, while one with
    // 404 goes on and is turned away by the status check in handleReply.
    const bool transferOk = response->isSucceed() || (code != 0 && (code < 200 || code > 299));
    if (!transferOk) eng::log("error buffer: %s", response->getErrorBuffer());
    handleReply(tag, transferOk, code, response->getResponseDataString());
}

void GameServer::handleReply(const std::string& tag, bool transferOk, long statusCode, const std::string& body) {
    if (!tag.empty()) eng::log("%s completed", tag.c_str());
    eng::log("response code: %ld", statusCode);
    if (!transferOk) {
        eng::log("response failed");
        onFailure(tag);
        return;
    }
    // The login reply holds the server password: its body never reaches the log.
    if (tag == "saveFbUser") {
        eng::log("Http Test, dump data: %s", "<login reply withheld: it holds credentials>");
    } else {
        // Only the first 2048 bytes are logged, so a long level list cannot flood the log.
        eng::log("Http Test, dump data: %s", body.substr(0, kMaxDumpChars).c_str());
    }
    if (tag.empty()) return;
    // A body starting with '<' is markup, such as an HTML page delivered with status 200, and not
    // this server's JSON. An empty body passes here and is left to the tag's own reader.
    if (statusCode != 200 || (!body.empty() && body[0] == '<')) {
        onFailure(tag);
        return;
    }
    onSuccess(tag, body);
}

void GameServer::onSuccess(const std::string& tag, const std::string& body) {
    if (tag == "saveFbUser") {
        saveFbUserComplete(body);
    } else if (tag == "loadUserInfo") {
        storeUserInfo(body);
    } else if (tag == "loadLevelInfo") {
        storeLevelInfo(body);
    } else if (tag == "saveUserInfo") {
        eng::log("saveUserInfo complete");
    } else if (tag == "loadFriendsLevelComplete") {
        // The handler is moved out and the member cleared before the call, so a handler that asks
        // for the levels again can store a new callback without losing it on return.
        TextCallback handler = std::move(friendsLevels_);
        friendsLevels_ = nullptr;
        if (handler) handler(body);
    }
}

void GameServer::onFailure(const std::string& tag) {
    if (tag == "saveFbUser") {
        // Same order as for the friends' levels: clearing first lets the handler start another
        // login, whose callbacks would otherwise be erased.
        Callback handler = std::move(loginFailure_);
        loginFailure_ = nullptr;
        if (handler) handler();
    } else if (tag == "saveUserInfo" || tag == "loadUserInfo") {
        eng::log("GameServer::loadUserInfoFailed - m_LoadUserInfoFailSelector = null");
    }
}

void GameServer::saveFbUser(const std::string& id, const std::string& name, const Callback& onSuccess,
                            const Callback& onFailure) {
    // Written and flushed before the request leaves, so the mark survives even if the application
    // ends before the reply; isFirstLogin reads it.
    store().setBoolForKey(kLoginStartedKey, true);
    store().flush();
    // Only logged: the login goes on without a success callback, and loadUserInfoSchedule checks
    // for an empty one.
    if (!onSuccess) eng::logError("GameServer::saveFbUser - successFunc = null");
    loginSuccess_ = onSuccess;
    loginFailure_ = onFailure;
    // Kept for later steps: the id selects the avatar and is compared with the stored account, and
    // the name goes out with each saveUserInfo.
    fbId_ = id;
    fbName_ = name;
    KivFacebook* facebook = KivFacebook::getInstance();
    // The session's token proves the id is the player's; "" only when the application gave none.
    const eng::ValueMap body{{"accesstoken", facebook->getAccessToken()},
                             {"fbId", id},
                             {"fbIdList", joined(facebook->getFriendIds())},
                             {"name", name}};
    // The log gets a copy with the token masked, while the request below sends the real one; keep
    // the two maps apart when adding fields.
    eng::ValueMap shown = body;
    shown["accesstoken"] = facebook->getAccessToken().empty() ? "" : "<withheld>";
    Kivlog::d("data: %s", getJSonStringFromValueMap(shown).c_str());
    send("account/fblogin", true, "saveFbUser", getJSonStringFromValueMap(body));
}

void GameServer::saveFbUserComplete(const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* data = dataOf(doc, body, "saveFbUser");
    if (!doc.IsObject()) {
        // Not a reply of this server at all: the login failed (a silent stop would leave the
        // caller's popup waiting for ever).
        onFailure("saveFbUser");
        return;
    }
    if (!data || !data->IsObject() || !data->HasMember("userId") || !data->HasMember("password") ||
        !(*data)["userId"].IsString() || !(*data)["password"].IsString()) {
        eng::log("GameServer::saveFbUserComplete - userData = null");
        return;
    }
    const std::string user = (*data)["userId"].GetString();
    const std::string password = (*data)["password"].GetString();
    // Must be set before the loads below, since send reads the headers at the moment of the call
    // and these requests need the new account's authorization.
    authorization_ = KivUtils::base64_compress_string(user + ":" + password);
    // Lowered before the new requests so that the watch waits for this login's replies and not for
    // flags left by an earlier one.
    userInfoLoaded_ = levelInfoLoaded_ = synchronised_ = false;
    loadLevelInfo();
    loadUserInfo();
    loadUserAvatar(fbId_);

    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // One watch layer: a second login replaces the first one's.
    scene->removeChildByName(kWatchLayerName);
    eng::Layer* watch = eng::Layer::create();
    scene->addChild(watch, 0, kWatchLayerName);
    // The check belongs to the layer, so removing the layer ends it; that is how a second login
    // stops the first one's polling.
    watch->schedule([this, watch](float) { loadUserInfoSchedule(watch); }, "loadUserInfoSchedule");
}

void GameServer::loadUserInfoSchedule(eng::Node* watch) {
    // Scores and user info must both be in before the copies are compared: with either missing,
    // the server would look emptier than it is. The avatar is awaited too, so the success callback
    // can rely on it.
    if (!levelInfoLoaded_ || !userInfoLoaded_ || !getAvatarTexture()) return;
    Kivlog::d("Facebook local id: %s, fbId: %s", store().getStringForKey(kStoredIdKey, "").c_str(), fbId_.c_str());
    syncLocalAndServer();
    // This runs from the layer's own scheduled callback; without the extra reference, removing the
    // layer could destroy it while that callback is still running.
    eng::RefPtr<eng::Node> hold(watch);
    watch->removeFromParent();  // stops this check
    // Called after the synchronisation, so the handler sees the reconciled progress; moved out
    // first so that it runs once and may start a new login.
    Callback handler = std::move(loginSuccess_);
    loginSuccess_ = nullptr;
    if (handler) handler();
}

void GameServer::loadUserInfo() { send("account/info", false, "loadUserInfo", ""); }
void GameServer::loadLevelInfo() { send("score/alllevel", false, "loadLevelInfo", ""); }

// A reply that cannot be read takes its request's failure route: marking it loaded would let the
// synchronisation post zeros over the account or import zeros over the device's scores.
void GameServer::storeUserInfo(const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* data = dataOf(doc, body, "loadUserInfo");
    // Values are read into locals and copied to the members only when the whole reply is readable,
    // so a bad item halfway leaves the earlier state untouched.
    int levelComplete = 0, coins = 0;
    std::vector<int> items(kItemCount, 0);
    bool readable = data && data->IsObject() && readInt(*data, "levelcomplete", levelComplete) &&
                    readInt(*data, "coins", coins);
    for (int item = 1; readable && item <= kItemCount; ++item) {
        const std::string key = itemKey(item);
        // A missing item is 0; one of another type makes the reply unreadable.
        if (data->HasMember(key.c_str())) readable = readInt(*data, key.c_str(), items[static_cast<size_t>(item - 1)]);
    }
    if (!readable) {
        eng::logWarning("loadUserInfo reply unreadable (no \"data\" object of whole numbers): not synchronised");
        onFailure("loadUserInfo");
        return;
    }
    levelComplete_ = levelComplete;
    coins_ = coins;
    items_ = std::move(items);
    // An account with 0 levels and 0 coins does not raise this flag, even if it has items; for a
    // device without a stored account, syncLocalAndServer then lets the device copy win.
    if (levelComplete_ > 0 || coins_ > 0) serverHasData_ = true;
    userInfoLoaded_ = true;
}

void GameServer::storeLevelInfo(const std::string& body) {
    rapidjson::Document doc;
    const rapidjson::Value* data = dataOf(doc, body, "loadLevelInfo");
    // Collected aside first: one unreadable element rejects the entire reply, so a partial list
    // never reaches the members. If a level appears twice, the later entry wins.
    std::map<int, int> scores, stars;
    bool readable = data && data->IsArray();
    if (readable) {
        for (const rapidjson::Value& element : data->GetArray()) {
            int level = 0, score = 0, star = 0;
            readable = element.IsObject() && readInt(element, "level", level) && readInt(element, "score", score) &&
                       readInt(element, "star", star);
            if (!readable) break;
            // Levels 0 to 199 are kept; a level 200 is skipped without making the reply
            // unreadable.
            if (level < 0 || level > kMaxLevel) continue;  // not one of ours; the rest still counts
            scores[level] = score;
            stars[level] = star;
        }
    }
    if (!readable) {
        eng::logWarning("loadLevelInfo reply unreadable (no \"data\" array of whole-number levels): not synchronised");
        onFailure("loadLevelInfo");
        return;
    }
    for (const auto& [level, score] : scores) scores_[level] = score;
    for (const auto& [level, star] : stars) stars_[level] = star;
    levelInfoLoaded_ = true;
}

void GameServer::saveUserInfo(int coins, int levelComplete, const std::vector<int>& itemAmounts) {
    eng::ValueMap body{{"coins", std::to_string(coins)}, {"levelcomplete", std::to_string(levelComplete)}, {"name", fbName_}};
    for (int item = 1; item <= kItemCount; ++item) {
        const size_t index = static_cast<size_t>(item - 1);
        // A list shorter than 20 is filled up with "0": with 3 amounts given, items 4 to 20 go out
        // as zero.
        body[itemKey(item)] = std::to_string(index < itemAmounts.size() ? itemAmounts[index] : 0);
    }
    const std::string text = getJSonStringFromValueMap(body);
    Kivlog::d("data: %s", text.c_str());
    send("account/info", true, "saveUserInfo", text);
}

void GameServer::saveScoreAndStarAtLevel(int level, int score, int stars) {
    // An unknown level counts as 0, so its first score is sent even when it is 0. An equal score
    // passes too, and its stars then replace the stored ones, even if they are fewer.
    if (score < getLevelScore(level)) return;
    // Recorded before the server answers, so a lower score later in the session is already
    // measured against this one.
    scores_[level] = score;
    stars_[level] = stars;
    const std::string text = getJSonStringFromValueMap(
        {{"level", std::to_string(level)}, {"score", std::to_string(score)}, {"star", std::to_string(stars)}});
    Kivlog::d("data: %s", text.c_str());
    send("score", true, "saveLevelInfo", text);
}

void GameServer::loadFriendsLevelComplete(const TextCallback& handler) {
    // One slot only: a second call before the reply replaces the first handler.
    friendsLevels_ = handler;
    send("account/friendlv", false, "loadFriendsLevelComplete", "");
}

void GameServer::syncLocalAndServer() {
    std::string storedId;
    try {
        storedId = KivUtils::deCompress(store().getStringForKey(kStoredIdKey, ""));
    } catch (const std::runtime_error& e) {
        // A stored id that does not expand belongs to no account we know: the server's copy wins
        // only if it has data, as for a device without a stored account.
        eng::logWarning("stored account id does not expand (%s)", e.what());
    }
    // The server copy wins if the device last belonged to another account, or to none while the
    // server has data. Stored "A" with login "B" imports; stored "A" with login "A" pushes;
    // nothing stored and an empty account also pushes.
    const bool serverWins = (!storedId.empty() && storedId != fbId_) || (storedId.empty() && serverHasData_);
    if (serverWins) {
        importServerCopy();
    } else {
        pushDeviceCopy();
    }
    // Must come after the copying, because the import wipes the store and would take the new id
    // with it. From now on the same account logging in again pushes the device's copy.
    store().setStringForKey(kStoredIdKey, KivUtils::compress(fbId_));
    synchronised_ = true;
    store().flush();
}

void GameServer::importServerCopy() {
    GameServerRequest::getInstance()->clearRequestData();
    SaveLoadData::deleteAllLocalData();  // our own store is wiped here and now, before the writes
    // The login in progress was started on this device; the wipe must not forget that.
    store().setBoolForKey(kLoginStartedKey, true);
    eng::log("Save data to local");
    // Only the walk over the levels is limited: a server value of 250 walks 0 to 199 and -3 walks
    // level 0 alone. The level count saved below keeps 250 and raises -3 to 0.
    const int last = std::min(std::max(levelComplete_, 0), kMaxLevel);
    for (int level = 0; level <= last; ++level) {
        // Walked levels the server has no record of are written as 0 stars and score 0.
        SaveLoadData::saveNumberStar(level, getLevelStar(level), true);
        SaveLoadData::saveBestScore(level, getLevelScore(level), true);
    }
    SaveLoadData::saveLevelComplete(std::max(levelComplete_, 0), true);
    SaveLoadData::saveCoin(coins_, true);
    for (int item = 1; item <= kItemCount; ++item) {
        const size_t index = static_cast<size_t>(item - 1);
        SaveLoadData::saveItemAmount(item, index < items_.size() ? items_[index] : 0, true);
    }
    // Items 16 to 19 also set state kept by other classes. Each is applied only past its
    // threshold, so a zero leaves that state alone, as does an item 19 of 5 or less.
    auto item = [this](int id) { return static_cast<size_t>(id - 1) < items_.size() ? items_[static_cast<size_t>(id - 1)] : 0; };
    if (item(16) > 0) GameServerRequest::getInstance()->setTotalFriendInvited(item(16));
    if (item(17) > 0) DailyEvents::getInstance().setSignInBonusDayNumber(item(17));
    if (item(18) != 0) KivAdsManager::getInstance()->setRemoveAds(true);
    if (item(19) > 5) DailyEvents::getInstance().setBonusLifeMax(item(19));
}

void GameServer::pushDeviceCopy() {
    eng::log("Push data to server");
    for (int level = 0; level <= kMaxLevel; ++level) {
        const int best = SaveLoadData::loadBestScore(level, 0);
        // Strictly better scores only, unlike saveScoreAndStarAtLevel itself: 900 against 700 is
        // posted, 700 against 700 is not. Each better level costs one request.
        if (best > 0 && best > getLevelScore(level)) saveScoreAndStarAtLevel(level, best, SaveLoadData::loadNumberStar(level, 0));
    }
    SaveLoadData::saveUserInfo();
}

bool GameServer::canShareBonusToday() const {
    const std::tm now = eng::Clock::utc(eng::Clock::now());
    // Whole dates: a mark of late last year must not hold the share back until that day comes again.
    const int year = store().getIntegerForKey(kShareYearKey, 0);
    const int day = store().getIntegerForKey(kShareDayKey, 0);
    // Years count from 1900 and days from 0, in UTC. A mark of year 124, day 364 allows sharing on
    // year 125, day 0, because the year decides first; the same day refuses. With nothing stored
    // the year is 0, so sharing is allowed.
    return now.tm_year > year || (now.tm_year == year && now.tm_yday > day);
}

void GameServer::saveShareBonusToday() {
    // Must use the same UTC calendar as canShareBonusToday, or the day would change at different
    // moments for the two.
    const std::tm now = eng::Clock::utc(eng::Clock::now());
    store().setIntegerForKey(kShareYearKey, now.tm_year);
    store().setIntegerForKey(kShareDayKey, now.tm_yday);
    store().flush();
}

bool GameServer::isFirstLogin() const {
    // With item 20 other than 1, the answer is false only while a login has been started and the
    // bonus mark is unset; a device that never started a login gets true.
    if (SaveLoadData::loadItemAmount(20, 0) == 1) return true;
    return !(store().getBoolForKey(kLoginStartedKey, false) && !store().getBoolForKey(kBonusPaidKey, false));
}

void GameServer::saveLoginBonus() {
    // Either mark blocks the payment. The stored flag covers this device; item 20 is among the
    // items importServerCopy restores, so it still blocks after the wipe there.
    if (store().getBoolForKey(kBonusPaidKey, false) || SaveLoadData::loadItemAmount(20, 0) != 0) return;
    store().setBoolForKey(kBonusPaidKey, true);
    SaveLoadData::saveItemAmount(20, 1, true);
    // Added in a wider type and then capped, since a balance within 150 of INT_MAX would overflow
    // an int.
    const long long coins = static_cast<long long>(SaveLoadData::loadCoin(0)) + kFirstLoginCoins;
    SaveLoadData::saveCoin(static_cast<int>(std::min<long long>(coins, INT_MAX)));  // flushes and pushes
}
