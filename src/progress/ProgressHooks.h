#pragma once
// The one seam through which saved data reaches the game server, the social session and the
// application half. Every member may be empty: empty means "not logged in" and "do nothing", which
// is what the game does until the online services fill them in at start-up.
#include <functional>
#include <vector>

struct ProgressHooks {
    // The social session is logged in (`KivFacebook::isLoggedIn`).
    std::function<bool()> isLoggedIn;
    // Pushes coins, highest completed level and the 20 item amounts (`GameServer::saveUserInfo`).
    std::function<void(int coins, int levelComplete, const std::vector<int>& items)> saveUserInfo;
    // Pushes a new best score with the level's saved stars (`GameServer::saveScoreAndStarAtLevel`).
    std::function<void(int level, int score, int stars)> saveScoreAndStarAtLevel;
    // The game server's in-memory item list (item 1 first), or null while there is none. It may be
    // shorter than 20 entries; saveItemAmount grows it as needed.
    std::function<std::vector<int>*()> serverItemList;
    // Sends the application half its data-wipe message (`KivUtils::deleteAllLocalData`).
    std::function<void()> sendDeleteAllLocalData;
    // Empties the friend bookkeeping of the day: lives given, friends invited, lives received.
    std::function<void()> resetFriendDaily;
    // Whether the share bonus can still be taken today (`GameServer::canShareBonusToday`).
    std::function<bool()> canShareBonusToday;

    // The process-wide hooks; the online services assign members, tests replace the whole struct.
    static ProgressHooks& get();

    // True only when the hook is set and says so.
    bool loggedIn() const { return isLoggedIn && isLoggedIn(); }
};
