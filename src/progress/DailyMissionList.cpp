/*
 * Picks a day's missions from a shrinking pool of kinds and converts such lists to JSON text and
 * back. The caller owns the generator, and each draw advances it. Reading checks the type and
 * number of entries, not their range or whether they repeat.
 */
#include "src/progress/DailyMissionList.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

std::vector<int> DailyMissionList::draw(std::mt19937& random) {
    std::vector<int> pool;
    for (int kind = 0; kind < kKinds; ++kind) pool.push_back(kind);
    std::vector<int> drawn;
    for (int i = 0; i < kPerDay; ++i) {
        // Both bounds are inclusive: the first pick is from 0 to 18, the seventh from 0 to 12, so
        // the pool is never empty here.
        std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
        const size_t at = pick(random);
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

std::string DailyMissionList::toJson(const std::vector<int>& kinds) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartArray();
    for (const int kind : kinds) writer.Int(kind);
    writer.EndArray();
    return {buffer.GetString(), buffer.GetSize()};
}

std::optional<std::vector<int>> DailyMissionList::fromJson(const std::string& text) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested hostile text must not exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    std::vector<int> kinds;
    for (const auto& element : doc.GetArray()) {
        // Skipped elements do not count towards the limit.
        if (kinds.size() >= kMaxStored) break;
        if (element.IsInt()) kinds.push_back(element.GetInt());
    }
    return kinds;
}
