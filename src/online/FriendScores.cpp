/*
 * Turns the body of a friends' scores reply into plain values that outlive the JSON document. The
 * whole body is refused when its outer shape is wrong, while a fault inside an entry only costs
 * that field. An empty vector therefore means a readable reply without usable entries, and nullopt
 * an unreadable one.
 */
#include "src/online/FriendScores.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "src/online/ReplyNumber.h"

namespace {

std::string textOf(const rapidjson::Value& object, const char* member) {
    auto it = object.FindMember(member);
    if (it == object.MemberEnd() || !it->value.IsString()) return {};
    // The explicit length keeps a name that holds an embedded zero character whole.
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// A score as the server writes it (a decimal text or an integer); anything else is 0.
int scoreOf(const rapidjson::Value& object) {
    auto it = object.FindMember("score");
    int score = 0;
    if (it != object.MemberEnd()) ReplyNumber::read(it->value, score);
    return score;
}

}  // namespace

namespace FriendScores {

std::optional<std::vector<FriendScore>> parse(std::string_view reply) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested reply cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(reply.data(), reply.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::logWarning("friends' scores: the reply is not a JSON object; the list stays empty");
        return std::nullopt;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray()) {
        eng::logWarning("friends' scores: the reply has no \"data\" array; the list stays empty");
        return std::nullopt;
    }
    std::vector<FriendScore> out;
    for (const rapidjson::Value& entry : data->value.GetArray()) {
        if (!entry.IsObject()) continue;
        // Example: {"fbid": 7, "score": "120"} gives id "", name "" and score 120, because a
        // numeric id is not a string.
        out.push_back({textOf(entry, "fbid"), textOf(entry, "name"), scoreOf(entry)});
    }
    return out;
}

}  // namespace FriendScores
