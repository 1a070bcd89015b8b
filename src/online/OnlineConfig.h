#pragma once
// The addresses the online services talk to, the cross-promotion app id and the purchase store's
// key: the build's settings, overridable at run time by environment variables (HM_GAME_SERVER_URL,
// HM_AVATAR_SERVER_URL, HM_PROMO_SERVER_URL, HM_PROMO_APP_ID, HM_STORE_PUBLIC_KEY) for a
// development server, and by tests.
#include <string>

struct OnlineConfig {
    std::string gameServerUrl;       // ends in the service folder ("gameservice4/")
    std::string avatarServerUrl;     // followed by the social id and "/picture?..."
    std::string promoServerUrl;      // followed by "appData?appId=" or "image?blob-key="
    std::string promoAppId;          // 20 lowercase letters and digits, or no app data is asked for
    std::string attributionLinkUrl;  // followed by a package name
    std::string storePageUrl;        // followed by a package name
    std::string storePublicKey;      // the purchase store's public key (HM_STORE_PUBLIC_KEY); "" none

    static OnlineConfig& get();
    // The build's values with the environment's overrides; an app id of the wrong form is logged.
    static OnlineConfig defaults();
    // The form the promotion server takes: exactly 20 of a-z and 0-9.
    static bool isPromoAppId(const std::string& id);
};
