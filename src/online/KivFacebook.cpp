/*
 * Turns each session request into a message to the application and each answer into one call of a
 * stored handler. A request keeps its handler in a member, registers a bridge entry under the
 * reply's name on a node, and only then sends its message. When the answer arrives, the entry is
 * removed and the handler is moved out of its member before it is called, so a handler may start
 * the next request of the same kind. There is one slot per kind: a second request before the first
 * answer replaces the first one's handler.
 */
#include "src/online/KivFacebook.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "src/online/ApplicationCalls.h"
#include "src/online/NDKHelper.h"

namespace {

// Shared by the registrations and removals here; an entry added under another group would not be
// found when its reply is removed.
constexpr const char* kGroup = "KivFacebook";

eng::Node* runningScene() { return eng::Director::getInstance()->getRunningScene(); }

// A member of a map value, or the empty value.
const eng::Value& memberOf(const eng::Value& value, const char* key) {
    // The result is a reference, either into `value` or to the shared empty value, so it must not
    // outlive `value`. A value that is no map gives the empty value too, which lets lookups be
    // chained without type checks.
    if (value.getType() != eng::Value::Type::MAP) return eng::Value::Null;
    const auto& map = value.asValueMap();
    auto it = map.find(key);
    return it == map.end() ? eng::Value::Null : it->second;
}

// Numbers and booleans fall to the default and count as filled, even 0 and false; a caller that
// needs a map has to test the type as well.
bool isEmptyValue(const eng::Value& value) {
    switch (value.getType()) {
    case eng::Value::Type::NONE: return true;
    case eng::Value::Type::MAP: return value.asValueMap().empty();
    case eng::Value::Type::VECTOR: return value.asValueVector().empty();
    case eng::Value::Type::STRING: return value.asString().empty();
    default: return false;
    }
}

}  // namespace

// Created on first use and never deleted, so the `this` captured by the bridge entries stays valid
// until the process ends.
KivFacebook* KivFacebook::getInstance() {
    static KivFacebook* instance = new KivFacebook();
    return instance;
}

void KivFacebook::login(const Callback& onSuccess, const Callback& onFailure) {
    eng::Node* scene = runningScene();
    // With no running scene there is no node to bind the reply to: nothing is sent, neither
    // callback is called and handlers stored earlier stay in place.
    if (!scene) return;
    if (!onSuccess) eng::logError("KivFacebook::login - successFunc is null");
    if (!onFailure) eng::logError("KivFacebook::login - failFunc is null");
    loginSuccess_ = onSuccess;
    loginFailure_ = onFailure;
    NDKHelper::addSelector(kGroup, "facebookLoginSuccess", [this](eng::Node*, const eng::Value& v) { onLoginReply(v); }, scene);
    sendMessageWithParams("facebookLogin", eng::Value());
}

// Shares the reply name and both handler slots with login, so whichever of the two is called last
// owns the answer. Only the message sent differs.
void KivFacebook::loadProfile(const Callback& onSuccess, const Callback& onFailure) {
    eng::Node* scene = runningScene();
    if (!scene) return;
    if (!onSuccess) eng::logError("KivFacebook::loadProfile - successFunc is null");
    if (!onFailure) eng::logError("KivFacebook::loadProfile - failFunc is null");
    loginSuccess_ = onSuccess;
    loginFailure_ = onFailure;
    NDKHelper::addSelector(kGroup, "facebookLoginSuccess", [this](eng::Node*, const eng::Value& v) { onLoginReply(v); }, scene);
    sendMessageWithParams("facebookLoadProfile", eng::Value());
}

void KivFacebook::logout() { sendMessageWithParams("facebookLogout", eng::Value()); }

bool KivFacebook::isLoggedIn() const { return ApplicationCalls::isFacebookLoggedIn(); }

void KivFacebook::onLoginReply(const eng::Value& value) {
    const eng::Value& profile = memberOf(value, "userProfile");
    // The profile must be a map with at least one member. Otherwise the stored user, token and
    // friends keep their former values, and the success handler below still runs.
    if (!isEmptyValue(profile) && profile.getType() == eng::Value::Type::MAP) {
        userId_ = memberOf(profile, "userId").asString();
        userName_ = memberOf(profile, "fullName").asString();
        accessToken_ = memberOf(profile, "accessToken").asString();
        // Only the id list starts afresh. The names stay and are added to, so getFriendNameById
        // still answers for a friend of an earlier reply who is missing from this one.
        friendIds_.clear();
        const eng::Value& list = memberOf(value, "friendList");
        if (list.getType() == eng::Value::Type::VECTOR) {
            for (const eng::Value& element : list.asValueVector()) {
                const std::string id = memberOf(element, "id").asString();
                // An entry without an id is skipped, as it could be neither listed nor looked up
                // by name.
                if (id.empty()) continue;
                friendIds_.push_back(id);
                friendNames_[id] = memberOf(element, "name").asString();
            }
        }
    } else {
        eng::log(" KivFacebook::loginSuccess - valueMap[userProfile].isNull()");
    }
    NDKHelper::removeSelectorInGroup(kGroup, "facebookLoginSuccess");  // before: the handler may log in again
    if (loginSuccess_) {
        // Moving out and clearing come before the call: a handler that logs in again fills
        // loginSuccess_ anew, and clearing afterwards would wipe that new handler. The explicit
        // nullptr is needed because a moved-from std::function has no specified content.
        Callback callback = std::move(loginSuccess_);
        loginSuccess_ = nullptr;
        callback();
    } else {
        eng::logAt(eng::LogLevel::Debug, " KivFacebook::loginSuccess - m_LoginSuccessSelector = null");
    }
}

void KivFacebook::onRequestReply(const std::string& reply, MapCallback& handler, const eng::Value& value, bool forgetAlways) {
    // The entry goes before the handler runs: a handler that sends the next request of this kind
    // registers its own entry, which must stay for that request's answer.
    NDKHelper::removeSelectorInGroup(kGroup, reply);
    // `handler` refers to the member slot itself, so clearing it here empties the slot. A reply
    // that is no map never reaches the handler; `forgetAlways` then decides whether the slot is
    // emptied or keeps its handler until the next request overwrites it.
    if (value.getType() == eng::Value::Type::MAP && handler) {
        MapCallback callback = std::move(handler);
        handler = nullptr;
        callback(value.asValueMap());
    } else if (forgetAlways) {
        handler = nullptr;
    }
}

void KivFacebook::sendRequest(const eng::ValueMap& params, const MapCallback& handler) {
    eng::Node* scene = runningScene();
    if (!scene) return;
    sendRequestHandler_ = handler;
    NDKHelper::addSelector(kGroup, "facebookSendRequestSuccess", [this](eng::Node*, const eng::Value& v) {
        onRequestReply("facebookSendRequestSuccess", sendRequestHandler_, v, false);
    }, scene);
    sendMessageWithParams("facebookSendRequest", eng::Value(params));
}

void KivFacebook::getAppRequest(eng::Node* layer, const MapCallback& handler) {
    if (!layer) return;
    getRequestsHandler_ = handler;
    NDKHelper::addSelector(kGroup, "facebookGetAppRequestSuccess", [this](eng::Node*, const eng::Value& v) {
        // Passes true, unlike the send and delete requests: an answer that is no map also drops
        // the handler.
        onRequestReply("facebookGetAppRequestSuccess", getRequestsHandler_, v, true);
    }, layer);
    sendMessageWithParams("facebookGetAppRequest", eng::Value());
}

void KivFacebook::deleteRequest(const std::string& requestId, const std::string& data, const MapCallback& handler) {
    eng::Node* scene = runningScene();
    if (!scene) return;
    deleteRequestHandler_ = handler;
    NDKHelper::addSelector(kGroup, "facebookDeleteRequestSuccess", [this](eng::Node*, const eng::Value& v) {
        onRequestReply("facebookDeleteRequestSuccess", deleteRequestHandler_, v, false);
    }, scene);
    sendMessageWithParams("facebookDeleteRequest", eng::Value(eng::ValueMap{{"id", requestId}, {"data", data}}));
}

// The reply is bound to the caller's node instead of the running scene, and a null node sends
// nothing. The content of the reply is not looked at; its arrival alone counts as shared.
void KivFacebook::share(eng::Node* node, const std::string& imageUrl, const Callback& onShared) {
    if (!node) return;
    shareSuccess_ = onShared;
    NDKHelper::addSelector(kGroup, "facebookShareSuccess", [this](eng::Node*, const eng::Value&) { onShareReply(); }, node);
    sendMessageWithParams("facebookShare", eng::Value(eng::ValueMap{{"imageUrl", imageUrl}}));
}

void KivFacebook::onShareReply() {
    NDKHelper::removeSelectorInGroup(kGroup, "facebookShareSuccess");  // before: the handler may share again
    if (shareSuccess_) {
        Callback callback = std::move(shareSuccess_);
        shareSuccess_ = nullptr;
        eng::logAt(eng::LogLevel::Debug, "KivFacebook::shareSuccess - sucesss");
        callback();
    } else {
        eng::log("KivFacebook::shareSuccess - m_ShareSuccessSelector = null");
    }
}

std::string KivFacebook::getFriendNameById(const std::string& id) const {
    auto it = friendNames_.find(id);
    return it == friendNames_.end() ? "" : it->second;
}

// Assigns a fresh object over the existing one, so pointers from getInstance and the `this` held
// by bridge entries stay valid. The entries themselves are not removed.
void KivFacebook::resetForTests() {
    *this = KivFacebook();
}
