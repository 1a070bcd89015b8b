/*
 * Stands in for the ad networks with state alone: handle() matches a message name against fixed
 * names and verb-plus-network patterns, updates a few flags and counters and logs the outcome. The
 * flags carry over between calls, so what a show message does depends on the loads before it. A
 * false result tells the caller that the name is no ad message and is still to be answered.
 */
#include "src/online/DesktopAds.h"

#include "engine/base/Log.h"

namespace {
bool endsWith(const std::string& text, const char* tail) {
    const std::string end(tail);
    // The size test must come first: for a text shorter than the tail the unsigned subtraction
    // would wrap.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool isNetwork(const std::string& name, const char* verb) {
    return name.rfind(verb, 0) == 0 && (name.find("Admob") != std::string::npos || name.find("Mopub") != std::string::npos);
}
}  // namespace

bool DesktopAds::handle(const std::string& name, bool devMode, eng::Value* videoReply) {
    if (name == "setUpAdsNetworkId") {
        networkIds_ = true;
    } else if (isNetwork(name, "load") && endsWith(name, "Banner")) {
        // Loading a banner shows nothing by itself.
    } else if (isNetwork(name, "show") && endsWith(name, "Banner")) {
        bannerShown_ = devMode;
        if (devMode) eng::log("desktop ads: banner shown");
    } else if (isNetwork(name, "hide") && endsWith(name, "Banner")) {
        if (bannerShown_) eng::log("desktop ads: banner hidden");
        bannerShown_ = false;
    } else if (isNetwork(name, "load") && endsWith(name, "Inters")) {
        interstitialLoaded_ = devMode;
    } else if (isNetwork(name, "show") && endsWith(name, "Inters")) {
        if (interstitialLoaded_) {
            ++interstitialsShown_;
            interstitialLoaded_ = false;
            eng::log("desktop ads: interstitial shown");
        } else {
            eng::log("desktop ads: no interstitial loaded; nothing shown");
        }
    } else if (name == "showChartBoostHome" || name == "hideAppnextMoreGame") {
        // No such networks on the desktop.
    } else if (name == "showVungleAds") {
        // The early-close request is read before it is reset, and the reset happens even when no
        // video could play, so one request covers one video message.
        const bool complete = devMode && videoAvailable_ && !closeNextVideoEarly_;
        closeNextVideoEarly_ = false;
        if (complete) ++videosCompleted_;
        eng::log(complete ? "desktop ads: video watched to the end" : "desktop ads: video closed early");
        if (videoReply) {
            *videoReply = eng::Value(eng::ValueMap{{"isComplete", complete}, {"rewardValue", complete ? kVideoReward : 0}});
        }
    } else {
        return false;
    }
    return true;
}
