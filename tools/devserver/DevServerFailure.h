#pragma once
// How a development server can be told to misbehave on a path, the same for both servers.
#include <httplib.h>

#include <chrono>
#include <thread>

enum class DevServerFailure {
    None,
    Status500,     // a JSON error body with status 500
    HtmlBody,      // status 200 with an HTML page (a proxy's or maintenance page)
    CloseEarly,    // declares a body, then closes the connection before sending it
    Slow,          // answers normally, 300 ms late
    NotJson,       // status 200 with a body that is not JSON
    EmptyBody,     // status 200 with an empty body
    NoData,        // status 200 with a JSON object without "data"
    WrongTypes,    // status 200 with "data" whose members are of other types than the path's
};

// Applies a failure to the response; true when the handler should not answer normally.
// `wrongTypes` is the body of WrongTypes, which only the path's server knows.
inline bool applyDevServerFailure(DevServerFailure failure, httplib::Response& res,
                                  const char* wrongTypes = "{\"data\":[[]]}") {
    switch (failure) {
    case DevServerFailure::None: return false;
    case DevServerFailure::Status500:
        res.status = 500;
        res.set_content("{\"error\":\"internal\"}", "application/json");
        return true;
    case DevServerFailure::HtmlBody:
        res.status = 200;
        res.set_content("<html><body>down for maintenance</body></html>", "text/html");
        return true;
    case DevServerFailure::CloseEarly:
        res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    case DevServerFailure::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return false;
    case DevServerFailure::NotJson:
        res.set_content("ok", "text/plain");
        return true;
    case DevServerFailure::EmptyBody:
        res.set_content("", "application/json");
        return true;
    case DevServerFailure::NoData:
        res.set_content("{\"status\":\"ok\"}", "application/json");
        return true;
    case DevServerFailure::WrongTypes:
        res.set_content(wrongTypes, "application/json");
        return true;
    }
    return false;
}
