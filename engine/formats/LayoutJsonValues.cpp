/*
 * Checks the shape of RapidJSON values and converts them to plain engine values. The bool readers
 * write their output only once the whole value has passed, so a caller can preset a default and
 * keep it when a read fails.
 */
#include "engine/formats/LayoutJsonValues.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace eng {

const rapidjson::Value* jsonMember(const rapidjson::Value& v, const char* key) {
    if (!v.IsObject()) return nullptr;
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() ? &it->value : nullptr;
}

float jsonFloat(const rapidjson::Value& v) {
    const double d = v.GetDouble();
    if (!std::isfinite(d)) return 0.f;
    // Narrowing a double beyond float range is undefined, so 1e300 is first brought down to the
    // largest float.
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(d, -kMax, kMax));
}

bool readJsonPair(const rapidjson::Value& v, float& a, float& b) {
    if (!v.IsArray() || v.Size() != 2 || !v[0].IsNumber() || !v[1].IsNumber()) return false;
    a = jsonFloat(v[0]);
    b = jsonFloat(v[1]);
    return true;
}

bool readJsonImage(const rapidjson::Value& v, LayoutImage& out) {
    if (!v.IsObject()) return false;
    const auto frame = v.FindMember("frame");
    // "frame" wins when both keys hold strings; a "frame" of another type falls through to "file".
    if (frame != v.MemberEnd() && frame->value.IsString()) {
        out = {frame->value.GetString(), true};
        return true;
    }
    const auto file = v.FindMember("file");
    if (file != v.MemberEnd() && file->value.IsString()) {
        out = {file->value.GetString(), false};
        return true;
    }
    return false;
}

bool parseLayoutColor(const std::string& text, Color3B& out) {
    const char* s = text.c_str();
    if (*s == '#') ++s;
    // Exactly six characters keep every index below in bounds, so the short form "#FFF" is
    // refused.
    if (std::strlen(s) != 6) return false;
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        int v = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = s[2 * i + j];
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
            if (d < 0) return false;
            // High digit first: "1F" gives 1, then 1 * 16 + 15 = 31.
            v = v * 16 + d;
        }
        bytes[i] = static_cast<uint8_t>(v);
    }
    out = Color3B(bytes[0], bytes[1], bytes[2]);
    return true;
}

}  // namespace eng
