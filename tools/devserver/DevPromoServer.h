#pragma once
// A development cross-promotion server on loopback (the tests' and tools/dev-server's): the app
// data by app id and the pictures by image key, with failures on demand.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

#include "DevListener.h"
#include "DevServerFailure.h"

class DevPromoServer {
public:
    // Listens on 127.0.0.1 at `port` (0: any free port).
    explicit DevPromoServer(int port = 0);
    ~DevPromoServer();
    bool isListening() const { return port_ > 0; }

    std::string baseUrl() const;  // "http://127.0.0.1:<port>/"
    void setAppData(const std::string& appId, const std::string& body);
    void addImage(const std::string& key, const std::string& bytes);
    void setFailure(const std::string& path, DevServerFailure failure);  // "appData" or "image"
    int imageRequests() const;

private:
    DevListener listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> appData_;
    std::map<std::string, std::string> images_;
    std::map<std::string, DevServerFailure> failures_;
    int imageRequests_ = 0;
};
