#pragma once
// Fetches the cross-promotion app data once (at the title screen) and hands it to the ads
// manager and the promoted-apps list.
#include <string>

class KivGame {
public:
    static constexpr int kStatusUnusable = -1008;

    static KivGame* getInstance();

    void requestData();
    // Handles an app-data reply body with its transfer outcome (the request's callback).
    void handleReply(bool succeeded, long statusCode, const std::string& body, const std::string& error);
    int getStatusCode() const { return statusCode_; }
    std::string getAppDataUrl() const;

private:
    KivGame();
    int statusCode_ = 0;
};
