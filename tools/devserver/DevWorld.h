#pragma once
// The development world: the game server (with the profile-picture endpoint) and the
// cross-promotion server on loopback, seeded with the development player's friends, their levels
// and scores, and a few promoted apps. tools/dev-server runs it; tests use it to play a whole
// logged-in session against the same data.
#include <memory>
#include <string>
#include <vector>

#include "DevGameServer.h"
#include "DevPromoServer.h"

class DevWorld {
public:
    struct PromotedApp {
        std::string name;
        std::string package;
        std::string iconKey;
        std::string interstitialKey;
    };
    struct Options {
        int gamePort = 0;   // 0: any free port (the promotion server likewise)
        int promoPort = 0;
        bool invitePopup = true;  // the app data's switch for the invitation popup
    };

    explicit DevWorld(const Options& options);
    bool isListening() const { return game.isListening() && promo.isListening(); }

    // The addresses to hand the game (HM_GAME_SERVER_URL, HM_AVATAR_SERVER_URL, HM_PROMO_SERVER_URL).
    std::string gameUrl() const { return game.baseUrl(); }
    std::string avatarUrl() const { return game.avatarUrl(); }
    std::string promoUrl() const { return promo.baseUrl(); }

    // What the world was seeded with.
    static std::vector<PromotedApp> promotedApps();
    // Levels completed by each development friend, in the fake session's friend order.
    static std::vector<int> friendLevels();
    // A friend's best score on a level (0 above the levels they completed).
    static int friendScore(size_t friendIndex, int level);
    // The app data body the promotion server serves.
    static std::string appDataBody(bool invitePopup);

    DevGameServer game;
    DevPromoServer promo;
};
