#pragma once
// What a label needs of a font: line metrics, glyph pictures and kerning, whatever the font's kind.
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

class Texture2D;

// One glyph's picture and metrics, in pixels. The picture's top-left corner sits at
// (pen x + xOffset, line top - yOffset); the pen then moves by xAdvance.
struct LabelGlyph {
    const Texture2D* texture = nullptr;  // nullptr for glyphs without a picture (space)
    Rect textureRect;                    // texels, y down from the texture's top-left
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
};

// Shared by every label that uses the same font file (and size); owned by its cache.
class LabelFont : public Ref {
public:
    // Distance between two baselines.
    virtual float lineHeight() const = 0;
    // From the line top down to the baseline.
    virtual float baseline() const = 0;
    // The glyph of a code point, nullptr when the font has none (the label skips it).
    virtual const LabelGlyph* glyph(uint32_t codePoint) = 0;
    virtual float kerning(uint32_t first, uint32_t second) const = 0;
};

}  // namespace eng
