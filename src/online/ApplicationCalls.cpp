/*
 * Each function puts one question to the current transport and replaces a nullopt answer with a
 * fixed default, so callers get a plain bool; a real false from the application is kept, even
 * where the default is true.
 */
#include "src/online/ApplicationCalls.h"

#include "src/online/AppTransport.h"

namespace ApplicationCalls {

bool isFacebookLoggedIn() {
    return AppTransport::get().callStaticBool("com/torvena/lib/KivFacebook", "isLoggedIn", std::nullopt).value_or(false);
}

bool isVungleAdsPlayed() {
    return AppTransport::get().callStaticBool("com/torvena/lib/KivAdsManager", "isVungleAdsPlayed", std::nullopt).value_or(true);
}

bool isNetworkAvailable() {
    return AppTransport::get().callStaticBool("com/torvena/lib/KivUtils", "isNetworkAvailable", std::nullopt).value_or(true);
}

bool isAppInstalled(const std::string& package) {
    return AppTransport::get().callStaticBool("com/torvena/lib/KivUtils", "isAppInstalled", package).value_or(false);
}

}  // namespace ApplicationCalls
