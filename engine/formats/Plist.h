#pragma once
// XML property lists read into the engine's Value.
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

// dict -> ValueMap, array -> ValueVector, string, integer (int; beyond 32 bits its exact decimal
// text as a string), real (double), true/false, date (its text), data (the decoded bytes as a string).
// Binary plists and malformed input give an empty Value and a log line naming the source.
class Plist {
public:
    static Value readFile(const std::string& path);
    static Value readString(std::string_view text, const std::string& sourceName = "<string>");
    // Convenience for the usual case of a dictionary at the root; empty when the root is not one.
    static ValueMap readDictionaryFile(const std::string& path);
};

}  // namespace eng
