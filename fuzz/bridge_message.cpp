// Fuzzes the bridge's entry point with any text: parse, convert and deliver to the replies the
// game registers (the social session's, the reward video's and a plain one), frame after frame.
// No input may crash, leak or deliver to a freed node; what is delivered converts back to JSON.
#include <jansson.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/DesktopApplication.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivFacebook.h"
#include "src/online/NDKHelper.h"

namespace {

void registerReplies() {
    eng::Director* director = eng::Director::getInstance();
    NDKHelper::reset();
    KivFacebook::getInstance()->loadProfile([] {}, [] {});
    KivFacebook::getInstance()->sendRequest({}, [](const eng::ValueMap&) {});
    KivFacebook::getInstance()->getAppRequest(director->getRunningScene(), [](const eng::ValueMap&) {});
    KivFacebook::getInstance()->share(director->getRunningScene(), "x.png", [] {});
    KivAdsManager::getInstance()->showVungleAds([](bool, int) {});
    NDKHelper::addSelector("Fuzz", "fuzzReply", [](eng::Node*, const eng::Value& value) {
        json_t* json = NDKHelper::getJsonFromValue(value);
        if (json) json_decref(json);
    }, director->getRunningScene());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::scratchFolder();
        eng::Director::getInstance()->runWithScene(eng::Scene::create());
        return true;
    }();
    (void)ready;
    registerReplies();
    DesktopApplication::getInstance().clear();
    const std::string text(fuzz::text(data, size));
    NDKHelper::handleIncomingText(text);
    // The same text as each registered reply's parameters, when it is JSON at all.
    for (const char* name : {"facebookLoginSuccess", "facebookGetAppRequestSuccess", "showVungleAdsComplete", "fuzzReply"}) {
        NDKHelper::handleIncomingText(std::string("{\"calling_method_name\":\"") + name + "\",\"calling_method_params\":" + text + "}");
    }
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
    NDKHelper::reset();
    return 0;
}
