/*
 * Serves app data and images over HTTP from in-memory maps that the owner fills through the
 * setters. Requests run on the listener's threads while the setters run on the caller's, so one
 * mutex guards the maps and the counter. Each handler first applies the failure set for its path,
 * then looks up its query parameter and answers 404 when the key is unknown.
 */
#include "DevPromoServer.h"

#include <chrono>

DevPromoServer::DevPromoServer(int port) {
    // Copies the setting out and releases the lock on return. The handlers lock the same
    // non-recursive mutex afterwards, and a Slow failure sleeps without holding up the setters.
    auto failure = [this](const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = failures_.find(path);
        return it == failures_.end() ? DevServerFailure::None : it->second;
    };
    listener_.server.Get("/appData", [this, failure](const httplib::Request& req, httplib::Response& res) {
        if (applyDevServerFailure(failure("appData"), res)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = appData_.find(req.get_param_value("appId"));
        if (it == appData_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "application/json");
    });
    listener_.server.Get("/image", [this, failure](const httplib::Request& req, httplib::Response& res) {
        {
            // Counted before the failure and the lookup, so failed requests and unknown keys count
            // too.
            std::lock_guard<std::mutex> lock(mutex_);
            ++imageRequests_;
        }
        if (applyDevServerFailure(failure("image"), res)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = images_.find(req.get_param_value("blob-key"));
        if (it == images_.end()) {
            res.status = 404;
            return;
        }
        res.set_content(it->second, "image/png");
    });
    // Started last, because serving begins inside start() and both routes must be registered by
    // then.
    port_ = listener_.start(port);
}

DevPromoServer::~DevPromoServer() {
    // The listener is the first member and so is destroyed last; without this stop, a handler
    // could still run after the mutex and the maps are gone.
    listener_.stop();
}

std::string DevPromoServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void DevPromoServer::setAppData(const std::string& appId, const std::string& body) {
    std::lock_guard<std::mutex> lock(mutex_);
    appData_[appId] = body;
}

void DevPromoServer::addImage(const std::string& key, const std::string& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    images_[key] = bytes;
}

void DevPromoServer::setFailure(const std::string& path, DevServerFailure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[path] = failure;
}

int DevPromoServer::imageRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return imageRequests_;
}
