#pragma once
// Reading one <tileset> of a map, embedded or from its external .tsx file.
#include <string>

#include "engine/formats/TmxTileset.h"

namespace eng {

class XmlNode;

// Fills out from the map's <tileset> element; a source="x.tsx" is read relative to baseDir.
// False with a reason in error when the external file is missing or not a tileset.
bool readTmxTileset(const XmlNode& element, const std::string& baseDir, const std::string& source,
                    TmxTileset& out, std::string& error);

}  // namespace eng
