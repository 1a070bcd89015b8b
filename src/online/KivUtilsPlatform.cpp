// KivUtils' requests to the application half (the compressed text form is in KivUtils.cpp).
#include <cstdlib>
#include <ctime>

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "src/online/ApplicationCalls.h"
#include "src/online/ExitDialog.h"
#include "src/online/KivUtils.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineConfig.h"

KivUtils* KivUtils::getInstance() {
    static KivUtils* instance = new KivUtils();
    return instance;
}

// Runs once, since getInstance() keeps the one object. Draws from the drand48 family made before
// that first call still use the default seed.
KivUtils::KivUtils() {
    ::srand48(static_cast<long>(std::time(nullptr)));
    // This first opener only logs the address and opens nothing.
    urlOpener_ = [](const std::string& url) { eng::log("open URL: %s", url.c_str()); };
}

void KivUtils::shareThisScreen(const std::string& text, const std::string& fileName) {
    // Kept in a member because the capture may report back after this call has returned, when the
    // caller's string may be gone.
    shareText_ = text;
    eng::utils::captureScreen([this](bool succeeded, const std::string& path) {
        if (!succeeded) return;
        sendMessageWithParams("shareIntend", eng::Value(eng::ValueMap{{"image", path}, {"text", shareText_}}));
    }, fileName);
}

void KivUtils::shareImage(const std::string& text, const std::string& fileName) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = sharedFolder_ + fileName;
    // A picture already in the shared folder is reused, so a changed source under the same name is
    // not copied again.
    if (!files.isFileExist(path)) {
        eng::Bytes picture = files.getDataFromFile(fileName);
        // An empty read writes nothing, so no empty file is left behind to pass the existence
        // check next time.
        if (!picture.empty()) files.writeDataToFile(picture, path);
    }
    sendMessageWithParams("shareIntend", eng::Value(eng::ValueMap{{"image", path}, {"text", text}}));
}

void KivUtils::rateAlert(const std::string& title, const std::string& message) {
    sendMessageWithParams("rateAlert", eng::Value(eng::ValueMap{{"title", title}, {"message", message}}));
}

void KivUtils::rateGame() { openURL(OnlineConfig::get().storePageUrl + Config::GAME_PACKAGE_NAME); }

bool KivUtils::isNetworkAvailable() { return ApplicationCalls::isNetworkAvailable(); }

void KivUtils::deleteAllLocalData() { sendMessageWithParams("deleteAllLocalData", eng::Value()); }

void KivUtils::exitAlert() { ExitDialog::toggle(); }

void KivUtils::openURL(const std::string& url) {
    // Calling an empty std::function would throw.
    if (urlOpener_) urlOpener_(url);
}
