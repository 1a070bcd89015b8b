#pragma once
// Reads our JSON layouts (the "editor layouts" the game names with ".csb").
#include <memory>
#include <string>
#include <string_view>

#include "engine/formats/LayoutData.h"

namespace eng {

// Malformed JSON, an unknown format version or a missing root give an empty layout and a log line;
// an unknown node kind is logged and read as a plain node; a nested layout that cannot be read,
// nests itself, or nests deeper than kMaxNesting is logged and left empty on its node.
class LayoutLoader {
public:
    static constexpr int kMaxNesting = 8;
    static constexpr int kMaxNodeDepth = 64;
    static constexpr size_t kMaxNodes = 1 << 16;

    // The file actually read for a layout name: a name ending in ".csb" reads the ".json" file
    // beside it ("cos/a/b.csb" -> "cos/a/b.json"); any other name is read as it is.
    static std::string packagedName(const std::string& name);

    // Reads the layout and every layout it nests (through the search paths).
    static LayoutData loadFile(const std::string& name);
    // Nested layouts named in text are read from files.
    static LayoutData loadString(std::string_view text, const std::string& sourceName = "<string>");
};

}  // namespace eng
