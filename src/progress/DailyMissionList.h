#pragma once
// Today's daily missions as a list of kinds: the draw, and the stored JSON array form.
#include <optional>
#include <random>
#include <string>
#include <vector>

class DailyMissionList {
public:
    static constexpr int kKinds = 19;     // mission kinds 0 to 18
    static constexpr int kPerDay = 7;     // missions drawn each day
    static constexpr int kMaxStored = 7;  // a stored list is never read past this

    // Seven distinct kinds, each uniformly drawn from those left, in draw order.
    static std::vector<int> draw(std::mt19937& random);
    // "[" + kinds joined by "," + "]", no spaces.
    static std::string toJson(const std::vector<int>& kinds);
    // The integers of a stored JSON array, in order (other elements skipped, at most kMaxStored);
    // nothing when the text is not a JSON array.
    static std::optional<std::vector<int>> fromJson(const std::string& text);
};
