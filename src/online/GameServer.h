#pragma once
// The client of the game's own HTTP server: the login with the social identity, the player's
// saved progress downloaded and reconciled with the device's, uploads of best scores, coins and
// items, friends' levels, profile pictures, the daily share mark and the first-login bonus.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "src/online/AvatarCache.h"

namespace eng {
class Node;
class HttpResponse;
}  // namespace eng

class GameServer : public eng::Ref {
public:
    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;
    static constexpr int kItemCount = 20;
    static constexpr int kMaxLevel = 199;  // levels the push and the import walk (0 to 199)
    static constexpr int kFirstLoginCoins = 150;
    static constexpr const char* kWatchLayerName = "loadUserInfoSchedule";

    static GameServer* getInstance();

    void saveFbUser(const std::string& id, const std::string& name, const Callback& onSuccess, const Callback& onFailure);
    void loadUserInfo();
    void loadLevelInfo();
    // Items: item 1 first; missing entries are sent as "0"; always 20 items.
    void saveUserInfo(int coins, int levelComplete, const std::vector<int>& itemAmounts);
    // Sent when `score` is not below the server's score of the level (equal scores again).
    void saveScoreAndStarAtLevel(int level, int score, int stars);
    void loadFriendsLevelComplete(const TextCallback& handler);
    void loadUserAvatar(const std::string& id) { avatars_.loadUserAvatar(id); }
    eng::Texture2D* getAvatarTextureById(const std::string& id) const { return avatars_.getTexture(id); }
    eng::Texture2D* getAvatarTexture() const { return avatars_.getTexture(fbId_); }
    std::string getCacheFolder() { return avatars_.getCacheFolder(); }
    void syncLocalAndServer();
    bool canShareBonusToday() const;
    void saveShareBonusToday();
    bool isFirstLogin() const;
    void saveLoginBonus();

    // The outcome popups, each added to `node` once under its name ("fbFirstLogin", "fbFailed",
    // "fbSuccess", "fbProblem"); the first-login popup pays the bonus when dismissed.
    void addFirstLoginToLayer(eng::Node* node);
    void addFbFailedToLayer(eng::Node* node);
    void addFbSuccessToLayer(eng::Node* node);
    void addNetWorkProblemToLayer(eng::Node* node);
    // Plays the success popup's opening again, if the node shows it.
    void runActionFbSuccessInLayer(eng::Node* node);

    // A map of string values as one compact JSON object, keys in ascending byte order.
    static std::string getJSonStringFromValueMap(const eng::ValueMap& map);
    // The headers every request to the game server carries (content type, and the authorization
    // once logged in), for the panels that send their own requests.
    std::vector<std::string> requestHeaders() const;

    int getLevelScore(int level) const;
    int getLevelStar(int level) const;
    int getServerLevelComplete() const { return levelComplete_; }
    int getServerCoins() const { return coins_; }
    std::vector<int>& getServerItems() { return items_; }
    // The "Authorization" header's value after "Basic " ("" before a login); never logged.
    const std::string& getAuthorization() const { return authorization_; }
    bool isSynchronised() const { return synchronised_; }
    bool hasServerData() const { return serverHasData_; }

    // Routes a reply by tag (the requests' callback; tests call it with made-up replies).
    void handleReply(const std::string& tag, bool transferOk, long statusCode, const std::string& body);
    // Forgets everything in memory (tests).
    void resetForTests();

private:
    GameServer() = default;
    void send(const std::string& path, bool post, const std::string& tag, const std::string& body);
    void onResponse(eng::HttpResponse* response);
    void onSuccess(const std::string& tag, const std::string& body);
    void onFailure(const std::string& tag);
    void saveFbUserComplete(const std::string& body);
    void storeUserInfo(const std::string& body);
    void storeLevelInfo(const std::string& body);
    void loadUserInfoSchedule(eng::Node* watch);
    void importServerCopy();
    void pushDeviceCopy();

    int levelComplete_ = 0;
    int coins_ = 0;
    std::vector<int> items_;
    std::string fbId_;
    std::string fbName_;
    std::map<int, int> scores_;
    std::map<int, int> stars_;
    std::string authorization_;
    Callback loginSuccess_;
    Callback loginFailure_;
    TextCallback friendsLevels_;
    bool userInfoLoaded_ = false;
    bool levelInfoLoaded_ = false;
    bool synchronised_ = false;
    bool serverHasData_ = false;
    AvatarCache avatars_;
};
