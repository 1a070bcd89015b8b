#pragma once
// Reads BMFont files in the text form ("info face=...") and the XML form (<font>).
#include <string>
#include <string_view>

#include "engine/formats/BMFontData.h"

namespace eng {

// Malformed lines, glyphs on an undeclared page or with a negative rectangle, repeated glyphs and
// counts beyond the bounds are logged and skipped; a file with no page or no glyph gives an
// empty result with a log line naming the source.
class BMFontLoader {
public:
    static constexpr size_t kMaxChars = 1 << 17;
    static constexpr size_t kMaxKernings = 1 << 18;
    static constexpr int kMaxPages = 256;

    static BMFontData loadFile(const std::string& path);
    // Page files resolve against baseDir.
    static BMFontData loadString(std::string_view text, const std::string& baseDir = "",
                                 const std::string& sourceName = "<string>");
};

}  // namespace eng
