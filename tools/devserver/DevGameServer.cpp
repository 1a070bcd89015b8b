/*
 * Answers the game's login, account, score and avatar requests over HTTP from accounts kept in
 * memory. A handler records the request, lets a configured failure take over, and only then
 * touches the account data. Login hands out the user id and password that the signed-in paths
 * expect back as Basic credentials. One mutex guards the accounts, failures, recorded requests and
 * pictures, because handlers run on the server's threads. It is not recursive, so record() and
 * failing() must run before a handler locks it.
 */
#include "DevGameServer.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>

#include "DevPictures.h"
#include "engine/formats/Base64.h"

namespace {

constexpr const char* kService = "/gameservice4/";

// A body that is no object, a missing member and a value that is no string all read as empty, so
// handlers need no separate check after a failed parse.
std::string member(const rapidjson::Document& doc, const char* key) {
    if (!doc.IsObject()) return "";
    auto it = doc.FindMember(key);
    return it != doc.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// Reads numbers sent as decimal strings. std::stoi throws on empty, non-numeric or out-of-range
// text, which becomes 0; a bare JSON number also gives 0, since member() accepts strings only.
int number(const rapidjson::Document& doc, const char* key) {
    try {
        return std::stoi(member(doc, key));
    } catch (...) {
        return 0;
    }
}

// Keys have two digits: 3 gives item03, 12 gives item12.
std::string itemKey(int item) {
    char key[16];
    std::snprintf(key, sizeof key, item < 10 ? "item0%d" : "item%d", item);
    return key;
}

// A reply {"data":[...]} of objects with string members, written by RapidJSON (names escaped).
class DataList {
public:
    DataList() : writer_(buffer_) {
        writer_.StartObject();
        writer_.Key("data");
        writer_.StartArray();
    }
    void add(std::initializer_list<std::pair<const char*, std::string>> members) {
        writer_.StartObject();
        for (const auto& [key, value] : members) {
            writer_.Key(key);
            writer_.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        }
        writer_.EndObject();
    }
    // Closes what the constructor opened, so call it once, after the last add(). Without any add()
    // the data array is empty.
    std::string text() {
        writer_.EndArray();
        writer_.EndObject();
        return buffer_.GetString();
    }

private:
    // The writer keeps a pointer to this buffer, so the buffer is declared, and therefore built,
    // first.
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

}  // namespace

// Handlers are registered before the listener starts, so no request meets a half-filled table. The
// URLs use the port start() returns, not the one asked for.
DevGameServer::DevGameServer(int port) {
    route();
    port_ = listener_.start(port);
}

DevGameServer::~DevGameServer() {
    // Stops the listener while the members its handlers reach through this still exist.
    listener_.stop();
}

std::string DevGameServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + kService; }
std::string DevGameServer::avatarUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/avatar/"; }

std::string DevGameServer::basicValue(const Account& account) { return eng::encodeBase64(account.userId + ":" + account.password); }

// Fills in an empty user id or password, then replaces any account with the same fbId whole,
// scores and friends included.
void DevGameServer::addAccount(const Account& account) {
    std::lock_guard<std::mutex> lock(mutex_);
    Account copy = account;
    if (copy.userId.empty()) copy.userId = std::string("u") + std::to_string(nextUser_++);
    if (copy.password.empty()) copy.password = "pw-" + copy.fbId + "-s3cr3t";
    accounts_[copy.fbId] = copy;
}

// Returns a copy, usable without the lock; an unknown fbId gives a default Account.
DevGameServer::Account DevGameServer::account(const std::string& fbId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = accounts_.find(fbId);
    return it == accounts_.end() ? Account{} : it->second;
}

bool DevGameServer::hasAccount(const std::string& fbId) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return accounts_.count(fbId) > 0;
}

// The key is a bare path for every method, or method and path, as in "POST account/info".
// failing() looks for the latter first, so it wins even when set to None.
void DevGameServer::setFailure(const std::string& path, DevServerFailure failure) {
    std::lock_guard<std::mutex> lock(mutex_);
    failures_[path] = failure;
}

std::vector<DevGameServer::Recorded> DevGameServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Works on the copy from requests(), which takes the lock itself; locking here as well would
// deadlock.
int DevGameServer::count(const std::string& method, const std::string& path) const {
    int n = 0;
    for (const Recorded& r : requests()) n += (r.method == method && r.path == path) ? 1 : 0;
    return n;
}

// Called ahead of the failure and credential checks, so refused requests are counted too.
void DevGameServer::record(const httplib::Request& req, const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back({req.method, path, req.get_header_value("Authorization"), req.get_header_value("Content-Type"), req.body});
}

// A true result means the handler must return at once and leave the response as it stands.
bool DevGameServer::failing(const httplib::Request& req, const std::string& path, httplib::Response& res) {
    DevServerFailure failure = DevServerFailure::None;
    {
        // The lock covers only the lookup, so applying the failure does not hold up other
        // requests.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = failures_.find(req.method + " " + path);
        if (it == failures_.end()) it = failures_.find(path);
        if (it != failures_.end()) failure = it->second;
    }
    // The members the path's reply holds, each of another type than the interface says.
    static const std::map<std::string, const char*> wrongTypes = {
        {"account/fblogin", R"({"data":{"userId":5,"password":[]}})"},
        {"account/info", R"({"data":{"levelcomplete":[5],"coins":{"n":1200},"item01":true}})"},
        {"score/alllevel", R"({"data":[{"level":{"n":1},"score":[900],"star":true}]})"},
        {"account/friendlv", R"({"data":{"friendid":1}})"},
        {"score/friends", R"({"data":{"fbid":1}})"},
    };
    auto body = wrongTypes.find(path);
    return body == wrongTypes.end() ? applyDevServerFailure(failure, res)
                                    : applyDevServerFailure(failure, res, body->second);
}

// The caller must hold mutex_ for as long as it uses the result, which points into accounts_. A
// missing or unmatched header gives null.
DevGameServer::Account* DevGameServer::authorised(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    for (auto& [id, account] : accounts_) {
        if (header == "Basic " + basicValue(account)) return &account;
    }
    return nullptr;
}

void DevGameServer::route() {
    const std::string s = kService;
    auto json = [](httplib::Response& res, const std::string& body) { res.set_content(body, "application/json"); };
    auto unauthorised = [](httplib::Response& res) {
        res.status = 401;
        res.set_content("{\"error\":\"unauthorised\"}", "application/json");
    };

    listener_.server.Post(s + "account/fblogin", [=, this](const httplib::Request& req, httplib::Response& res) {
        record(req, "account/fblogin");
        if (failing(req, "account/fblogin", res)) return;
        rapidjson::Document doc;
        doc.Parse(req.body.c_str());
        const std::string fbId = member(doc, "fbId");
        if (fbId.empty()) return unauthorised(res);
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = accounts_.find(fbId);
        // The token is compared only for an account that has one set; accounts created below have
        // none, so their later logins pass with any token.
        if (it != accounts_.end() && !it->second.accessToken.empty() && it->second.accessToken != member(doc, "accesstoken"))
            return unauthorised(res);
        // An unknown fbId gets an account on the spot. addAccount() cannot be used here because it
        // would lock mutex_ again.
        if (it == accounts_.end()) {
            Account account;
            account.fbId = fbId;
            account.userId = std::string("u") + std::to_string(nextUser_++);
            account.password = "pw-" + fbId + "-s3cr3t";
            it = accounts_.emplace(fbId, account).first;
        }
        // Each login overwrites the name and friends: "a,b" leaves two friends, an absent list
        // none.
        it->second.name = member(doc, "name");
        it->second.friends.clear();
        std::stringstream list(member(doc, "fbIdList"));
        for (std::string id; std::getline(list, id, ',');) it->second.friends.push_back(id);
        json(res, "{\"data\":{\"userId\":\"" + it->second.userId + "\",\"password\":\"" + it->second.password + "\"}}");
    });

    // The paths after the login: recorded, failed on demand, then answered under the lock for the
    // account of the request's Basic credentials (401 without one).
    using Answer = std::function<std::string(const httplib::Request&, Account&)>;
    // The path and answer are captured by value because the handler outlives route(). The answer
    // runs with mutex_ held: it may use accounts_ directly but must not call locking methods such
    // as account().
    auto signedIn = [this, json, unauthorised](const std::string& path, Answer answer) {
        return [this, path, answer, json, unauthorised](const httplib::Request& req, httplib::Response& res) {
            record(req, path);
            if (failing(req, path, res)) return;
            std::lock_guard<std::mutex> lock(mutex_);
            Account* account = authorised(req);
            if (!account) return unauthorised(res);
            json(res, answer(req, *account));
        };
    };

    listener_.server.Get(s + "account/info", signedIn("account/info", [](const httplib::Request&, Account& account) {
        // Mixed forms on purpose: the level as a number, the coins and items as decimal strings.
        std::string body = "{\"data\":{\"levelcomplete\":" + std::to_string(account.levelComplete) + ",\"coins\":\"" +
                           std::to_string(account.coins) + "\"";
        // Items count from 1 in the keys and from 0 in the array: item01 is items[0], item20 is
        // items[19].
        for (int item = 1; item <= 20; ++item) body += ",\"" + itemKey(item) + "\":\"" + std::to_string(account.items[item - 1]) + "\"";
        return body + "}}";
    }));

    listener_.server.Post(s + "account/info", signedIn("account/info", [](const httplib::Request& req, Account& account) {
        rapidjson::Document doc;
        doc.Parse(req.body.c_str());
        // The upload replaces the whole state; a member absent from the body is stored as 0.
        account.coins = number(doc, "coins");
        account.levelComplete = number(doc, "levelcomplete");
        for (int item = 1; item <= 20; ++item) account.items[item - 1] = number(doc, itemKey(item).c_str());
        return std::string("{\"data\":\"ok\"}");
    }));

    listener_.server.Get(s + "score/alllevel", signedIn("score/alllevel", [](const httplib::Request&, Account& account) {
        DataList list;
        for (const auto& [level, score] : account.scores) {
            list.add({{"level", std::to_string(level)}, {"score", std::to_string(score.score)}, {"star", std::to_string(score.star)}});
        }
        return list.text();
    }));

    listener_.server.Post(s + "score", signedIn("score", [](const httplib::Request& req, Account& account) {
        rapidjson::Document doc;
        doc.Parse(req.body.c_str());
        // The latest post for a level replaces the earlier one, even when its score is lower.
        account.scores[number(doc, "level")] = Score{number(doc, "score"), number(doc, "star")};
        return std::string("{\"data\":\"ok\"}");
    }));

    listener_.server.Get(s + "account/friendlv", signedIn("account/friendlv", [this](const httplib::Request&, Account& account) {
        DataList list;
        for (const std::string& id : account.friends) {
            auto it = accounts_.find(id);
            // Friend ids come unchecked from the login list, so those without an account are
            // skipped.
            if (it == accounts_.end()) continue;
            list.add({{"friendid", id}, {"levelcomplete", std::to_string(it->second.levelComplete)}});
        }
        return list.text();
    }));

    listener_.server.Post(s + "score/friends", signedIn("score/friends", [this](const httplib::Request& req, Account& account) {
        rapidjson::Document doc;
        doc.Parse(req.body.c_str());
        const int level = number(doc, "level");
        DataList list;
        for (const std::string& id : account.friends) {
            auto it = accounts_.find(id);
            // Besides leaving out friends with no score for the level, this check keeps the
            // scores[level] below from inserting an empty one.
            if (it == accounts_.end() || !it->second.scores.count(level)) continue;
            list.add({{"fbid", id}, {"name", it->second.name}, {"score", std::to_string(it->second.scores[level].score)}});
        }
        return list.text();
    }));

    // Needs no credentials. Requests are recorded under the id, while a failure is set for all
    // pictures at once under "avatar".
    listener_.server.Get(R"(/avatar/([^/]+)/picture)", [this](const httplib::Request& req, httplib::Response& res) {
        record(req, "avatar/" + req.matches[1].str());
        if (failing(req, "avatar", res)) return;
        std::lock_guard<std::mutex> lock(mutex_);
        // The picture is made on the first request for an id and kept for later ones.
        std::string& png = avatars_[req.matches[1].str()];
        if (png.empty()) png = DevPictures::avatar(req.matches[1].str());
        res.set_content(png, "image/png");
    });
}
