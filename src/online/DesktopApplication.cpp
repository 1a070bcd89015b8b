/*
 * Plays the device's application inside the process: sendMessage() keeps the text, parses it and
 * passes it to answer(), which changes the session state or queues a reply. Replies are not
 * delivered at once; deliverReplies() hands them to NDKHelper later, so a sender's call returns
 * before its answer arrives. The development mode decides whether social messages are answered at
 * all and whether a purchase goes through. The kept texts are parsed again when receivedNames() or
 * lastParams() asks about them.
 */
#include "src/online/DesktopApplication.h"

#include <jansson.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "src/online/NDKHelper.h"

namespace {

// Name and parameters of a message text; false when it is not a message.
bool parseMessage(const std::string& text, std::string& name, eng::Value& params) {
    json_error_t error;
    json_t* root = json_loadb(text.data(), text.size(), 0, &error);
    if (!root) return false;
    // The lookup yields null when the root is not an object or lacks the key, and the string test
    // is false for null, so both cases end as "not a message".
    json_t* nameJson = json_object_get(root, "calling_method_name");
    const bool ok = json_is_string(nameJson);
    if (ok) {
        name = json_string_value(nameJson);
        params = NDKHelper::getValueFromJson(json_object_get(root, "calling_method_params"));
    }
    // nameJson is borrowed from root and goes with it, so the name has to be copied out before
    // this release.
    json_decref(root);
    return ok;
}

std::string member(const eng::Value& params, const char* key) {
    // Parameters that are no map and a missing key both give an empty text, so callers can put the
    // result into a reply unchecked.
    if (params.getType() != eng::Value::Type::MAP) return "";
    const auto& map = params.asValueMap();
    auto it = map.find(key);
    return it == map.end() ? "" : it->second.asString();
}

}  // namespace

DesktopApplication& DesktopApplication::getInstance() {
    // Created on first use and never deleted, so it can still be reached while other static
    // objects are being destroyed.
    static DesktopApplication* instance = new DesktopApplication();
    return *instance;
}

DesktopApplication::DesktopApplication() {
    const char* mode = std::getenv("HM_DEV_MODE");
    // The null test must precede strcmp. Unset, "0" and "" leave the mode off; any other text
    // turns it on, "false" included.
    devMode_ = mode && std::strcmp(mode, "0") != 0 && *mode;
    friends_ = {{"100000000000002", "Ada Tester"}, {"100000000000003", "Bo Tester"}, {"100000000000004", "Cy Tester"}};
}

void DesktopApplication::setDevelopmentMode(bool on) {
    devMode_ = on;
    // Leaving the mode ends the fake session, so switching it on again starts logged out.
    if (!on) loggedIn_ = false;
}

bool DesktopApplication::sendMessage(const std::string& text) {
    received_.push_back(text);
    // Message 513 pushes out the oldest. This happens before parsing, so unreadable texts take up
    // room in the history too.
    if (received_.size() > kKeptMessages) received_.pop_front();
    std::string name;
    eng::Value params;
    if (!parseMessage(text, name, params)) {
        eng::logWarning("desktop application: unreadable message dropped");
        // True says that the text was taken, not that it was understood.
        return true;
    }
    answer(name, params);
    return true;
}

std::optional<bool> DesktopApplication::callStaticBool(const std::string& className, const std::string& method,
                                                       const std::optional<std::string>& argument) {
    if (className == "com/torvena/lib/KivFacebook" && method == "isLoggedIn") return devMode_ && loggedIn_;
    if (className == "com/torvena/lib/KivAdsManager" && method == "isVungleAdsPlayed") return ads_.isVideoAvailable(devMode_);
    if (className == "com/torvena/lib/KivUtils" && method == "isNetworkAvailable") return true;
    if (className == "com/torvena/lib/KivUtils" && method == "isAppInstalled" && argument)
        return installed_.count(*argument) > 0;
    // No value means that the call is not known here, which differs from a known call answering
    // false. "isAppInstalled" without an argument ends here as well.
    return std::nullopt;
}

eng::Value DesktopApplication::profileReply() const {
    eng::ValueMap profile{{"userId", kDevUserId}, {"fullName", kDevUserName}, {"accessToken", kDevAccessToken}};
    eng::ValueVector friends;
    for (const auto& [id, name] : friends_) friends.push_back(eng::Value(eng::ValueMap{{"id", id}, {"name", name}}));
    return eng::Value(eng::ValueMap{{"userProfile", eng::Value(std::move(profile))}, {"friendList", eng::Value(std::move(friends))}});
}

void DesktopApplication::answer(const std::string& name, const eng::Value& params) {
    if (name == "myLog") {
        eng::logAt(eng::LogLevel::Debug, "[" + member(params, "logType") + "] " + member(params, "logMessage"));
        return;
    }
    if (name == "facebookLogout") {
        loggedIn_ = false;
        return;
    }
    eng::Value video;
    // `video` is filled for "showVungleAds" alone, hence the name test before replying; the other
    // ad messages are consumed without an answer.
    if (ads_.handle(name, devMode_, &video)) {
        if (name == "showVungleAds") reply("showVungleAdsComplete", video);
        return;
    }
    if (name == "payForProductIAP") {
        // Purchases come before the development mode gate below because they are answered in both
        // modes: 0 with the product's sku, or 1 with the refusal text.
        if (devMode_) {
            reply("onPayResultIAP", eng::Value(eng::ValueMap{{"payResult", 0}, {"message", member(params, "sku")}}));
        } else {
            reply("onPayResultIAP", eng::Value(eng::ValueMap{{"payResult", 1}, {"message", "store unavailable"}}));
        }
        return;
    }
    if (!devMode_) return;  // no social network outside the development mode
    if (name == "facebookLogin" || name == "facebookLoadProfile") {
        // Asking for the profile logs in just as a login does, and isLoggedIn answers true before
        // the reply is delivered.
        loggedIn_ = true;
        reply("facebookLoginSuccess", profileReply());
    } else if (name == "facebookGetAppRequest") {
        eng::ValueMap data = appRequests_ ? *appRequests_ : defaultAppRequests();
        reply("facebookGetAppRequestSuccess", eng::Value(eng::ValueMap{{"data", eng::Value(std::move(data))}}));
    } else if (name == "facebookSendRequest") {
        // The player picks the recipients when the game names none ("1" or ""): all friends.
        eng::ValueVector recipients;
        const eng::Value to = params.getType() == eng::Value::Type::MAP && params.asValueMap().count("to")
                                  ? params.asValueMap().at("to") : eng::Value();
        // A vector is taken as it is, even an empty one; only the last branch expands to all
        // friends.
        if (to.getType() == eng::Value::Type::VECTOR) {
            recipients = to.asValueVector();
        } else if (to.getType() == eng::Value::Type::STRING && !to.asString().empty() && to.asString() != "1") {
            recipients.push_back(to);  // one friend named by id
        } else {
            for (const auto& entry : friends_) recipients.push_back(eng::Value(entry.first));
        }
        reply("facebookSendRequestSuccess", eng::Value(eng::ValueMap{{"data", member(params, "data")}, {"listRequest", eng::Value(recipients)}}));
    } else if (name == "facebookDeleteRequest") {
        reply("facebookDeleteRequestSuccess", eng::Value(eng::ValueMap{{"id", member(params, "id")}}));
    } else if (name == "facebookShare") {
        reply("facebookShareSuccess", eng::Value());
    }
}

eng::ValueMap DesktopApplication::defaultAppRequests() const {
    // Needs at least one friend. The constructor supplies three and nothing in the class removes
    // them; the map's order makes "100000000000002" the sender.
    const auto& first = *friends_.begin();
    eng::ValueMap from{{"id", first.first}, {"name", first.second}};
    eng::ValueMap gift{{"id", "dev-request-1"}, {"data", "giftLive"}, {"message", "Gift you more HP"}, {"from", eng::Value(from)}};
    eng::ValueMap ask{{"id", "dev-request-2"}, {"data", "askLive"}, {"message", "Help me get more live!"}, {"from", eng::Value(from)}};
    return {{"giftLive", eng::Value(eng::ValueVector{eng::Value(gift)})}, {"askLive", eng::Value(eng::ValueVector{eng::Value(ask)})}};
}

void DesktopApplication::reply(const std::string& name, const eng::Value& params) {
    // The text is built now, so the reply shows the state at the time of the message, not at
    // delivery.
    replies_.push_back(NDKHelper::buildMessageText(name, params));
}

void DesktopApplication::deliverReplies() {
    // Replies queued while delivering wait for the next frame, as the device's would.
    std::deque<std::string> batch;
    // Handlers may send messages and so append to replies_ while this loop runs; appending to a
    // deque invalidates its iterators, so the loop walks the swapped-out batch.
    batch.swap(replies_);
    for (const std::string& text : batch) NDKHelper::handleIncomingText(text);
}

std::vector<std::string> DesktopApplication::receivedNames() const {
    std::vector<std::string> names;
    for (const std::string& text : received_) {
        std::string name;
        eng::Value params;
        // Unreadable texts are skipped, so the result can be shorter than the kept history.
        if (parseMessage(text, name, params)) names.push_back(name);
    }
    return names;
}

eng::Value DesktopApplication::lastParams(const std::string& name) const {
    // Searching from the back makes the latest message win when a name was received more than
    // once.
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        std::string found;
        eng::Value params;
        if (parseMessage(*it, found, params) && found == name) return params;
    }
    return eng::Value();
}

// The development mode, the installed packages and the friends survive this.
void DesktopApplication::clear() {
    appRequests_.reset();
    received_.clear();
    replies_.clear();
    loggedIn_ = false;
}
