#pragma once
// A TrueType font at one pixel size as a label font: glyphs rendered by FreeType on first use into
// shared atlas textures.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelFont.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Glyph pictures are white with the coverage as alpha, so a label tints them with its colour. An
// outline size above 0 gives the same glyphs grown by that many pixels (for outlines drawn under
// the text). Atlas pages are 512 x 512; a new page starts when one is full.
class GlyphCache : public LabelFont {
public:
    static constexpr int kAtlasSize = 512;
    static constexpr int kMaxPixelSize = 256;
    static constexpr int kMaxOutline = 16;

    // The cached font of that file, size and outline; nullptr, logged, when the file is missing or
    // FreeType cannot read it.
    static GlyphCache* get(const std::string& fontFile, int pixelSize, int outline = 0);
    static void purgeCache();

    GlyphCache();
    ~GlyphCache() override;
    bool init(const std::string& fullPath, int pixelSize, int outline);

    float lineHeight() const override { return lineHeight_; }
    float baseline() const override { return ascender_; }
    const LabelGlyph* glyph(uint32_t codePoint) override;
    float kerning(uint32_t first, uint32_t second) const override;

    size_t atlasPageCount() const { return pages_.size(); }

private:
    struct Face;
    bool place(int width, int height, int* x, int* y);

    std::unique_ptr<Face> face_;
    int outline_ = 0;
    float lineHeight_ = 0;
    float ascender_ = 0;
    std::unordered_map<uint32_t, LabelGlyph> glyphs_;
    std::vector<RefPtr<Texture2D>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace eng
