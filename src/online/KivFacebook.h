#pragma once
// The game's view of the social-network session kept by the application: log in and out, the
// player's profile and friends, app requests (lives and invitations) and sharing. Every answer
// is a bridge reply of the group "KivFacebook".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace eng {
class Node;
}

class KivFacebook {
public:
    using Callback = std::function<void()>;
    using MapCallback = std::function<void(const eng::ValueMap&)>;

    static KivFacebook* getInstance();

    void login(const Callback& onSuccess, const Callback& onFailure);
    void login(eng::Node* node, const Callback& onSuccess, const Callback& onFailure) { login(onSuccess, onFailure); }
    void loadProfile(const Callback& onSuccess, const Callback& onFailure);
    void logout();
    // Asks the application each time (false when it cannot answer).
    bool isLoggedIn() const;

    void sendRequest(const eng::ValueMap& params, const MapCallback& handler);
    void sendRequest(const eng::ValueMap& params, eng::Node* node, const MapCallback& handler) { sendRequest(params, handler); }
    // The reply is bound to `layer`: it arrives only while that node is in the running scene.
    void getAppRequest(eng::Node* layer, const MapCallback& handler);
    void deleteRequest(const std::string& requestId, const std::string& data, const MapCallback& handler);
    void share(eng::Node* node, const std::string& imageUrl, const Callback& onShared);

    const std::string& getUserId() const { return userId_; }
    const std::string& getUserName() const { return userName_; }
    // The session's access token of the last profile reply ("" when the application gave none).
    const std::string& getAccessToken() const { return accessToken_; }
    const std::vector<std::string>& getFriendIds() const { return friendIds_; }
    // The name of a friend seen in a profile reply; "" for an unknown id.
    std::string getFriendNameById(const std::string& id) const;

    // Forgets the session and handlers (tests).
    void resetForTests();

private:
    KivFacebook() = default;
    void onLoginReply(const eng::Value& value);
    void onRequestReply(const std::string& reply, MapCallback& handler, const eng::Value& value, bool forgetAlways);
    void onShareReply();

    std::string userId_;
    std::string userName_;
    std::string accessToken_;
    std::vector<std::string> friendIds_;
    std::map<std::string, std::string> friendNames_;
    Callback loginSuccess_;
    Callback loginFailure_;
    Callback shareSuccess_;
    MapCallback sendRequestHandler_;
    MapCallback getRequestsHandler_;
    MapCallback deleteRequestHandler_;
};
