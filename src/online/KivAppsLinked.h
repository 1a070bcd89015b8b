#pragma once
// The promoted sibling apps of the cross-promotion app data: their records, their cached icon
// and interstitial pictures, the pick of an app to promote, and the server's switch for the
// invitation popup.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace eng {
class Node;
}

struct AppLinkedData {
    std::string appName;
    std::string appPackageName;
    std::string appLinkIconUrl;       // image key of the icon
    std::string appInterstitialUrl;   // image key of the interstitial picture
};

class KivAppsLinked {
public:
    static constexpr size_t kImageKeyFileChars = 8;   // the cached file is named by the key's start
    static constexpr size_t kMinImageKeyLength = 11;  // shorter keys have no file
    static constexpr int kStatusFailed = -1;

    static KivAppsLinked* getInstance();

    // Replaces the list from the app data's "appMore"; a "Cheat" element switches the invitation
    // popup on. Apps with an unusable package name are left out. Starts the image downloads.
    void handleAppData(const rapidjson::Value& json);
    void downloadImage(const std::string& key);
    bool isLoadedComplete() const;
    int getTotalAppLink() const { return static_cast<int>(apps_.size()); }
    int getAppCount() const { return appCount_; }
    int getImagesPresent() const { return imagesPresent_; }
    std::optional<AppLinkedData> getAppDataAt(int i) const;
    bool isAppInstalled(const std::string& package) const;
    // An app to promote among those not installed, or none.
    std::optional<AppLinkedData> getAppData();
    bool isInviteFriendPopupOn() const { return invitePopupOn_; }
    // The map's promotion button (the picked app's cached icon, wobbling), or null.
    eng::Node* getMoreIconWithNewImage();
    // The exit dialog's promotion: a menu of the picked app's cached interstitial, or null.
    eng::Node* getMoreInterstitials(float scale);

    // The cached picture's path for an image key; "" when the key has none (short or unsafe).
    static std::string imageFilePath(const std::string& key);
    // The attribution link of an app: link address + package + "?pid=" + app name.
    static std::string installLink(const AppLinkedData& app);

    // The status of the app-data request, told by KivGame (-1 ends the wait for pictures).
    void setAppDataStatus(int status) { appDataStatus_ = status; }
    // Draws a uniform integer in [low, high] (tests replace it; lrand48 by default).
    void setRandom(std::function<int(int low, int high)> random) { random_ = std::move(random); }
    void resetForTests();

private:
    KivAppsLinked();

    std::vector<AppLinkedData> apps_;
    int appCount_ = -1;
    int imagesPresent_ = 0;
    int lastImageStatus_ = 0;
    int appDataStatus_ = 0;
    bool invitePopupOn_ = false;
    std::function<int(int, int)> random_;
};
