#pragma once
// The stored form of a set of social ids: a compact JSON array of strings, ids in ascending byte
// order (["10","9"]), written with a JSON writer so any id round-trips.
#include <map>
#include <optional>
#include <string>
#include <vector>

class FriendIdList {
public:
    // The ids whose flag is true, in the map's (byte) order; an empty set gives "[]".
    static std::string toJson(const std::map<std::string, bool>& ids);
    // The ids of a JSON array: strings as they are, integers as decimal text, other elements
    // skipped; nothing when the text is not a JSON array.
    static std::optional<std::vector<std::string>> fromJson(const std::string& text);
};
