/*
 * Assembles the service settings from build constants and environment variables. get() calls
 * defaults() once, on first use, and then hands out the same modifiable object, so later changes
 * to the environment have no effect while changes to the object reach all callers.
 */
#include "src/online/OnlineConfig.h"

#include <cstdlib>

#include "Config.h"
#include "engine/base/Log.h"

namespace {
std::string fromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value ? value : fallback;
}
}  // namespace

bool OnlineConfig::isPromoAppId(const std::string& id) {
    if (id.size() != 20) return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

OnlineConfig OnlineConfig::defaults() {
    // The values are matched to the struct's fields by position, so both orders must change
    // together.
    OnlineConfig config{fromEnv("HM_GAME_SERVER_URL", Config::GAME_SERVER_URL),
                        fromEnv("HM_AVATAR_SERVER_URL", Config::AVATAR_SERVER_URL),
                        fromEnv("HM_PROMO_SERVER_URL", Config::PROMO_SERVER_URL),
                        fromEnv("HM_PROMO_APP_ID", Config::PROMO_APP_ID),
                        Config::ATTRIBUTION_LINK_URL,
                        Config::STORE_PAGE_URL,
                        fromEnv("HM_STORE_PUBLIC_KEY", Config::STORE_PUBLIC_KEY)};
    // A malformed id is only reported; it stays in the returned settings.
    if (!isPromoAppId(config.promoAppId))
        eng::logWarning("cross-promotion app id is not 20 lowercase letters and digits (%zu characters): no app "
                        "data will be asked for",
                        config.promoAppId.size());
    return config;
}

OnlineConfig& OnlineConfig::get() {
    static OnlineConfig config = defaults();
    return config;
}
