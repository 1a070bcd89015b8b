#pragma once
// A development server's listening half: binds 127.0.0.1 only, serves on a thread of its own,
// one request per connection (a kept-alive client connection would hold stop() for seconds).
#include <httplib.h>

#include <chrono>
#include <thread>

class DevListener {
public:
    // Binds `port` (0: any free port) and starts serving; the port, or -1 when it is taken.
    int start(int port) {
        server.set_keep_alive_max_count(1);
        const int bound = port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
        if (bound <= 0) return -1;
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return bound;
    }
    // Stops serving and waits for the thread; the owner calls it before its own state goes.
    void stop() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    ~DevListener() { stop(); }

    httplib::Server server;

private:
    std::thread thread_;
};
