#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/HttpClient.h"
#include "support/LogCapture.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {

// A loopback server standing in for the game server and its failures.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET " + req.get_header_value("X-Probe") + "|" + req.body, "text/plain");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("POST " + req.get_header_value("Content-Type") + "|" + req.get_header_value("X-Probe") +
                                "|" + req.body,
                            "text/plain");
        });
        server_.Put("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("PUT " + req.body, "text/plain");
        });
        server_.Delete("/echo", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("DELETE", "text/plain");
        });
        server_.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("{\"error\":\"database down\"}", "application/json");
        });
        server_.Get("/html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>maintenance</body></html>", "text/html");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(HttpClient::kDefaultMaxResponseBytes + 1, 'a'), "text/plain");
        });
        server_.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
            // No declared length: the bound has to be enforced while the bytes arrive.
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'b');
                if (offset > HttpClient::kDefaultMaxResponseBytes * 2) {
                    sink.done();
                    return true;
                }
                return sink.write(block.data(), block.size());
            });
        });
        server_.Get("/exact", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1000, 'e'), "text/plain");
        });
        // One request per connection, so stopping the server never waits out a kept-alive one.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        releaseSlow();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void releaseSlow() {
        std::lock_guard<std::mutex> lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// What one callback saw, copied out of the response.
struct Reply {
    bool delivered = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
    unsigned requestReferences = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client.setTimeoutForConnect(HttpClient::kDefaultConnectTimeoutSeconds);
        client.setTimeoutForRead(HttpClient::kDefaultTotalTimeoutSeconds);
        client.setMaxResponseBytes(HttpClient::kDefaultMaxResponseBytes);
    }
    void TearDown() override {
        client.cancelAll();
        eng::AutoreleasePool::getInstance().clear();
    }

    // Sends like the game does (new, send, release) and records the reply into `reply`.
    void send(HttpRequest::Type type, const std::string& path, Reply& reply,
              const std::vector<std::string>& headers = {}, const std::string& body = "", const std::string& tag = "t") {
        auto* request = new HttpRequest();
        request->setUrl(path.empty() || path.rfind("http", 0) == 0 || path.rfind("file", 0) == 0 ? path : server.url(path));
        request->setRequestType(type);
        request->setHeaders(headers);
        request->setRequestData(body.data(), body.size());
        request->setTag(tag);
        request->setResponseCallback([&reply](HttpClient*, HttpResponse* r) {
            reply.delivered = true;
            reply.succeed = r->isSucceed();
            reply.code = r->getResponseCode();
            reply.body = r->getResponseDataString();
            reply.error = r->getErrorBuffer();
            reply.tag = r->getHttpRequest()->getTag();
            reply.thread = std::this_thread::get_id();
            reply.requestReferences = r->getHttpRequest()->getReferenceCount();
        });
        client.send(request);
        request->release();
    }

    // Drives the client as the frame loop would, until every reply is in (bounded, for safety).
    void pollUntilDone(std::initializer_list<const Reply*> replies) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto allIn = [&] {
            for (const Reply* r : replies)
                if (!r->delivered) return false;
            return true;
        };
        while (!allIn() && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            if (!allIn()) client.waitForActivity(20);
        }
        ASSERT_TRUE(allIn()) << "replies did not arrive";
    }

    LoopbackServer server;
    HttpClient& client = HttpClient::getInstance();
};

TEST_F(HttpClientTest, GetAndPostCarryHeadersAndBodyAndCallBackInsidePollOnThisThread) {
    Reply get, post;
    send(HttpRequest::Type::GET, "/echo", get, {"X-Probe: one"}, "", "loadUserInfo");
    send(HttpRequest::Type::POST, "/echo", post, {"Content-Type: application/json; charset:utf-8", "X-Probe: two"},
         "{\"fbId\":\"10\"}", "saveFbUser");
    EXPECT_FALSE(get.delivered);  // nothing is delivered before the frame loop polls
    EXPECT_EQ(client.pendingCount(), 2u);
    pollUntilDone({&get, &post});

    EXPECT_TRUE(get.succeed);
    EXPECT_EQ(get.code, 200);
    EXPECT_EQ(get.body, "GET one|");
    EXPECT_EQ(get.tag, "loadUserInfo");
    EXPECT_EQ(get.error, "");
    EXPECT_TRUE(post.succeed);
    EXPECT_EQ(post.body, "POST application/json; charset:utf-8|two|{\"fbId\":\"10\"}");
    EXPECT_EQ(post.tag, "saveFbUser");
    EXPECT_EQ(get.thread, std::this_thread::get_id());
    EXPECT_EQ(post.thread, std::this_thread::get_id());
    // While its callback runs, the request is held by the client and by its response.
    EXPECT_EQ(get.requestReferences, 2u);
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, PutAndDeleteUseTheirMethods) {
    Reply put, del;
    send(HttpRequest::Type::PUT, "/echo", put, {}, "body");
    send(HttpRequest::Type::DELETE, "/echo", del);
    pollUntilDone({&put, &del});
    EXPECT_EQ(put.body, "PUT body");
    EXPECT_EQ(del.body, "DELETE");
}

TEST_F(HttpClientTest, StatusAndBodyDecideSuccess) {
    struct Case {
        const char* path;
        bool succeed;
        long code;
        const char* bodyStart;
    };
    const Case cases[] = {
        {"/exact", true, 200, "eee"},
        {"/status500", false, 500, "{\"error\""},  // code and body kept for the caller's log
        {"/html", true, 200, "<html>"},            // a 200 HTML page is the caller's to refuse
        {"/no-such-path", false, 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Reply r;
        send(HttpRequest::Type::GET, c.path, r);
        pollUntilDone({&r});
        EXPECT_EQ(r.succeed, c.succeed);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.body.rfind(c.bodyStart, 0), 0u) << r.body;
        EXPECT_EQ(r.error.empty(), c.succeed) << r.error;
    }
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithCodeZeroAndAnErrorText) {
    // A port that was free a moment ago and has no listener now.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);

    Reply r;
    send(HttpRequest::Type::GET, "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/", r);
    pollUntilDone({&r});
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, ReplySlowerThanTheTimeOutFails) {
    client.setTimeoutForRead(1);
    Reply slow;
    send(HttpRequest::Type::GET, "/slow", slow);
    pollUntilDone({&slow});
    server.releaseSlow();
    EXPECT_FALSE(slow.succeed);
    EXPECT_EQ(slow.code, 0);
    EXPECT_NE(slow.error.find("imed out"), std::string::npos) << slow.error;
}

TEST_F(HttpClientTest, BodyOverTheBoundIsRefusedWithDeclaredOrUndeclaredLength) {
    for (const char* path : {"/big", "/bigchunked"}) {
        SCOPED_TRACE(path);
        Reply r;
        send(HttpRequest::Type::GET, path, r);
        pollUntilDone({&r});
        EXPECT_FALSE(r.succeed);
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find("limit"), std::string::npos) << r.error;
    }
    client.setMaxResponseBytes(1000);  // exactly the bound still arrives
    Reply exact;
    send(HttpRequest::Type::GET, "/exact", exact);
    pollUntilDone({&exact});
    EXPECT_TRUE(exact.succeed);
    EXPECT_EQ(exact.body.size(), 1000u);
}

TEST_F(HttpClientTest, RequestThatCannotStartFailsAtTheNextPollNotInsideSend) {
    Reply noType, noUrl, badScheme;
    send(HttpRequest::Type::UNKNOWN, "/echo", noType);
    send(HttpRequest::Type::GET, "", noUrl);
    send(HttpRequest::Type::GET, "file:///etc/passwd", badScheme);
    EXPECT_FALSE(noType.delivered);
    pollUntilDone({&noType, &noUrl, &badScheme});
    EXPECT_FALSE(noType.succeed);
    EXPECT_FALSE(noUrl.succeed);
    EXPECT_FALSE(badScheme.succeed);
    EXPECT_TRUE(badScheme.body.empty());
}

TEST_F(HttpClientTest, FailureLogNeverShowsHeaderValues) {
    hmtest::LogCapture log;
    Reply r;
    send(HttpRequest::Type::GET, "/status500", r, {"Authorization: Basic MTIzOnNlY3JldHBhc3N3b3Jk"});
    pollUntilDone({&r});
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(log.contains("MTIzOnNlY3JldHBhc3N3b3Jk")) << log.joined();
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    Reply second;
    auto* first = new HttpRequest();
    first->setUrl(server.url("/echo"));
    first->setRequestType(HttpRequest::Type::GET);
    first->setResponseCallback([&](HttpClient*, HttpResponse*) {
        send(HttpRequest::Type::POST, "/echo", second, {}, "chained");
    });
    client.send(first);
    first->release();
    pollUntilDone({&second});
    EXPECT_TRUE(second.succeed);
    EXPECT_EQ(second.body, "POST application/x-www-form-urlencoded||chained");
}

}  // namespace
