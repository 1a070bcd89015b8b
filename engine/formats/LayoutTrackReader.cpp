#include "engine/formats/LayoutTrackReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/formats/LayoutJsonValues.h"

namespace eng {

namespace {

// Enum-to-name tables, in the enums' order.
const char* const kPropertyNames[] = {"position", "scale", "rotation", "skew", "opacity", "color", "visible", "frame"};
const char* const kEaseNames[] = {"linear",    "constant", "quadIn",  "quadOut",  "quadInOut",
                                  "cubicIn",   "cubicOut", "cubicInOut", "sineIn", "sineOut",
                                  "sineInOut", "backIn",   "backOut", "backInOut"};

bool readValue(const rapidjson::Value& v, LayoutTrackProperty property, LayoutKeyframe& out) {
    switch (property) {
        case LayoutTrackProperty::Position:
        case LayoutTrackProperty::Skew: return readJsonPair(v, out.vec.x, out.vec.y);
        case LayoutTrackProperty::Scale:
            if (v.IsNumber()) {
                out.vec.x = out.vec.y = jsonFloat(v);
                return true;
            }
            return readJsonPair(v, out.vec.x, out.vec.y);
        case LayoutTrackProperty::Rotation:
        case LayoutTrackProperty::Opacity:
            if (!v.IsNumber()) return false;
            out.number = jsonFloat(v);
            if (property == LayoutTrackProperty::Opacity) out.number = std::clamp(out.number, 0.f, 255.f);
            return true;
        case LayoutTrackProperty::Color: return v.IsString() && parseLayoutColor(v.GetString(), out.color);
        case LayoutTrackProperty::Visible:
            if (!v.IsBool()) return false;
            out.visible = v.GetBool();
            return true;
        case LayoutTrackProperty::Frame: {
            LayoutImage image;
            if (!readJsonImage(v, image)) return false;
            out.frameName = image.name;
            out.fromSpriteFrameCache = image.fromSpriteFrameCache;
            return true;
        }
    }
    return false;
}

template <size_t N>
int indexOf(const rapidjson::Value& v, const char* const (&names)[N]) {
    if (!v.IsString()) return -1;
    for (size_t i = 0; i < N; ++i)
        if (std::strcmp(names[i], v.GetString()) == 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

void readLayoutTracks(const rapidjson::Value& tracks, const std::string& source, const std::string& owner,
                      std::vector<LayoutTrackData>& out) {
    if (!tracks.IsArray()) {
        logWarning("%s: %s: \"tracks\" is not a list of tracks, ignored", source.c_str(), owner.c_str());
        return;
    }
    for (const auto& t : tracks.GetArray()) {
        const auto property = t.IsObject() ? t.FindMember("property") : t.MemberEnd();
        const auto keys = t.IsObject() ? t.FindMember("keyframes") : t.MemberEnd();
        const int propertyIndex = property != t.MemberEnd() ? indexOf(property->value, kPropertyNames) : -1;
        if (propertyIndex < 0 || keys == t.MemberEnd() || !keys->value.IsArray()) {
            logWarning("%s: %s: a track without a known property or keyframes, ignored", source.c_str(),
                       owner.c_str());
            continue;
        }
        LayoutTrackData track;
        track.property = static_cast<LayoutTrackProperty>(propertyIndex);
        for (const auto& k : keys->value.GetArray()) {
            LayoutKeyframe key;
            const auto frame = k.IsObject() ? k.FindMember("frame") : k.MemberEnd();
            const auto value = k.IsObject() ? k.FindMember("value") : k.MemberEnd();
            if (frame == k.MemberEnd() || !frame->value.IsInt() || frame->value.GetInt() < 0 ||
                value == k.MemberEnd() || !readValue(value->value, track.property, key)) {
                logWarning("%s: %s: a bad %s keyframe, ignored", source.c_str(), owner.c_str(),
                           kPropertyNames[propertyIndex]);
                continue;
            }
            key.frame = frame->value.GetInt();
            const auto ease = k.FindMember("ease");
            if (ease != k.MemberEnd()) {
                const int easeIndex = indexOf(ease->value, kEaseNames);
                if (easeIndex >= 0) key.ease = static_cast<LayoutEase>(easeIndex);
                else logWarning("%s: %s: unknown ease, linear used", source.c_str(), owner.c_str());
            }
            track.keyframes.push_back(std::move(key));
        }
        std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                         [](const LayoutKeyframe& a, const LayoutKeyframe& b) { return a.frame < b.frame; });
        // Of two keyframes at one frame the later in the file (after the stable sort, the second) wins.
        for (size_t i = 0; i + 1 < track.keyframes.size();) {
            if (track.keyframes[i].frame == track.keyframes[i + 1].frame)
                track.keyframes.erase(track.keyframes.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        if (!track.keyframes.empty()) out.push_back(std::move(track));
    }
}

}  // namespace eng
