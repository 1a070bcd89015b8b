/*
 * Turns a JSON list of animation tracks into typed keyframe lists. The property name of a track is
 * looked up first, because it decides how the values of its keyframes are parsed. Faults stay
 * local: a bad keyframe or track is logged and left out while its neighbours are still read. What
 * remains is sorted by frame, thinned to one keyframe per frame and appended to the caller's
 * vector, whose earlier content is kept.
 */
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
// The position found here is cast straight to LayoutEase, so a new or moved enumerator needs the
// same change in this table.
const char* const kEaseNames[] = {"linear",    "constant", "quadIn",  "quadOut",  "quadInOut",
                                  "cubicIn",   "cubicOut", "cubicInOut", "sineIn", "sineOut",
                                  "sineInOut", "backIn",   "backOut", "backInOut"};

// Fills just the members of out that belong to the property. On false the caller drops the whole
// key, so anything written by then does not matter.
bool readValue(const rapidjson::Value& v, LayoutTrackProperty property, LayoutKeyframe& out) {
    switch (property) {
        case LayoutTrackProperty::Position:
        case LayoutTrackProperty::Skew: return readJsonPair(v, out.vec.x, out.vec.y);
        case LayoutTrackProperty::Scale:
            // A single number scales both axes: 2 gives (2, 2).
            if (v.IsNumber()) {
                out.vec.x = out.vec.y = jsonFloat(v);
                return true;
            }
            return readJsonPair(v, out.vec.x, out.vec.y);
        case LayoutTrackProperty::Rotation:
        case LayoutTrackProperty::Opacity:
            if (!v.IsNumber()) return false;
            out.number = jsonFloat(v);
            // Opacity is held to 0..255, so 300 becomes 255. Rotation shares this branch but keeps
            // its value, so negative angles and several turns survive.
            if (property == LayoutTrackProperty::Opacity) out.number = std::clamp(out.number, 0.f, 255.f);
            return true;
        case LayoutTrackProperty::Color: return v.IsString() && parseLayoutColor(v.GetString(), out.color);
        case LayoutTrackProperty::Visible:
            if (!v.IsBool()) return false;
            out.visible = v.GetBool();
            return true;
        case LayoutTrackProperty::Frame: {
            // Read into a local first, so out changes only after the image has been parsed.
            LayoutImage image;
            if (!readJsonImage(v, image)) return false;
            out.frameName = image.name;
            out.fromSpriteFrameCache = image.fromSpriteFrameCache;
            return true;
        }
    }
    return false;
}

// N comes from the table itself, so the search range follows its length. The match is exact and
// case-sensitive: "quadin" gives -1, as does a value that is not a string.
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
        // MemberEnd() of a value that is not an object is undefined: every look-up goes through jsonMember.
        const rapidjson::Value* property = jsonMember(t, "property");
        const rapidjson::Value* keys = jsonMember(t, "keyframes");
        const int propertyIndex = property ? indexOf(*property, kPropertyNames) : -1;
        if (propertyIndex < 0 || !keys || !keys->IsArray()) {
            logWarning("%s: %s: a track without a known property or keyframes, ignored", source.c_str(),
                       owner.c_str());
            continue;
        }
        LayoutTrackData track;
        track.property = static_cast<LayoutTrackProperty>(propertyIndex);
        for (const auto& k : keys->GetArray()) {
            LayoutKeyframe key;
            const rapidjson::Value* frame = jsonMember(k, "frame");
            const rapidjson::Value* value = jsonMember(k, "value");
            // The order of the tests matters: the pointers are checked before use and IsInt()
            // before GetInt(), which needs an int. A frame written as 3.0 is a double to rapidjson
            // and is refused.
            if (!frame || !frame->IsInt() || frame->GetInt() < 0 || !value || !readValue(*value, track.property, key)) {
                logWarning("%s: %s: a bad %s keyframe, ignored", source.c_str(), owner.c_str(),
                           kPropertyNames[propertyIndex]);
                continue;
            }
            key.frame = frame->GetInt();
            // The ease is optional. Without one the key keeps its default silently; an unknown
            // name is logged, but the keyframe itself stays.
            if (const rapidjson::Value* ease = jsonMember(k, "ease")) {
                const int easeIndex = indexOf(*ease, kEaseNames);
                if (easeIndex >= 0) key.ease = static_cast<LayoutEase>(easeIndex);
                else logWarning("%s: %s: unknown ease, linear used", source.c_str(), owner.c_str());
            }
            track.keyframes.push_back(std::move(key));
        }
        std::stable_sort(track.keyframes.begin(), track.keyframes.end(),
                         [](const LayoutKeyframe& a, const LayoutKeyframe& b) { return a.frame < b.frame; });
        // Of two keyframes at one frame the later in the file (after the stable sort, the second) wins.
        for (size_t i = 0; i + 1 < track.keyframes.size();) {
            // Erasing the earlier of the pair without advancing i lets a longer run collapse too:
            // frames 0, 5, 5, 5 lose two entries at i = 1 and keep the last 5.
            if (track.keyframes[i].frame == track.keyframes[i + 1].frame)
                track.keyframes.erase(track.keyframes.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        // A track left without keyframes is dropped, so those appended have at least one.
        if (!track.keyframes.empty()) out.push_back(std::move(track));
    }
}

}  // namespace eng
