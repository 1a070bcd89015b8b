/*
 * Asks the promotion server for the app data and passes a usable reply on as parsed JSON.
 * requestData checks the app id, then sends a GET whose callback ends in handleReply; that records
 * the status, tells it to KivAppsLinked, and parses the body. Only a body that is a JSON object
 * reaches KivAdsManager and then KivAppsLinked. The status told to KivAppsLinked is that of the
 * transfer, while getStatusCode turns to kStatusUnusable when the reply cannot be used.
 */
#include "src/online/KivGame.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Config.h"
#include "engine/base/Log.h"
#include "engine/platform/HttpClient.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivAppsLinked.h"
#include "src/online/Kivlog.h"
#include "src/online/OnlineConfig.h"

namespace {
constexpr const char* kTag = "kiv_moregame_data";
// Iterative: a deeply nested reply cannot exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseStopWhenDoneFlag;
}  // namespace

KivGame* KivGame::getInstance() {
    static KivGame* instance = new KivGame();
    return instance;
}

// The log switch is set when the singleton is first asked for, not at program start.
KivGame::KivGame() { Kivlog::setEnabled(Config::KIV_ANDROID_DEBUG); }

std::string KivGame::getAppDataUrl() const {
    // No separator is added between the parts, so the configured server address has to end with
    // its own slash. The id goes in unescaped, which is why requestData checks its form first.
    return OnlineConfig::get().promoServerUrl + "appData?appId=" + OnlineConfig::get().promoAppId;
}

void KivGame::requestData() {
    if (!OnlineConfig::isPromoAppId(OnlineConfig::get().promoAppId)) {
        // The server refuses any other form; asking would only put the id in a URL unchecked.
        eng::logWarning("cross-promotion app id is not 20 lowercase letters and digits: app data not asked for");
        KivAppsLinked::getInstance()->setAppDataStatus(KivAppsLinked::kStatusFailed);  // nobody waits for it
        statusCode_ = kStatusUnusable;
        return;
    }
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setUrl(getAppDataUrl());
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(kTag);
    request->setResponseCallback([this](eng::HttpClient*, eng::HttpResponse* response) {
        if (!response) {
            statusCode_ = kStatusUnusable;
            return;
        }
        handleReply(response->isSucceed(), response->getResponseCode(), response->getResponseDataString(),
                    response->getErrorBuffer());
    });
    eng::HttpClient::getInstance().send(request);
    // Gives up the reference held since `new`; the request must not be touched after this.
    request->release();
}

void KivGame::handleReply(bool succeeded, long statusCode, const std::string& body, const std::string& error) {
    // No status line at all (refused, timed out) counts as the failed status the pictures wait on.
    statusCode_ = statusCode == 0 ? KivAppsLinked::kStatusFailed : static_cast<int>(statusCode);
    if (!succeeded) {
        eng::log("response failed");
        eng::log("error buffer: %s", error.c_str());
    }
    // Must come before the checks below overwrite statusCode_. On a timeout, status 0 becomes -1
    // and is told here, and then statusCode_ turns to -1008.
    KivAppsLinked::getInstance()->setAppDataStatus(statusCode_);
    // The empty test guards body[0]. The first character has to be the brace itself, so a reply
    // with leading blanks is refused as well.
    if (!succeeded || body.empty() || body[0] != '{') {
        statusCode_ = kStatusUnusable;
        return;
    }
    rapidjson::Document document;
    // Parsing stops at the end of the first object, so trailing text is ignored: {"a":1}xyz is
    // accepted. The length is passed along, so the parser does not run past the body.
    document.Parse<kParseFlags>(body.data(), body.size());
    if (document.HasParseError() || !document.IsObject()) {
        eng::logWarning("app data is not a JSON object (%s): ignored", rapidjson::GetParseError_En(document.GetParseError()));
        statusCode_ = kStatusUnusable;
        return;
    }
    // The document is destroyed when this function returns, so a receiver has to copy whatever it
    // wants to keep.
    KivAdsManager::getInstance()->handleAppData(document);
    KivAppsLinked::getInstance()->handleAppData(document);
}
