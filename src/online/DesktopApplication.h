#pragma once
// The application half as a desktop development build has it, in-process: it receives the
// bridge's messages and answers some of them through the same entry point as the device's
// application. Without the development mode there is no social network, no video and no store;
// with it (HM_DEV_MODE=1 or setDevelopmentMode) a fake profile with friends, instant purchases
// and completed videos, so every screen can be exercised on the desktop.
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "src/online/AppTransport.h"
#include "src/online/DesktopAds.h"

class DesktopApplication : public AppTransport {
public:
    static constexpr size_t kKeptMessages = 512;
    // The fake session's player and its access token (checked by the development game server).
    static constexpr const char* kDevUserId = "100000000000001";
    static constexpr const char* kDevUserName = "Dev Player";
    static constexpr const char* kDevAccessToken = "dev-access-token";

    static DesktopApplication& getInstance();

    bool sendMessage(const std::string& text) override;
    std::optional<bool> callStaticBool(const std::string& className, const std::string& method,
                                       const std::optional<std::string>& argument) override;

    // Hands the queued replies to the bridge's entry point (once per frame, from the frame hook).
    void deliverReplies();
    size_t pendingReplies() const { return replies_.size(); }

    void setDevelopmentMode(bool on);
    bool isDevelopmentMode() const { return devMode_; }
    // Packages the fake device has installed (cross-promotion tests and the dev mode).
    void setInstalledPackages(std::set<std::string> packages) { installed_ = std::move(packages); }
    // The fake profile's friends (id to name), in id order.
    const std::map<std::string, std::string>& devFriends() const { return friends_; }
    // What the fake session answers for the app requests: the reply's "data" ("giftLive" and
    // "askLive" vectors). Until set: one gift and one ask from the first friend.
    void setAppRequests(eng::ValueMap data) { appRequests_ = std::move(data); }
    // The development ad networks (banner, interstitials, reward videos).
    DesktopAds& ads() { return ads_; }

    // The latest messages received (texts), oldest first; and their names.
    const std::deque<std::string>& receivedMessages() const { return received_; }
    std::vector<std::string> receivedNames() const;
    // Parameters of the latest message of that name (empty when none).
    eng::Value lastParams(const std::string& name) const;
    // Forgets the received messages, queued replies, set app requests and the fake session
    // (tests); the ads keep their state (ads().clear() forgets it).
    void clear();

private:
    DesktopApplication();
    void answer(const std::string& name, const eng::Value& params);
    void reply(const std::string& name, const eng::Value& params);
    eng::Value profileReply() const;
    eng::ValueMap defaultAppRequests() const;

    bool devMode_ = false;
    bool loggedIn_ = false;
    std::set<std::string> installed_;
    std::map<std::string, std::string> friends_;
    std::optional<eng::ValueMap> appRequests_;
    DesktopAds ads_;
    std::deque<std::string> received_;
    std::deque<std::string> replies_;
};
