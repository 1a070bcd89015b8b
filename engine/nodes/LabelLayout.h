#pragma once
// Places the glyphs of a text: lines from "\n", word wrap to a width, kerning and alignment.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class LabelFont;
struct LabelGlyph;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct LabelLayoutSettings {
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    // Lines longer than this wrap, at spaces where possible; 0 never wraps.
    float wrapWidth = 0;
    // The box the text is aligned in; a zero side takes the text's own extent.
    Size dimensions;
    // Distance between lines; 0 takes the font's.
    float lineHeight = 0;
};

// A glyph's place: pen x and the top of its line, in the label's content space (y up).
struct PlacedGlyph {
    uint32_t codePoint = 0;
    const LabelGlyph* glyph = nullptr;
    Vec2 pen;
    // Bottom-left corner of the glyph's picture for this pen and glyph.
    Vec2 pictureOrigin() const;
};

struct LabelLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // only glyphs the font has, in text order
    Size contentSize;
    int lineCount = 0;
};

// Code points of UTF-8 text; malformed bytes are skipped.
std::vector<uint32_t> decodeUtf8(std::string_view text);

// Line width is the pen's travel (advances and kerning). Lines are aligned inside the box width
// (offsets rounded down to whole units so glyphs stay on pixels); the block of lines is aligned
// vertically inside the box height. Spaces at a wrap are dropped.
LabelLayoutResult layoutText(LabelFont& font, std::string_view text, const LabelLayoutSettings& settings);

}  // namespace eng
