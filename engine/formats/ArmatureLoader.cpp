/*
 * Turns armature JSON into plain ArmatureData. loadFile reads the text and passes it to
 * loadString, which checks the version, then reads bones, then movements. That order is needed
 * because movement parts are checked against the bones already accepted. A bad entry is dropped or
 * given a default while the rest loads, but a broken document, a wrong version or an empty bone
 * list fails the whole load.
 */
#include "engine/formats/ArmatureLoader.h"

#include <algorithm>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/formats/FileText.h"
#include "engine/formats/LayoutJsonValues.h"
#include "engine/formats/LayoutTrackReader.h"

namespace eng {

namespace {

constexpr int kFormatVersion = 1;

// FindMember needs a JSON object, so callers check IsObject first. A missing or non-string member
// reads as "", and using the length keeps zero bytes inside the text.
std::string stringMember(const rapidjson::Value& v, const char* key) {
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                       : std::string();
}

float floatMember(const rapidjson::Value& v, const char* key, float fallback) {
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? jsonFloat(it->value) : fallback;
}

// IsInt is strict: 5 is accepted, but 5.0 is stored as a double and gives the fallback.
int intMember(const rapidjson::Value& v, const char* key, int fallback) {
    const auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : fallback;
}

void readBones(const rapidjson::Value& list, const std::string& source, ArmatureData& out) {
    for (const auto& b : list.GetArray()) {
        // Counts accepted bones, so skipped entries do not use up the limit.
        if (out.bones.size() >= ArmatureLoader::kMaxBones) {
            logWarning("armature %s: more than %zu bones, the rest skipped", source.c_str(), ArmatureLoader::kMaxBones);
            return;
        }
        if (!b.IsObject()) continue;
        ArmatureBoneData bone;
        bone.name = stringMember(b, "name");
        // Looks only at bones accepted so far, so the first of two with one name wins. Unique
        // names let parent links and movements refer to a bone by name alone.
        if (bone.name.empty() || out.bone(bone.name)) {
            logWarning("armature %s: a bone without a name or repeated (\"%s\"), skipped", source.c_str(), bone.name.c_str());
            continue;
        }
        bone.parent = stringMember(b, "parent");
        // Parents come first, so a cycle cannot be written.
        if (!bone.parent.empty() && !out.bone(bone.parent)) {
            logWarning("armature %s: bone \"%s\" names the parent \"%s\", which is not an earlier bone; placed at the root",
                       source.c_str(), bone.name.c_str(), bone.parent.c_str());
            // The bone stays and only its link is dropped. This also covers a bone naming itself,
            // as it is not in out.bones yet.
            bone.parent.clear();
        }
        bone.zOrder = intMember(b, "z", 0);
        const auto position = b.FindMember("position");
        if (position != b.MemberEnd()) readJsonPair(position->value, bone.position.x, bone.position.y);
        const auto scale = b.FindMember("scale");
        if (scale != b.MemberEnd()) {
            // A single number scales both axes: 2 gives (2, 2).
            if (scale->value.IsNumber()) bone.scale.x = bone.scale.y = jsonFloat(scale->value);
            else readJsonPair(scale->value, bone.scale.x, bone.scale.y);
        }
        bone.rotation = floatMember(b, "rotation", 0);
        // Out-of-range values are pulled in, 300 to 255 and -5 to 0.
        bone.opacity = std::clamp(intMember(b, "opacity", 255), 0, 255);
        bone.display = stringMember(b, "display");
        out.bones.push_back(std::move(bone));
    }
}

void readMovements(const rapidjson::Value& list, const std::string& source, ArmatureData& out) {
    for (const auto& m : list.GetArray()) {
        if (out.movements.size() >= ArmatureLoader::kMaxMovements) {
            logWarning("armature %s: more than %zu movements, the rest skipped", source.c_str(), ArmatureLoader::kMaxMovements);
            return;
        }
        if (!m.IsObject()) continue;
        ArmatureMovementData movement;
        movement.name = stringMember(m, "name");
        if (movement.name.empty() || out.movement(movement.name)) {
            logWarning("armature %s: a movement without a name or repeated (\"%s\"), skipped", source.c_str(),
                       movement.name.c_str());
            continue;
        }
        movement.duration = std::max(0, intMember(m, "duration", 0));
        const float speed = floatMember(m, "speed", 1);
        // Zero and negative speeds become 1, so the stored speed is above zero.
        movement.speed = speed > 0 ? speed : 1;
        const auto loop = m.FindMember("loop");
        if (loop != m.MemberEnd() && loop->value.IsBool()) movement.loop = loop->value.GetBool();
        const auto bones = m.FindMember("bones");
        if (bones != m.MemberEnd() && bones->value.IsArray()) {
            for (const auto& b : bones->value.GetArray()) {
                if (!b.IsObject()) continue;
                ArmatureMovementBoneData part;
                part.bone = stringMember(b, "bone");
                // An empty or missing bone name fails here too, since no accepted bone has an
                // empty name.
                if (!out.bone(part.bone)) {
                    logWarning("armature %s: movement \"%s\" animates the unknown bone \"%s\", skipped", source.c_str(),
                               movement.name.c_str(), part.bone.c_str());
                    continue;
                }
                const auto tracks = b.FindMember("tracks");
                // A part without tracks is still added, with an empty list.
                if (tracks != b.MemberEnd())
                    readLayoutTracks(tracks->value, source, "movement \"" + movement.name + "\" bone \"" + part.bone + "\"",
                                     part.tracks);
                movement.bones.push_back(std::move(part));
            }
        }
        out.movements.push_back(std::move(movement));
    }
}

}  // namespace

ArmatureData ArmatureLoader::loadString(std::string_view text, const std::string& sourceName) {
    rapidjson::Document doc;
    // The iterative parser keeps deep nesting off the call stack. Passing the size means text
    // needs no terminating zero.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        logError("armature %s: malformed JSON at byte %zu: %s", sourceName.c_str(), doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return {};
    }
    // A missing or non-integer version reads as 0 and is refused. IsObject must be tested first,
    // as intMember looks up a member.
    if (!doc.IsObject() || intMember(doc, "version", 0) < 1 || intMember(doc, "version", 0) > kFormatVersion) {
        logError("armature %s: not an armature of version %d", sourceName.c_str(), kFormatVersion);
        return {};
    }
    ArmatureData data;
    data.name = stringMember(doc, "name");
    const auto bones = doc.FindMember("bones");
    if (bones != doc.MemberEnd() && bones->value.IsArray()) readBones(bones->value, sourceName, data);
    // Tests the accepted bones, so a list holding only unusable entries fails as well.
    if (data.bones.empty()) {
        logError("armature %s: no bone", sourceName.c_str());
        return {};
    }
    const auto movements = doc.FindMember("movements");
    if (movements != doc.MemberEnd() && movements->value.IsArray()) readMovements(movements->value, sourceName, data);
    data.loaded = true;
    return data;
}

ArmatureData ArmatureLoader::loadFile(const std::string& path) {
    std::string text, fullPath;
    if (!readFileText(path, text, fullPath)) return {};
    ArmatureData data = loadString(text, fullPath);
    // The full path also served as the source name in log lines; path stays empty when loading
    // failed.
    if (!data.empty()) data.path = fullPath;
    return data;
}

}  // namespace eng
