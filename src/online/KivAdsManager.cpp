/*
 * Sends ad commands to the application as named messages and decides which of them go out. The
 * network ids and the switches come from the store at start, and handleAppData replaces the ids
 * and the network switch when new data arrives. The general banner and interstitial methods choose
 * between AdMob and MoPub and end in sendIfValid, which drops a command whose id is too short and
 * sends the ids ahead of the first command. Reward videos take another path: a selector is
 * registered and the application answers through it.
 */
#include "src/online/KivAdsManager.h"

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/ApplicationCalls.h"
#include "src/online/NDKHelper.h"

namespace {

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }

// A missing member or one that is not a string gives an empty string. The length is passed along
// because a JSON string may contain a zero character, at which a plain C string would end.
std::string stringMember(const rapidjson::Value& object, const char* key) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

}  // namespace

KivAdsManager* KivAdsManager::getInstance() {
    static KivAdsManager* instance = new KivAdsManager();
    return instance;
}

KivAdsManager::KivAdsManager() { reload(); }

// With nothing stored, AdMob is the chosen network and ads are on. Clearing idsSent_ makes the
// next valid command send the reloaded ids first; a reward handler still waiting is dropped
// without a call.
void KivAdsManager::reload() {
    admobBannerId_ = store().getStringForKey("AdmobBannerId", "");
    admobIntersId_ = store().getStringForKey("AdmobIntersId", "");
    mopubBannerId_ = store().getStringForKey("MopubBannerId", "");
    mopubIntersId_ = store().getStringForKey("MopubIntersId", "");
    appnextMoreGameId_ = store().getStringForKey("AppnextMoreGameId", "");
    admobEnabled_ = store().getBoolForKey("isAdmobEnabled", true);
    removeAds_ = store().getBoolForKey("gfd89kkMH74ee7z", false);
    idsSent_ = false;
    rewardHandler_ = nullptr;
}

// Without an appData object the present ids stay. With one, all five are overwritten: a missing
// member leaves an empty id, which isValidId refuses, so commands for it stop.
void KivAdsManager::handleAppData(const rapidjson::Value& json) {
    if (!json.IsObject()) return;
    auto data = json.FindMember("appData");
    if (data == json.MemberEnd() || !data->value.IsObject()) {
        eng::logWarning("app data without an \"appData\" object: ad ids kept");
        return;
    }
    const rapidjson::Value& app = data->value;
    admobBannerId_ = stringMember(app, "appAdmobBannerId");
    admobIntersId_ = stringMember(app, "appAdmobIntersId");
    mopubBannerId_ = stringMember(app, "appMopubBannerId");
    mopubIntersId_ = stringMember(app, "appMopubIntersId");
    appnextMoreGameId_ = stringMember(app, "appAppnextMoreGameId");
    auto enabled = app.FindMember("appIsAdmobEnabled");
    // Only a JSON true selects AdMob. A missing member, the number 1 or the string "true" gives
    // false, and the general methods then use MoPub.
    admobEnabled_ = enabled != app.MemberEnd() && enabled->value.IsBool() && enabled->value.GetBool();
    store().setStringForKey("AdmobBannerId", admobBannerId_);
    store().setStringForKey("AdmobIntersId", admobIntersId_);
    store().setStringForKey("MopubBannerId", mopubBannerId_);
    store().setStringForKey("MopubIntersId", mopubIntersId_);
    store().setStringForKey("AppnextMoreGameId", appnextMoreGameId_);
    store().setBoolForKey("isAdmobEnabled", admobEnabled_);
    store().flush();
    // Sent even if ids went out before, so that the application replaces the old ones.
    setUpAdsNetworkId();
}

void KivAdsManager::setUpAdsNetworkId() {
    sendMessageWithParams("setUpAdsNetworkId", eng::Value(eng::ValueMap{
        {"AdmobBannerId", admobBannerId_}, {"AdmobIntersId", admobIntersId_}, {"MopubBannerId", mopubBannerId_},
        {"MopubIntersId", mopubIntersId_}, {"AppnextMoreGameId", appnextMoreGameId_},
        {"BannerPosition", Config::ADS_BANNER_POSITION}}));
    idsSent_ = true;
}

// An id of 4 characters is refused and one of 5 passes. The command itself carries no id, which is
// why the application must have received the ids beforehand.
bool KivAdsManager::sendIfValid(const std::string& id, const char* message) {
    if (!isValidId(id)) return false;
    if (!idsSent_) setUpAdsNetworkId();
    sendMessageWithParams(message, eng::Value());
    return true;
}

void KivAdsManager::loadAdmobBanner() { sendIfValid(admobBannerId_, "loadAdmobBanner"); }
void KivAdsManager::showAdmobBanner() {
    if (!sendIfValid(admobBannerId_, "showAdmobBanner")) eng::logWarning("Admob Banner Id is invalid, please correct your id");
}
void KivAdsManager::hideAdmobBanner() { sendIfValid(admobBannerId_, "hideAdmobBanner"); }
void KivAdsManager::loadAdmobInters() { sendIfValid(admobIntersId_, "loadAdmobInters"); }
void KivAdsManager::showAdmobInters() { sendIfValid(admobIntersId_, "showAdmobInters"); }
void KivAdsManager::loadMopubBanner() { sendIfValid(mopubBannerId_, "loadMopubBanner"); }
void KivAdsManager::showMopubBanner() { sendIfValid(mopubBannerId_, "showMopubBanner"); }
void KivAdsManager::hideMopubBanner() { sendIfValid(mopubBannerId_, "hideMopubBanner"); }
void KivAdsManager::loadMopubInters() { sendIfValid(mopubIntersId_, "loadMopubInters"); }
void KivAdsManager::showMopubInters() { sendIfValid(mopubIntersId_, "showMopubInters"); }

void KivAdsManager::showBanner() {
    if (removeAds_) return;
    if (admobEnabled_) showAdmobBanner(); else showMopubBanner();
}

// Does not look at removeAds_, unlike showBanner, so a banner already on screen when ads are
// switched off can still be hidden.
void KivAdsManager::hideBanner() {
    if (admobEnabled_) hideAdmobBanner(); else hideMopubBanner();
}

void KivAdsManager::loadInterstitial() {
    if (removeAds_) return;
    if (admobEnabled_) loadAdmobInters(); else loadMopubInters();
}

void KivAdsManager::showInterstitial() {
    if (removeAds_) return;
    if (admobEnabled_) showAdmobInters(); else showMopubInters();
}

void KivAdsManager::showChartBoostHome() {
    if (removeAds_) return;
    sendMessageWithParams("showChartBoostHome", eng::Value());
}

void KivAdsManager::hideAppnextMoreGame() {
    if (!isValidId(appnextMoreGameId_)) return;
    sendMessageWithParams("hideAppnextMoreGame", eng::Value());
}

// Without a running scene it returns and the handler is never called. One handler is held at a
// time, so a second call before the answer replaces the first. The selector is registered before
// the message goes out, so that an early answer finds its receiver.
void KivAdsManager::showVungleAds(const RewardHandler& handler) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    rewardHandler_ = handler;
    NDKHelper::addSelector("KivAdsManager", "showVungleAdsComplete", [this](eng::Node*, const eng::Value& value) {
        bool completed = false;
        int reward = 0;
        const bool isMap = value.getType() == eng::Value::Type::MAP;
        if (isMap) {
            const auto& map = value.asValueMap();
            auto c = map.find("isComplete");
            auto r = map.find("rewardValue");
            completed = c != map.end() && c->second.getType() == eng::Value::Type::BOOLEAN && c->second.asBool();
            reward = r != map.end() && r->second.isNumber() ? r->second.asInt() : 0;
            eng::log(completed ? "video complete" : "video not complete");
        }
        // The handler is moved out and the member and selector are cleared before the call, so a
        // handler that starts another video does not have its new registration wiped by this
        // cleanup.
        RewardHandler callback = std::move(rewardHandler_);
        rewardHandler_ = nullptr;
        NDKHelper::removeSelectorInGroup("KivAdsManager", "showVungleAdsComplete");
        // An answer that is not a map ends the wait without calling the handler; a map with no
        // numeric reward reports 0.
        if (isMap && callback) callback(completed, reward);
    }, scene);
    sendMessageWithParams("showVungleAds", eng::Value());
}

bool KivAdsManager::isVungleAdsPlayed() const { return ApplicationCalls::isVungleAdsPlayed(); }

// Flushed at once so that the choice outlasts a restart, when reload reads the same key.
void KivAdsManager::setRemoveAds(bool off) {
    removeAds_ = off;
    store().setBoolForKey("gfd89kkMH74ee7z", off);
    store().flush();
}
