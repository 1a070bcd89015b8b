// Fuzzes the reply handlers of the game server client and of the cross-promotion app data with
// any body: every tag's success route, and the picture bytes of an avatar. No input may crash;
// the client's numbers stay within what its readers allow.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "engine/platform/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "src/online/AvatarCache.h"
#include "src/online/GameServer.h"
#include "src/online/KivGame.h"
#include "src/online/OnlineConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        // Requests a reply may start go nowhere and are dropped after each input.
        // Never the player's own folder or settings: a scratch folder of this process.
        static const std::string scratch = std::filesystem::temp_directory_path() / ("hm-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch, ignored);
        });
        eng::FileUtils::getInstance().setWritablePath(scratch + "/");
        eng::UserDefault::getInstance().setFilePath(scratch + "/settings.store");
        OnlineConfig::get().gameServerUrl = "http://127.0.0.1:1/gameservice4/";
        OnlineConfig::get().avatarServerUrl = "http://127.0.0.1:1/";
        OnlineConfig::get().promoServerUrl = "http://127.0.0.1:1/";
        return true;
    }();
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);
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
