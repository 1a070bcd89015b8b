#pragma once
// Small JSON value readers shared by the layout and armature loaders.
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Color.h"
#include "engine/formats/LayoutNodeData.h"

namespace eng {

// The member `key` of `v`, or null when `v` is not an object or has no such member. RapidJSON's own
// FindMember/MemberEnd assert on other values (and are undefined without assertions).
const rapidjson::Value* jsonMember(const rapidjson::Value& v, const char* key);
// A JSON number as a float, clamped into float range (non-finite gives 0); the caller checks IsNumber.
float jsonFloat(const rapidjson::Value& v);
// [a, b] of two numbers.
bool readJsonPair(const rapidjson::Value& v, float& a, float& b);
// {"frame": name} (sprite-frame cache) or {"file": path} (image file).
bool readJsonImage(const rapidjson::Value& v, LayoutImage& out);
// "#RRGGBB" (the '#' optional).
bool parseLayoutColor(const std::string& text, Color3B& out);

}  // namespace eng
