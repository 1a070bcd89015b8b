#pragma once
// A bitmap font (.fnt with its page pictures) as a label font.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/formats/BMFontData.h"
#include "engine/nodes/LabelFont.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Glyphs are taken from the pages as the file places them. A glyph whose rectangle reaches outside
// its page picture, or whose page did not load, is dropped with a log line when the font loads.
class LabelFontBMFont : public LabelFont {
public:
    // The cached font of that file (packaged name or full path), loading it on first use; nullptr,
    // logged, when the file gives no usable glyph.
    static LabelFontBMFont* get(const std::string& fntFile);
    // Forgets every cached font (tests, memory warnings).
    static void purgeCache();

    // From already-read data; pages are loaded through the texture cache.
    static LabelFontBMFont* createWithData(BMFontData data);
    bool init(BMFontData data);

    float lineHeight() const override { return float(data_.lineHeight); }
    float baseline() const override { return float(data_.base); }
    const LabelGlyph* glyph(uint32_t codePoint) override;
    float kerning(uint32_t first, uint32_t second) const override;

    const BMFontData& data() const { return data_; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    BMFontData data_;
    std::vector<RefPtr<Texture2D>> pages_;
    std::unordered_map<uint32_t, LabelGlyph> glyphs_;
};

}  // namespace eng
