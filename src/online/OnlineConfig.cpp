#include "src/online/OnlineConfig.h"

#include <cstdlib>

#include "Config.h"

namespace {
std::string fromEnv(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
}  // namespace

OnlineConfig OnlineConfig::defaults() {
    return OnlineConfig{fromEnv("HM_GAME_SERVER_URL", Config::GAME_SERVER_URL),
                        fromEnv("HM_AVATAR_SERVER_URL", Config::AVATAR_SERVER_URL),
                        fromEnv("HM_PROMO_SERVER_URL", Config::PROMO_SERVER_URL),
                        Config::PROMO_APP_ID,
                        Config::ATTRIBUTION_LINK_URL,
                        Config::STORE_PAGE_URL};
}

OnlineConfig& OnlineConfig::get() {
    static OnlineConfig config = defaults();
    return config;
}
