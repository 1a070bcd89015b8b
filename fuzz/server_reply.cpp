// Fuzzes the reply handlers of the game server client and of the cross-promotion app data with
// any body: every tag's success route, and the picture bytes of an avatar. No input may crash;
// the client's numbers stay within what its readers allow.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/platform/HttpClient.h"
#include "src/online/AvatarCache.h"
#include "src/online/GameServer.h"
#include "src/online/KivGame.h"
#include "src/online/OnlineConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // Requests a reply may start go nowhere and are dropped after each input.
        fuzz::scratchFolder();
        OnlineConfig::get().gameServerUrl = "http://127.0.0.1:1/gameservice4/";
        OnlineConfig::get().avatarServerUrl = "http://127.0.0.1:1/";
        OnlineConfig::get().promoServerUrl = "http://127.0.0.1:1/";
        return true;
    }();
    (void)ready;
    const std::string body(fuzz::text(data, size));
    GameServer* server = GameServer::getInstance();
    server->resetForTests();
    for (const char* tag : {"saveFbUser", "loadUserInfo", "loadLevelInfo", "saveUserInfo", "loadFriendsLevelComplete",
                            "saveLevelInfo", ""}) {
        server->handleReply(tag, true, 200, body);
    }
    if (server->getServerItems().size() > static_cast<size_t>(GameServer::kItemCount)) std::abort();
    KivGame::getInstance()->handleReply(true, 200, body, "");
    AvatarCache avatars;
    avatars.storeAvatarBytes("1", body);
    eng::HttpClient::getInstance().cancelAll();
    return 0;
}
