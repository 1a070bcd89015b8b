#pragma once
// The ad networks of the desktop application half: what a development build shows for the game's
// ad messages. Banners are shown and hidden, an interstitial must be loaded before it can be
// shown (showing uses it up), and a reward video completes or, when asked to, is closed early.
// Without the development mode there are no ads: nothing shows and a video is never complete.
#include <string>

#include "engine/base/Value.h"

class DesktopAds {
public:
    // Answers an ad message; false when the name is not one of the ad messages. A video's answer
    // is written to `videoReply` (the "showVungleAdsComplete" parameters).
    bool handle(const std::string& name, bool devMode, eng::Value* videoReply);

    bool isBannerShown() const { return bannerShown_; }
    bool isInterstitialLoaded() const { return interstitialLoaded_; }
    int getInterstitialsShown() const { return interstitialsShown_; }
    int getVideosCompleted() const { return videosCompleted_; }
    bool hasNetworkIds() const { return networkIds_; }
    // The next video is closed before its end (once).
    void closeNextVideoEarly() { closeNextVideoEarly_ = true; }
    // Whether a video can play (the application's "isVungleAdsPlayed").
    void setVideoAvailable(bool available) { videoAvailable_ = available; }
    bool isVideoAvailable(bool devMode) const { return devMode && videoAvailable_; }
    void clear() { *this = DesktopAds(); }

    static constexpr int kVideoReward = 1;

private:
    bool networkIds_ = false;
    bool bannerShown_ = false;
    bool interstitialLoaded_ = false;
    int interstitialsShown_ = 0;
    int videosCompleted_ = 0;
    bool closeNextVideoEarly_ = false;
    bool videoAvailable_ = true;
};
