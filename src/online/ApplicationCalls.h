#pragma once
// The application's direct static methods, each with the answer the game assumes when the
// application does not offer it.
#include <string>

namespace ApplicationCalls {

bool isFacebookLoggedIn();                          // false when missing
bool isVungleAdsPlayed();                           // true when missing
bool isNetworkAvailable();                          // true when missing
bool isAppInstalled(const std::string& package);    // false when missing

}  // namespace ApplicationCalls
