#pragma once
// The device's record of what the player did with friends: who was invited (ever and today),
// who was sent a life today, whose gift of a life was accepted today, and the invitation
// rewards. Each set is stored whole, as the compressed text of a JSON array of ids.
#include <map>
#include <string>

#include "engine/base/Value.h"

class GameServerRequest {
public:
    static constexpr int kInvitesToRemoveAds = 4;  // more than this many rewards switch ads off

    static GameServerRequest* getInstance();

    void saveFriendInvited(const eng::ValueVector& ids);
    void saveGiftLiveSentFriends(const eng::ValueVector& ids);
    void saveGiftLiveRecieveFromFriends(const eng::ValueVector& ids);
    bool getFriendInvitedById(const std::string& id) const;
    bool isGiftLiveSentFriend(const std::string& id) const;
    bool isGiftLiveRecieveFromFriend(const std::string& id) const;
    int getTotalFriendInviteDaily() const;
    int getTotalGiftLiveSent() const;
    // How many of the app requests (maps with "from" -> {"id"}) come from friends accepted today.
    int getTotalFriendReceiveLife(const eng::ValueVector& requests) const;
    int getNumberFriendInvited() const;
    // Also sets item 16, which travels to the game server.
    void setTotalFriendInvited(int n);
    bool isReceiveCoinFromFriendInvited(const std::string& id) const;
    void setFriendInvitedReceiveCoin(const std::string& id);
    // Friends of the social session who were invited and whose reward is not collected.
    int getNumberFriendInvitedNotReceiveCoin() const;
    void checkAndRemoveAds();
    void resetFriendInviteDaily();
    void resetFriendGiftLiveDaily();
    void resetFriendReceiveLifeDaily();
    void clearRequestData();

    // Reads the four sets from the store again (tests; the singleton reads them once).
    void reload();

private:
    using IdSet = std::map<std::string, bool>;
    GameServerRequest();
    static void loadSet(IdSet& set, const char* key, const char* dataLine, const char* notArrayLine);
    static void storeSet(const IdSet& set, const char* key, const char* name);
    static int countTrue(const IdSet& set);
    static bool has(const IdSet& set, const std::string& id);

    IdSet _FriendInvitedList;
    IdSet _FriendInviteDaily;
    IdSet _FriendGiftLive;
    IdSet _FriendRecieveLive;
};
