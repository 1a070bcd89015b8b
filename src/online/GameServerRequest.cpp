/*
 * Keeps four sets of friend ids in memory as the working copy and mirrors each of them in the
 * key-value store. The sets are read when the singleton is built or reloaded; after that a save
 * adds ids in memory and writes the whole set back, while membership tests and counts read memory
 * alone. The number of rewarded invitations and the reward flag of each friend have no copy in
 * memory and go straight to the store. The unclaimed-reward count and the removal of ads are
 * worked out from these values.
 */
#include "src/online/GameServerRequest.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/KivUtils.h"
#include "src/online/Kivlog.h"
#include "src/progress/FriendIdList.h"
#include "src/progress/SaveLoadData.h"

namespace {

// These strings are the names under which a device already holds its data, so changing one makes
// the value saved earlier unreachable.
constexpr const char* kInvitedKey = "A5hdKis24LoI3Fda";
constexpr const char* kInviteDailyKey = "miluka58heKKs12a";
constexpr const char* kGiftLiveKey = "ha7Klqp3IChz84sg";
constexpr const char* kRecieveLiveKey = "zongsika8licuti2";
constexpr const char* kInvitedCountKey = "ak7Ahlo8Q12weZ8o";
// Appended to a friend's id to form the store key of that friend's reward flag, so the flags are
// separate booleans and not a fifth set.
constexpr const char* kRewardSuffix = "Ktamizuis24mqe4k";
constexpr const char* kUnusedKey = "BasdndKUsKLeI3Fz";

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

}  // namespace

GameServerRequest* GameServerRequest::getInstance() {
    static GameServerRequest* instance = new GameServerRequest();
    return instance;
}

GameServerRequest::GameServerRequest() { reload(); }

// The sets are emptied first because loadSet only adds ids; without that, an id gone from the
// store would survive the reload.
void GameServerRequest::reload() {
    _FriendInvitedList.clear();
    _FriendInviteDaily.clear();
    _FriendGiftLive.clear();
    _FriendRecieveLive.clear();
    loadSet(_FriendInvitedList, kInvitedKey, "friend list data %s", "friend list not array");
    loadSet(_FriendInviteDaily, kInviteDailyKey, "friend list data %s", "friend list not array");
    loadSet(_FriendGiftLive, kGiftLiveKey, "friend gift list data %s", "friend gift list not array");
    loadSet(_FriendRecieveLive, kRecieveLiveKey, "friend live recieve list data %s", "friend live recieve list not array");
}

// Expands the stored text, parses it as an array and marks each id true. If the text cannot be
// expanded, the warning is logged and parsing goes on with an empty text. If the parse yields no
// list, the set stays as it was.
void GameServerRequest::loadSet(IdSet& set, const char* key, const char* dataLine, const char* notArrayLine) {
    std::string text;
    try {
        text = KivUtils::deCompress(store().getStringForKey(key, ""));
    } catch (const std::runtime_error& e) {
        eng::logWarning("friend set %s does not expand (%s); read as empty", key, e.what());
    }
    eng::log(dataLine, text.c_str());
    auto ids = FriendIdList::fromJson(text);
    if (!ids) {
        eng::logError("%s", notArrayLine);
        return;
    }
    for (const std::string& id : *ids) set[id] = true;
}

// Writes the full set, not just the new ids, and flushes at once. The name serves only the log
// line.
void GameServerRequest::storeSet(const IdSet& set, const char* key, const char* name) {
    const std::string text = FriendIdList::toJson(set);
    store().setStringForKey(key, KivUtils::compress(text));
    store().flush();
    Kivlog::d("data = %s, %s.size()=%d", text.c_str(), name, static_cast<int>(set.size()));
}

int GameServerRequest::countTrue(const IdSet& set) {
    int n = 0;
    for (const auto& entry : set) n += entry.second ? 1 : 0;
    return n;
}

// Uses find because operator[] would insert a false entry for an unknown id and cannot be called
// on a const map.
bool GameServerRequest::has(const IdSet& set, const std::string& id) {
    auto it = set.find(id);
    return it != set.end() && it->second;
}

// Each id enters both the lasting set and the daily one, since the daily reset empties only the
// second. Ids are map keys, so the same friend invited twice in a day counts once.
void GameServerRequest::saveFriendInvited(const eng::ValueVector& ids) {
    for (const eng::Value& id : ids) {
        _FriendInvitedList[id.asString()] = true;
        _FriendInviteDaily[id.asString()] = true;
    }
    storeSet(_FriendInvitedList, kInvitedKey, "_FriendInvitedList");
    storeSet(_FriendInviteDaily, kInviteDailyKey, "_FriendInviteDaily");
}

void GameServerRequest::saveGiftLiveSentFriends(const eng::ValueVector& ids) {
    for (const eng::Value& id : ids) _FriendGiftLive[id.asString()] = true;
    storeSet(_FriendGiftLive, kGiftLiveKey, "_FriendGiftLive");
}

void GameServerRequest::saveGiftLiveRecieveFromFriends(const eng::ValueVector& ids) {
    for (const eng::Value& id : ids) _FriendRecieveLive[id.asString()] = true;
    storeSet(_FriendRecieveLive, kRecieveLiveKey, "_FriendRecieveLive");
}

bool GameServerRequest::getFriendInvitedById(const std::string& id) const { return has(_FriendInvitedList, id); }
bool GameServerRequest::isGiftLiveSentFriend(const std::string& id) const { return has(_FriendGiftLive, id); }
bool GameServerRequest::isGiftLiveRecieveFromFriend(const std::string& id) const { return has(_FriendRecieveLive, id); }
int GameServerRequest::getTotalFriendInviteDaily() const { return countTrue(_FriendInviteDaily); }
int GameServerRequest::getTotalGiftLiveSent() const { return countTrue(_FriendGiftLive); }

// Counts requests, not distinct friends: two requests from one accepted id add 2. The type is
// tested before each asValueMap call, and an entry without the nested id is skipped.
int GameServerRequest::getTotalFriendReceiveLife(const eng::ValueVector& requests) const {
    int n = 0;
    for (const eng::Value& request : requests) {
        if (request.getType() != eng::Value::Type::MAP) continue;
        auto from = request.asValueMap().find("from");
        if (from == request.asValueMap().end() || from->second.getType() != eng::Value::Type::MAP) continue;
        auto id = from->second.asValueMap().find("id");
        if (id != from->second.asValueMap().end() && has(_FriendRecieveLive, id->second.asString())) ++n;
    }
    return n;
}

int GameServerRequest::getNumberFriendInvited() const { return store().getIntegerForKey(kInvitedCountKey, 0); }

void GameServerRequest::setTotalFriendInvited(int n) {
    store().setIntegerForKey(kInvitedCountKey, n);
    SaveLoadData::saveItemAmount(16, n);
}

bool GameServerRequest::isReceiveCoinFromFriendInvited(const std::string& id) const {
    return store().getBoolForKey(id + kRewardSuffix, false);
}

void GameServerRequest::setFriendInvitedReceiveCoin(const std::string& id) {
    store().setBoolForKey(id + kRewardSuffix, true);
    store().flush();
}

// Walks the session's friends, not the stored set, so an invited id the session does not list is
// left out. With friends A, B, C, invited A, B, D and A already rewarded, only B counts and the
// result is 1.
int GameServerRequest::getNumberFriendInvitedNotReceiveCoin() const {
    int n = 0;
    for (const std::string& id : KivFacebook::getInstance()->getFriendIds()) {
        if (has(_FriendInvitedList, id) && !isReceiveCoinFromFriendInvited(id)) ++n;
    }
    return n;
}

// The comparison is strict: a count of 4 returns here, and 5 switches ads off.
void GameServerRequest::checkAndRemoveAds() {
    if (getNumberFriendInvited() <= kInvitesToRemoveAds) return;
    KivAdsManager::getInstance()->setRemoveAds(true);
    SaveLoadData::saveItemAmount(18, 1);
}

// The sets in memory are emptied with their stored copies: every later save writes the whole set,
// which would otherwise bring yesterday's ids (or another account's) back.
void GameServerRequest::resetFriendInviteDaily() {
    _FriendInviteDaily.clear();
    store().setStringForKey(kInviteDailyKey, "");
}
void GameServerRequest::resetFriendGiftLiveDaily() {
    _FriendGiftLive.clear();
    store().setStringForKey(kGiftLiveKey, "");
}
void GameServerRequest::resetFriendReceiveLifeDaily() {
    _FriendRecieveLive.clear();
    store().setStringForKey(kRecieveLiveKey, "");
}

// Empties the sets together with their stored copies. The invitation count and the reward flags
// are not touched, so a friend already rewarded still reads as rewarded.
void GameServerRequest::clearRequestData() {
    _FriendInvitedList.clear();
    _FriendInviteDaily.clear();
    _FriendGiftLive.clear();
    _FriendRecieveLive.clear();
    store().setStringForKey(kInviteDailyKey, "");
    store().setStringForKey(kInvitedKey, "");
    store().setStringForKey(kUnusedKey, "");
    store().setStringForKey(kGiftLiveKey, "");
    store().setStringForKey(kRecieveLiveKey, "");
}
