#pragma once
// The HTTP client: transfers run without threads and progress when the frame loop calls poll(),
// which also delivers every finished reply to its request's callback, on the frame thread.
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/HttpRequest.h"
#include "engine/platform/HttpResponse.h"

namespace eng {

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeoutSeconds = 30;
    static constexpr int kDefaultTotalTimeoutSeconds = 60;
    static constexpr std::size_t kDefaultMaxResponseBytes = 4u * 1024 * 1024;

    static HttpClient& getInstance();

    // Starts the transfer (the client holds the request until its reply is delivered). The
    // callback never runs inside send(): a request that cannot start fails at the next poll().
    void send(HttpRequest* request);
    // Advances the transfers without blocking and calls the callbacks of those that finished.
    void poll();
    // Blocks until a transfer has something to do or `milliseconds` pass (tools and tests).
    void waitForActivity(int milliseconds);
    // Drops every transfer without calling its callback (shut-down).
    void cancelAll();
    std::size_t pendingCount() const { return transfers_.size() + failedToStart_.size(); }

    // Seconds to establish the connection, and for the whole transfer; they apply to later sends.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { totalTimeout_ = seconds; }
    int getTimeoutForRead() const { return totalTimeout_; }
    // Reply bodies above this size abort the transfer, which fails with an error text.
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    struct Transfer;  // one running transfer; defined in the source

private:
    HttpClient();
    ~HttpClient();
    std::unique_ptr<Transfer> start(HttpRequest* request, std::string& error);
    void finish(Transfer& transfer, int curlResult);
    void deliver(std::vector<std::unique_ptr<Transfer>>& done);

    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::map<void*, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> failedToStart_;
    bool polling_ = false;
    int connectTimeout_ = kDefaultConnectTimeoutSeconds;
    int totalTimeout_ = kDefaultTotalTimeoutSeconds;
    std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
};

}  // namespace eng
