#pragma once
// The ad networks as the game drives them through the application: network ids (from the
// cross-promotion app data, kept in the store), banners, interstitials, reward videos, and
// whether ads are switched off.
#include <functional>
#include <string>

#include <rapidjson/document.h>

class KivAdsManager {
public:
    using RewardHandler = std::function<void(bool completed, int reward)>;
    static constexpr size_t kMinValidIdLength = 5;

    static KivAdsManager* getInstance();

    // Takes the five ids and the network switch from the app data's "appData", stores them, and
    // sends them to the application.
    void handleAppData(const rapidjson::Value& json);
    void setUpAdsNetworkId();

    void loadAdmobBanner();
    void showAdmobBanner();
    void hideAdmobBanner();
    void loadAdmobInters();
    void showAdmobInters();
    void loadMopubBanner();
    void showMopubBanner();
    void hideMopubBanner();
    void loadMopubInters();
    void showMopubInters();

    void showBanner();
    void hideBanner();
    void loadInterstitial();
    void showInterstitial();
    void showChartBoostHome();
    void hideAppnextMoreGame();
    // Plays a reward video; the handler gets whether it completed and its reward (once).
    void showVungleAds(const RewardHandler& handler);
    bool isVungleAdsPlayed() const;

    void setRemoveAds(bool off);
    bool isRemoveAds() const { return removeAds_; }
    bool isAdmobEnabled() const { return admobEnabled_; }
    bool isIdsSent() const { return idsSent_; }
    static bool isValidId(const std::string& id) { return id.size() >= kMinValidIdLength; }

    // Reads the ids and switches from the store again (tests; the singleton reads them once).
    void reload();

private:
    KivAdsManager();
    // Sends `message` when `id` is valid, the ids first if they were not sent yet.
    bool sendIfValid(const std::string& id, const char* message);

    std::string admobBannerId_, admobIntersId_, mopubBannerId_, mopubIntersId_, appnextMoreGameId_;
    bool admobEnabled_ = true;
    bool idsSent_ = false;
    bool removeAds_ = false;
    RewardHandler rewardHandler_;
};
