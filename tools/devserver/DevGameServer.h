#pragma once
// A development game server on loopback (the tests' and tools/dev-server's): every path of the
// game server's interface, with Basic authorization, accounts, scores and friends kept in memory,
// the social network's profile pictures (one colour per id), and failures on demand.
#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "DevListener.h"
#include "DevServerFailure.h"

class DevGameServer {
public:
    struct Score {
        int score = 0;
        int star = 0;
    };
    struct Account {
        std::string fbId;
        std::string userId;
        std::string password;
        std::string name;
        std::string accessToken;  // required at login when not empty
        std::vector<std::string> friends;
        int levelComplete = 0;
        int coins = 0;
        int items[20] = {};
        std::map<int, Score> scores;
    };
    struct Recorded {
        std::string method;
        std::string path;  // after the service folder
        std::string authorization;
        std::string contentType;
        std::string body;
    };

    // Listens on 127.0.0.1 at `port` (0: any free port). Check isListening() for a fixed port.
    explicit DevGameServer(int port = 0);
    ~DevGameServer();
    bool isListening() const { return port_ > 0; }
    int port() const { return port_; }

    // "http://127.0.0.1:<port>/gameservice4/" and the profile-picture base address.
    std::string baseUrl() const;
    std::string avatarUrl() const;

    // An account the server already knows (created at its first login otherwise).
    void addAccount(const Account& account);
    Account account(const std::string& fbId) const;
    bool hasAccount(const std::string& fbId) const;
    // Fails a path for both methods, or one method only when `path` starts with it ("GET account/info").
    void setFailure(const std::string& path, DevServerFailure failure);
    std::vector<Recorded> requests() const;
    int count(const std::string& method, const std::string& path) const;
    // The Basic value a client must send for an account.
    static std::string basicValue(const Account& account);

private:
    void route();
    // The account of a request's credentials, or null (the reply is then 401).
    Account* authorised(const httplib::Request& req);
    bool failing(const httplib::Request& req, const std::string& path, httplib::Response& res);
    void record(const httplib::Request& req, const std::string& path);

    DevListener listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Account> accounts_;  // by social id
    std::map<std::string, DevServerFailure> failures_;
    std::vector<Recorded> requests_;
    int nextUser_ = 1;
    std::map<std::string, std::string> avatars_;  // PNG bytes by id, made on first request
};
