#pragma once
// One HTTP request: address, method, headers, body, a routing tag and the callback of its reply.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

// Reference-counted so the client can hold it while the transfer runs; made with create() or new.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };

    HttpRequest() = default;
    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    // Whole header lines ("Content-Type: application/json"); never logged, they may hold secrets.
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }
    // The body bytes (POST and PUT), copied.
    void setRequestData(const char* data, size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    size_t getRequestDataSize() const { return data_.size(); }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    // Called once, from HttpClient::poll() on the frame thread, with the reply.
    void setResponseCallback(HttpResponseCallback callback) { callback_ = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

    // The method's name as sent ("GET").
    static const char* typeName(Type type);

private:
    std::string url_;
    Type type_ = Type::UNKNOWN;
    std::vector<std::string> headers_;
    std::vector<char> data_;
    std::string tag_;
    HttpResponseCallback callback_;
};

}  // namespace eng
