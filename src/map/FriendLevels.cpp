/*
 * Turns the server's JSON reply into a plain list of friends and levels, checking the type of each
 * value before reading it. A reply of the wrong shape ends in a logged warning and an empty list,
 * while a bad entry is skipped and the rest are kept.
 */
#include "src/map/FriendLevels.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include <rapidjson/document.h>

#include "engine/base/Log.h"

namespace {

// A level as the server writes it: a decimal text, or a plain integer.
bool readLevel(const rapidjson::Value& v, int& out) {
    if (v.IsInt()) {
        out = v.GetInt();
        return true;
    }
    // Eleven characters are enough for the longest int, "-2147483648"; longer text is refused
    // before it is converted.
    if (!v.IsString() || v.GetStringLength() == 0 || v.GetStringLength() > 11) return false;
    const std::string text(v.GetString(), v.GetStringLength());
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(text.c_str(), &end, 10);
    // The test of *end refuses text such as "12a". The range test matters where long is wider than
    // int: "2147483648" fits in the length limit but not in an int.
    if (errno != 0 || *end != '\0' || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

std::vector<FriendLevel> FriendLevels::parse(std::string_view reply) {
    std::vector<FriendLevel> out;
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested reply cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(reply.data(), reply.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        eng::logWarning("friends' levels: the reply is not a JSON object; no friends shown");
        return out;
    }
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray()) {
        eng::logWarning("friends' levels: the reply has no \"data\" list; no friends shown");
        return out;
    }
    for (const rapidjson::Value& entry : data->value.GetArray()) {
        if (!entry.IsObject()) continue;
        auto id = entry.FindMember("friendid");
        auto level = entry.FindMember("levelcomplete");
        if (id == entry.MemberEnd() || !id->value.IsString() || level == entry.MemberEnd()) continue;
        FriendLevel f;
        f.id.assign(id->value.GetString(), id->value.GetStringLength());
        // Negative levels pass here, so callers must apply their own range, as the map does for
        // its page.
        if (f.id.empty() || !readLevel(level->value, f.levelComplete)) continue;
        out.push_back(std::move(f));
    }
    return out;
}
