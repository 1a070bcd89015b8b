#pragma once
// The addresses the online services talk to: the build's settings, overridable at run time by
// environment variables (HM_GAME_SERVER_URL, HM_AVATAR_SERVER_URL, HM_PROMO_SERVER_URL) for a
// development server, and by tests.
#include <string>

struct OnlineConfig {
    std::string gameServerUrl;       // ends in the service folder ("gameservice4/")
    std::string avatarServerUrl;     // followed by the social id and "/picture?..."
    std::string promoServerUrl;      // followed by "appData?appId=" or "image?blob-key="
    std::string promoAppId;
    std::string attributionLinkUrl;  // followed by a package name
    std::string storePageUrl;        // followed by a package name

    static OnlineConfig& get();
    // The build's values with the environment's overrides.
    static OnlineConfig defaults();
};
