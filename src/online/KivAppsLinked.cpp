/*
 * Turns the promotion data into a list of apps, fetches their images and picks an app to promote.
 * handleAppData rebuilds the list and asks for two images for each accepted app; the downloads end
 * later and leave their result in imagesPresent_ and lastImageStatus_. isLoadedComplete compares
 * these with the number of apps, and the inbox bar polls it before showing its gift. getAppData
 * chooses among the apps not yet installed.
 */
#include "src/online/KivAppsLinked.h"

#include <cstdlib>

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "src/online/ApplicationCalls.h"
#include "src/online/OnlineConfig.h"
#include "src/online/SafeName.h"

namespace {

std::string stringMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Both ends are included: 0 and 100 give 101 possible values. high must not be below low, or the
// divisor could become zero.
int lrand48Between(int low, int high) { return low + static_cast<int>(::lrand48() % (high - low + 1)); }

}  // namespace

KivAppsLinked* KivAppsLinked::getInstance() {
    static KivAppsLinked* instance = new KivAppsLinked();
    return instance;
}

KivAppsLinked::KivAppsLinked() : random_(lrand48Between) {}

void KivAppsLinked::resetForTests() {
    *this = KivAppsLinked();
}

std::string KivAppsLinked::imageFilePath(const std::string& key) {
    // The key comes from the server and names a file: only key characters, never a path.
    if (key.size() < kMinImageKeyLength || !SafeName::isFileKey(key)) return "";
    return eng::FileUtils::getInstance().getWritablePath() + key.substr(0, kImageKeyFileChars) + ".png";
}

std::string KivAppsLinked::installLink(const AppLinkedData& app) {
    return OnlineConfig::get().attributionLinkUrl + app.appPackageName + "?pid=" + Config::APP_NAME;
}

// The old list is dropped before the data is checked, so data without an appMore array leaves no
// app to promote.
void KivAppsLinked::handleAppData(const rapidjson::Value& json) {
    apps_.clear();
    appCount_ = 0;
    if (!json.IsObject()) return;
    auto more = json.FindMember("appMore");
    if (more == json.MemberEnd() || !more->value.IsArray()) return;
    for (const rapidjson::Value& element : more->value.GetArray()) {
        if (!element.IsObject()) continue;
        AppLinkedData app{stringMember(element, "appName"), stringMember(element, "appPackageName"),
                          stringMember(element, "appLinkIconUrl"), stringMember(element, "appInterstitialUrl")};
        // This entry is a switch and not an app: it turns the invitation popup on and is neither
        // listed nor counted, so no images are expected for it.
        if (app.appName == "Cheat") {
            invitePopupOn_ = true;
            continue;
        }
        // The package goes into install links and store addresses: package-name characters only.
        if (!SafeName::isPackageName(app.appPackageName)) {
            eng::logWarning("promoted app with an unusable package name left out");
            continue;
        }
        apps_.push_back(app);
        ++appCount_;
        downloadImage(app.appLinkIconUrl);
        downloadImage(app.appInterstitialUrl);
    }
}

void KivAppsLinked::downloadImage(const std::string& key) {
    const std::string path = imageFilePath(key);
    if (path.empty()) {
        eng::logWarning("promotion image key refused: no file for it");
        return;
    }
    // An image kept from an earlier run counts as present straight away and needs no request.
    if (eng::FileUtils::getInstance().isFileExist(path)) {
        eng::log("app linked image is exist");
        ++imagesPresent_;
        return;
    }
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setUrl(OnlineConfig::get().promoServerUrl + "image?blob-key=" + key);
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(key.substr(0, kImageKeyFileChars));
    request->setResponseCallback([this, path](eng::HttpClient*, eng::HttpResponse* response) {
        if (!response) return;
        lastImageStatus_ = static_cast<int>(response->getResponseCode());
        if (!response->isSucceed()) {
            eng::log("response failed");
            // A failure with no HTTP status is recorded as kStatusFailed, which isLoadedComplete
            // takes as the end of waiting.
            if (lastImageStatus_ == 0) lastImageStatus_ = kStatusFailed;
            return;
        }
        const std::vector<char>& data = response->getResponseData();
        if (eng::FileUtils::getInstance().writeBytesToFile(data.data(), data.size(), path)) ++imagesPresent_;
    });
    eng::HttpClient::getInstance().send(request);
    request->release();
}

// Two images are expected per app, so 3 apps need 6. With no apps 0 equals 0 and the answer is
// true, which is why the inbox bar also asks for the number of apps. A recorded failure ends the
// wait with images still lacking.
bool KivAppsLinked::isLoadedComplete() const {
    return 2 * appCount_ == imagesPresent_ || lastImageStatus_ == kStatusFailed || appDataStatus_ == kStatusFailed;
}

std::optional<AppLinkedData> KivAppsLinked::getAppDataAt(int i) const {
    if (i < 0 || i >= static_cast<int>(apps_.size())) return std::nullopt;
    return apps_[static_cast<size_t>(i)];
}

bool KivAppsLinked::isAppInstalled(const std::string& package) const { return ApplicationCalls::isAppInstalled(package); }

std::optional<AppLinkedData> KivAppsLinked::getAppData() {
    std::vector<const AppLinkedData*> candidates;
    for (const AppLinkedData& app : apps_) {
        if (!isAppInstalled(app.appPackageName)) candidates.push_back(&app);
    }
    if (candidates.empty()) return std::nullopt;
    // The draw runs from 0 to 100, and 0 to 50 take the first app not installed, so the list's
    // order gives it about half the chances. Higher draws pick evenly among the rest: with 4
    // candidates, index 1 to 3. A single candidate is returned before the second draw, whose range
    // would be empty.
    const int draw = random_(0, 100);
    if (draw < 51 || candidates.size() < 2) return *candidates.front();
    return *candidates[static_cast<size_t>(random_(1, static_cast<int>(candidates.size()) - 1))];
}
