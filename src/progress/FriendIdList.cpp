/*
 * Writes a set of ids as a JSON array and reads one back. An id mapped to false counts as absent,
 * so "10" true and "9" false give ["10"]. Unreadable text yields no value, while "[]" yields an
 * empty list, so callers can tell the two apart.
 */
#include "src/progress/FriendIdList.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::string FriendIdList::toJson(const std::map<std::string, bool>& ids) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const auto& [id, inSet] : ids)
        if (inSet) writer.String(id.data(), static_cast<rapidjson::SizeType>(id.size()));
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

std::optional<std::vector<std::string>> FriendIdList::fromJson(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    std::vector<std::string> ids;
    // The unsigned test is reached only by integers above the signed 64-bit maximum; fractions
    // match no branch.
    for (const auto& element : doc.GetArray()) {
        if (element.IsString())
            ids.emplace_back(element.GetString(), element.GetStringLength());
        else if (element.IsInt64())
            ids.push_back(std::to_string(element.GetInt64()));
        else if (element.IsUint64())
            ids.push_back(std::to_string(element.GetUint64()));
    }
    return ids;
}
