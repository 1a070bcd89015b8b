#pragma once
// Typed custom properties of TMX maps, layers, tilesets, tiles, groups and objects.
#include "engine/base/Color.h"
#include "engine/base/Value.h"

namespace eng {

class XmlNode;

// Name -> value, typed as declared: string, file and color as text (file as written, relative to
// the map; color "#AARRGGBB" or "#RRGGBB" as written), int and object (an object id) as int,
// float as double, bool as bool, class as a nested TmxProperties (ValueMap).
using TmxProperties = ValueMap;

// Reads the <properties> child of element (none gives an empty map). A value that does not fit its
// declared type is logged and kept as its text, since the game decides what it means.
TmxProperties readTmxProperties(const XmlNode& element, const std::string& source);

// "#AARRGGBB" or "#RRGGBB" (the '#' optional) into a colour; fallback when it is neither.
Color4B parseTmxColor(const std::string& text, Color4B fallback = Color4B(0, 0, 0, 0));

}  // namespace eng
