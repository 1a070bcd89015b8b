#pragma once
// Reading one <object> of an object group into plain data (raw Tiled values).
#include <string>

#include "engine/formats/TmxObjectGroup.h"

namespace eng {

class XmlNode;

// Reads the object's attributes, shape and properties; a malformed points list is logged and left
// empty. The engine-convention fields are filled by the caller, which knows the map and the group.
// With `templateObject` (the <object> of the instance's template), every attribute, the shape and
// each property the instance leaves out come from the template; the caller maps a gid taken from
// the template into the map's tilesets (`gidFromTemplate` tells it so).
TmxObject readTmxObject(const XmlNode& element, const std::string& source, const XmlNode* templateObject = nullptr,
                        bool* gidFromTemplate = nullptr);

// Fills the engine-convention fields of an object read in a group offset by (offsetX, offsetY)
// within an area `heightPx` high (the map, or the tile of a collision shape).
void placeTmxObject(TmxObject& object, double offsetX, double offsetY, double heightPx);

// "x,y x,y ..." into points; false when any pair is malformed.
bool parseTmxPoints(const std::string& text, std::vector<TmxPoint>& out);

}  // namespace eng
