/*
 * Turns one JSON node and its subtree into LayoutNodeData, recursing once per level. For each
 * node, read settles the name and kind, sets the anchor default for that kind, then lets the
 * common and kind-specific fields overwrite the defaults, and finally reads tracks and children.
 * The field overloads tolerate bad values: they report through wrongType, which names the node in
 * current_, and leave the default standing. The node count and the flag for its warning span the
 * whole tree, so one reader should serve one file.
 */
#include "engine/formats/LayoutNodeReader.h"

#include <algorithm>
#include <iterator>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/formats/LayoutJsonValues.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/formats/LayoutTrackReader.h"

namespace eng {

namespace {

// Enum-to-name tables, in the enums' order.
const char* const kKindNames[] = {"Node", "Sprite", "ImageView", "Button", "Text", "BitmapText", "LoadingBar",
                                  "ListView", "ScrollView", "CheckBox", "Panel", "Nested", "Particle", "Armature",
                                  "TiledMap"};
const char* const kHAlignNames[] = {"left", "center", "right"};
const char* const kVAlignNames[] = {"top", "center", "bottom"};
const char* const kDirectionNames[] = {"vertical", "horizontal", "both"};
const char* const kGravityNames[] = {"left", "right", "centerHorizontal", "top", "bottom", "centerVertical"};
const char* const kBarDirectionNames[] = {"leftToRight", "rightToLeft"};

// Kinds whose anchor defaults to the bottom-left corner; every other kind is anchored at its centre.
bool anchoredAtCorner(LayoutNodeKind kind) {
    // Affects only nodes that give no valid "anchor" themselves. A kind added to the enum falls
    // into the default branch and is centred until it is listed here.
    switch (kind) {
        case LayoutNodeKind::Node:
        case LayoutNodeKind::Nested:
        case LayoutNodeKind::Panel:
        case LayoutNodeKind::ListView:
        case LayoutNodeKind::ScrollView:
        case LayoutNodeKind::Particle:
        case LayoutNodeKind::Armature:
        case LayoutNodeKind::TiledMap: return true;
        default: return false;
    }
}

}  // namespace

void LayoutNodeReader::wrongType(const char* key, const char* expected) {
    // The name appears only once it has been read, so a "name" of the wrong type is logged with an
    // empty node name.
    logWarning("layout %s: node \"%s\": \"%s\" is not %s, ignored", source_.c_str(),
               current_ ? current_->name.c_str() : "", key, expected);
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, std::string& out) {
    // FindMember needs an object; read checks that once, before any of the field readers run.
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    // Passing the length keeps text after an embedded null character, which a plain C string
    // assignment would cut off.
    if (it->value.IsString()) out.assign(it->value.GetString(), it->value.GetStringLength());
    else wrongType(key, "a string");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, bool& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (it->value.IsBool()) out = it->value.GetBool();
    else wrongType(key, "true or false");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, int& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (it->value.IsInt()) out = it->value.GetInt();
    else wrongType(key, "a whole number");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, float& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (it->value.IsNumber()) out = jsonFloat(it->value);
    else wrongType(key, "a number");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, Vec2& out, bool allowScalar) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    // With allowScalar, one number sets both axes: 2 gives (2, 2), the same as [2, 2].
    if (allowScalar && it->value.IsNumber()) {
        out.x = out.y = jsonFloat(it->value);
        return;
    }
    // readJsonPair checks both numbers before writing either, so a bad pair such as [1, "x"]
    // leaves out whole.
    if (!readJsonPair(it->value, out.x, out.y)) wrongType(key, "a pair of numbers");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, Size& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (!readJsonPair(it->value, out.width, out.height)) wrongType(key, "a pair of numbers");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, Color3B& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    // The type test has to come first, since GetString asserts on a value that is not a string.
    if (!it->value.IsString() || !parseLayoutColor(it->value.GetString(), out)) wrongType(key, "a colour \"#RRGGBB\"");
}

void LayoutNodeReader::field(const rapidjson::Value& json, const char* key, LayoutImage& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (!readJsonImage(it->value, out)) wrongType(key, "a picture {\"frame\": name} or {\"file\": path}");
}

template <typename Enum, size_t N>
void LayoutNodeReader::enumField(const rapidjson::Value& json, const char* key, const char* const (&names)[N],
                                 Enum& out) {
    const auto it = json.FindMember(key);
    if (it == json.MemberEnd()) return;
    if (it->value.IsString()) {
        // The position in the table is the enum value, so names and enumerators must stay in step:
        // "bottom" is entry 2 of kVAlignNames and becomes LayoutVAlign::Bottom. The comparison is
        // case-sensitive.
        for (size_t i = 0; i < N; ++i) {
            if (std::strcmp(names[i], it->value.GetString()) == 0) {
                out = static_cast<Enum>(i);
                return;
            }
        }
    }
    // Reached both by a value that is not a string and by a string that matches no name; out keeps
    // its default in either case.
    wrongType(key, "one of the names it takes");
}

void LayoutNodeReader::read(const rapidjson::Value& json, LayoutNodeData& out, int depth) {
    // Counted before the type check, so entries that are not objects use up the node limit too.
    ++nodes_;
    if (!json.IsObject()) {
        logWarning("layout %s: a node that is not an object, read as an empty node", source_.c_str());
        return;
    }
    // Set before the first field call so that wrongType reports this node and not the one read
    // before it.
    current_ = &out;
    field(json, "name", out.name);
    // Covers a missing "kind" and one of the wrong type: field leaves this value alone, and the
    // lookup below then finds a known kind.
    out.kindName = "Node";
    field(json, "kind", out.kindName);
    bool known = false;
    for (size_t i = 0; i < std::size(kKindNames); ++i) {
        if (out.kindName == kKindNames[i]) {
            // Relies on kKindNames following the enum: "Button" is entry 3, which is
            // LayoutNodeKind::Button.
            out.kind = static_cast<LayoutNodeKind>(i);
            known = true;
        }
    }
    if (!known) {
        logWarning("layout %s: node \"%s\" has the unknown kind \"%s\", read as a plain node", source_.c_str(),
                   out.name.c_str(), out.kindName.c_str());
        out.kind = LayoutNodeKind::Node;
    }
    // Has to sit between the kind lookup and readCommon: it depends on the final kind, and set
    // later it would wipe out an anchor given in the file.
    out.anchor = anchoredAtCorner(out.kind) ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
    readCommon(json, out);
    readKindFields(json, out);
    const auto tracks = json.FindMember("tracks");
    if (tracks != json.MemberEnd()) readLayoutTracks(tracks->value, source_, "node \"" + out.name + "\"", out.tracks);

    const auto children = json.FindMember("children");
    if (children == json.MemberEnd()) return;
    if (!children->value.IsArray()) {
        wrongType("children", "a list of nodes");
        return;
    }
    // The root has depth 0, so nodes down to depth 64 are read and the children of a node at depth
    // 64 are dropped. The JSON parser does not recurse, but this function does, and this test is
    // what bounds its stack use.
    if (depth + 1 > LayoutLoader::kMaxNodeDepth) {
        logWarning("layout %s: nodes under \"%s\" nest deeper than %d, dropped", source_.c_str(), out.name.c_str(),
                   LayoutLoader::kMaxNodeDepth);
        return;
    }
    // Avoids moving nodes already read, with their subtrees, each time the vector would grow.
    out.children.reserve(children->value.Size());
    for (const auto& child : children->value.GetArray()) {
        // Tested before the child is appended, so no blank node is left behind at the limit.
        // Callers further up meet the same test at their next child and stop too; the flag keeps
        // that to one warning.
        if (nodes_ >= LayoutLoader::kMaxNodes) {
            if (!reportedNodeLimit_)
                logWarning("layout %s: more than %zu nodes, the rest dropped", source_.c_str(), LayoutLoader::kMaxNodes);
            reportedNodeLimit_ = true;
            return;
        }
        // Appended first and filled in place, so a child that is not an object still takes its
        // position in the list as a default node.
        out.children.emplace_back();
        read(child, out.children.back(), depth + 1);
        // Reading the child may have left current_ on it or on one of its descendants.
        current_ = &out;
    }
}

void LayoutNodeReader::readCommon(const rapidjson::Value& json, LayoutNodeData& out) {
    field(json, "tag", out.tag);
    field(json, "z", out.zOrder);
    field(json, "position", out.position);
    field(json, "anchor", out.anchor);
    field(json, "size", out.size);
    // The one field that also takes a single number, for uniform scale.
    field(json, "scale", out.scale, true);
    field(json, "rotation", out.rotation);
    field(json, "skew", out.skew);
    field(json, "color", out.color);
    field(json, "opacity", out.opacity);
    // Out-of-range values are pulled in without a log line: 300 becomes 255 and -5 becomes 0.
    out.opacity = std::clamp(out.opacity, 0, 255);
    field(json, "visible", out.visible);
    field(json, "flipX", out.flipX);
    field(json, "flipY", out.flipY);
    field(json, "touchEnabled", out.touchEnabled);
    field(json, "enabled", out.enabled);
    // The flag records that the key is present, which tells an empty text from no property at all.
    // A value that is not a string still sets it, with the text left empty.
    if (json.HasMember("customProperty")) {
        out.hasCustomProperty = true;
        field(json, "customProperty", out.customProperty);
    }
}

void LayoutNodeReader::readKindFields(const rapidjson::Value& json, LayoutNodeData& out) {
    // Fields are read whatever the kind, so one that the node's kind does not use is stored
    // without a warning.
    field(json, "image", out.image);
    field(json, "pressed", out.pressed);
    field(json, "disabled", out.disabled);
    field(json, "cross", out.cross);
    field(json, "crossDisabled", out.crossDisabled);
    const auto slice = json.FindMember("slice");
    if (slice != json.MemberEnd()) {
        const auto& v = slice->value;
        // All four numbers are checked before anything is written, so a bad slice leaves
        // nine-slice off and the insets at 0. Negative insets become 0: [-3, 4, 5, 6] gives left
        // 0, top 4, right 5, bottom 6. Even [0, 0, 0, 0] turns nine-slice on.
        if (v.IsArray() && v.Size() == 4 && v[0].IsNumber() && v[1].IsNumber() && v[2].IsNumber() && v[3].IsNumber()) {
            out.scale9 = true;
            out.insetLeft = std::max(0.f, jsonFloat(v[0]));
            out.insetTop = std::max(0.f, jsonFloat(v[1]));
            out.insetRight = std::max(0.f, jsonFloat(v[2]));
            out.insetBottom = std::max(0.f, jsonFloat(v[3]));
        } else {
            wrongType("slice", "four insets [left, top, right, bottom]");
        }
    }
    field(json, "zoomOnPress", out.zoomOnPress);
    field(json, "text", out.text);
    field(json, "font", out.font);
    field(json, "fontSize", out.fontSize);
    field(json, "textColor", out.textColor);
    enumField(json, "hAlign", kHAlignNames, out.hAlign);
    enumField(json, "vAlign", kVAlignNames, out.vAlign);
    field(json, "percent", out.percent);
    // Clamped like opacity: 150 becomes 100.
    out.percent = std::clamp(out.percent, 0.f, 100.f);
    enumField(json, "barDirection", kBarDirectionNames, out.barDirection);
    field(json, "selected", out.selected);
    enumField(json, "direction", kDirectionNames, out.direction);
    field(json, "innerSize", out.innerSize);
    field(json, "itemMargin", out.itemMargin);
    enumField(json, "gravity", kGravityNames, out.gravity);
    field(json, "bounce", out.bounce);
    field(json, "clip", out.clip);
    // Giving the key is what turns the background on; there is no separate switch in the JSON.
    if (json.HasMember("backgroundColor")) {
        out.hasBackgroundColor = true;
        field(json, "backgroundColor", out.backgroundColor);
    }
    field(json, "backgroundOpacity", out.backgroundOpacity);
    out.backgroundOpacity = std::clamp(out.backgroundOpacity, 0, 255);
    field(json, "file", out.file);
    field(json, "armature", out.armature);
    field(json, "movement", out.movement);
    field(json, "speedScale", out.speedScale);
    // Only a warning, and the node is kept. NestingResolver skips a Nested node with an empty
    // file, so its nested pointer stays null. Armature is not tested because it is named through
    // "armature".
    if ((out.kind == LayoutNodeKind::Nested || out.kind == LayoutNodeKind::Particle || out.kind == LayoutNodeKind::TiledMap) &&
        out.file.empty())
        logWarning("layout %s: %s node \"%s\" names no file", source_.c_str(), out.kindName.c_str(), out.name.c_str());
}

}  // namespace eng
