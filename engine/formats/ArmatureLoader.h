#pragma once
// Reads our armature files (the ".ExportJson" of an armature folder), a small JSON format.
#include <string>
#include <string_view>

#include "engine/formats/ArmatureData.h"

namespace eng {

// Malformed JSON, an unknown version or no bone give an empty result and a log line. A repeated
// bone, a bone whose parent is unknown or comes later, and a movement track for an unknown bone
// are logged and skipped.
class ArmatureLoader {
public:
    static constexpr size_t kMaxBones = 1024;
    static constexpr size_t kMaxMovements = 1024;

    static ArmatureData loadFile(const std::string& path);
    static ArmatureData loadString(std::string_view text, const std::string& sourceName = "<string>");
};

}  // namespace eng
