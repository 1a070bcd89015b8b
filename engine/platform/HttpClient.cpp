/*
 * Runs HTTP requests on libcurl's multi interface, without threads of its own. send() builds a
 * Transfer and hands its easy handle to the multi handle; poll() then moves the transfers along,
 * collects the finished ones, fills in their responses and calls the callbacks. Requests that
 * could not start wait in a separate list and take the same path through finish() and deliver(),
 * so callers see one kind of failure. Nothing advances unless poll() is called regularly.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <string>

#include "engine/base/Log.h"

namespace eng {

// Owns what one request needs until its callback has run. libcurl holds raw pointers to this
// object and its errorBuffer, so it lives on the heap and only its unique_ptr moves. The limit is
// copied at the start, so setMaxResponseBytes() does not affect a running transfer.
struct HttpClient::Transfer {
    RefPtr<HttpRequest> request;
    RefPtr<HttpResponse> response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::size_t limit = 0;
    bool overLimit = false;
    std::string startError;  // set when the transfer never started
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    // The easy handle goes first because it still refers to the header list. It must already be
    // off the multi handle by now.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// libcurl calls this for each piece of the body. The check comes before the append: with 90 bytes
// held and a limit of 100, a piece of 10 is stored, while a piece of 11 sets overLimit and aborts.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    std::vector<char>& body = transfer->response->responseData();
    if (body.size() + n > transfer->limit) {
        transfer->overLimit = true;
        return 0;  // any short count aborts the transfer
    }
    body.insert(body.end(), data, data + n);
    return n;
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    static HttpClient instance;
    return instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles must leave the multi handle and be freed before the multi handle itself is
    // cleaned up.
    cancelAll();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Returns a Transfer even on failure, with error filled in, so that send() can queue it and the
// callback still receives a response.
std::unique_ptr<HttpClient::Transfer> HttpClient::start(HttpRequest* request, std::string& error) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->response = RefPtr<HttpResponse>(new HttpResponse(request));
    t->response->release();  // the RefPtr holds the only reference
    t->limit = maxResponseBytes_;

    const HttpRequest::Type type = request->getRequestType();
    if (type == HttpRequest::Type::UNKNOWN) {
        error = "request type not set";
        return t;
    }
    if (request->getUrl().empty()) {
        error = "no URL";
        return t;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
        error = "cannot create a transfer";
        return t;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request->getUrl().c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_) * 1000L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_) * 1000L);
    // Certificates are always checked; only the web's two schemes are spoken, also on redirects.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    // A declared length over the bound is refused before any byte arrives.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxResponseBytes_));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");

    for (const auto& line : request->getHeaders()) t->headers = curl_slist_append(t->headers, line.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

    const std::vector<char>& body = request->getRequestData();
    switch (type) {
        case HttpRequest::Type::GET: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::PUT:
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size must be set before COPYPOSTFIELDS: libcurl uses it to decide how many bytes
            // to copy, and without it the body would end at its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.empty() ? "" : body.data());
            // PUT reuses the POST upload set up above and changes only the method name.
            if (type == HttpRequest::Type::PUT) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
        case HttpRequest::Type::UNKNOWN: break;
    }

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) error = "cannot start the transfer";
    return t;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    std::string error;
    std::unique_ptr<Transfer> t = start(request, error);
    if (!error.empty()) {
        t->startError = error;
        failedToStart_.push_back(std::move(t));
        return;
    }
    // The key is read before the move, since the order in which emplace's arguments are evaluated
    // is not specified and t might already be empty.
    void* key = t->easy;
    transfers_.emplace(key, std::move(t));
}

void HttpClient::finish(Transfer& t, int curlResult) {
    HttpResponse& r = *t.response;
    // A transfer that never started may have no easy handle, so this must return before the curl
    // calls below.
    if (!t.startError.empty()) {
        r.setErrorBuffer(t.startError);
        return;
    }
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.setResponseCode(code);
    // Tested before the general error because an abort from onBody() reaches here as a plain write
    // error, which would hide the real reason.
    if (t.overLimit || curlResult == CURLE_FILESIZE_EXCEEDED) {
        r.responseData().clear();  // never hand out a cut body
        r.setErrorBuffer("reply body over the " + std::to_string(t.limit) + "-byte limit");
    } else if (curlResult != CURLE_OK) {
        r.setErrorBuffer(t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlResult)));
    } else if (code < 200 || code > 299) {
        r.setErrorBuffer("HTTP status " + std::to_string(code));
    } else {
        r.setSucceed(true);
    }
}

void HttpClient::deliver(std::vector<std::unique_ptr<Transfer>>& done) {
    for (auto& t : done) {
        if (!t->response->isSucceed())
            logWarning("HttpClient: %s '%s' failed: %s", HttpRequest::typeName(t->request->getRequestType()),
                       t->request->getTag().c_str(), t->response->getErrorBuffer());
        // Copied: the callback may replace the request's callback or send new requests.
        const HttpResponseCallback callback = t->request->getResponseCallback();
        if (callback) callback(this, t->response.get());
        // Frees the transfer, and with it the client's hold on the request, before the next
        // callback runs.
        t.reset();
    }
}

void HttpClient::poll() {
    // A callback that polls again would deliver replies out of order; ignore that call.
    if (polling_) return;
    polling_ = true;
    std::vector<std::unique_ptr<Transfer>> done;
    // Swapping empties the list first, so a request that fails to start inside a callback lands in
    // the fresh list and waits for the next poll().
    done.swap(failedToStart_);
    for (auto& t : done) finish(*t, CURLE_OK);

    CURLM* multi = static_cast<CURLM*>(multi_);
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = transfers_.find(msg->easy_handle);
            if (it == transfers_.end()) continue;
            // The result is copied out first because removing the handle invalidates msg.
            const int result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            finish(*it->second, result);
            done.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }
    // Callbacks run only after the loop, when the finished transfers are out of transfers_, so
    // they can call send() or cancelAll() without disturbing the iteration.
    deliver(done);
    polling_ = false;
}

void HttpClient::waitForActivity(int milliseconds) {
    // With nothing running there is no activity to wait for, so this returns at once, even if
    // failed starts await delivery.
    if (transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

void HttpClient::cancelAll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    for (auto& [easy, t] : transfers_) curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
    transfers_.clear();
    failedToStart_.clear();
}

}  // namespace eng
