/*
 * Loads a bitmap font's data and page textures and answers glyph and kerning lookups from them.
 * get() resolves the name, reuses a cached font or reads the file and passes its data through
 * createWithData() to init(), which builds the glyph table once. Later lookups only read that
 * table.
 */
#include "engine/nodes/LabelFontBMFont.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/formats/BMFontLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {
std::map<std::string, RefPtr<LabelFontBMFont>>& fontCache() {
    static std::map<std::string, RefPtr<LabelFontBMFont>> cache;
    return cache;
}
}  // namespace

LabelFontBMFont* LabelFontBMFont::get(const std::string& fntFile) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(fntFile);
    // The resolved path is the key, so different names for one file share a font.
    const std::string key = full.empty() ? fntFile : full;
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    BMFontData data = full.empty() ? BMFontData{} : BMFontLoader::loadFile(full);
    // Nothing is cached on failure, so the next request tries the file again and logs again.
    if (data.empty()) {
        logError("Label: bitmap font \"%s\" is missing or holds no glyph; its labels stay empty", fntFile.c_str());
        return nullptr;
    }
    LabelFontBMFont* font = createWithData(std::move(data));
    if (!font) return nullptr;
    cache[key] = font;  // the cache keeps it after the autorelease pool drains
    return font;
}

// Drops only the cache's references; a label holding the font in a RefPtr keeps it alive.
void LabelFontBMFont::purgeCache() { fontCache().clear(); }

LabelFontBMFont* LabelFontBMFont::createWithData(BMFontData data) {
    return createAutoreleased<LabelFontBMFont>(std::move(data));
}

bool LabelFontBMFont::init(BMFontData data) {
    data_ = std::move(data);
    pages_.resize(data_.pagePaths.size());
    for (size_t i = 0; i < data_.pagePaths.size(); ++i) {
        Texture2D* page = TextureCache::getInstance().addImage(data_.pagePaths[i]);
        if (!page) logError("%s: page %zu \"%s\" did not load; its glyphs are skipped", data_.path.c_str(), i,
                            data_.pagePaths[i].c_str());
        // A failed page keeps its null slot, so page numbers in the glyph records still match
        // their index.
        pages_[i] = page;
    }
    int dropped = 0;
    for (const BMFontChar& c : data_.chars) {
        const Texture2D* page = (c.page >= 0 && size_t(c.page) < pages_.size()) ? pages_[c.page].get() : nullptr;
        const bool hasPicture = c.width > 0 && c.height > 0;
        // The page loop has already logged this failure, so these glyphs are not counted in
        // dropped.
        if (hasPicture && !page) continue;
        // The sums use 64 bits so that large values from the file cannot overflow int and pass the
        // bounds test.
        if (hasPicture && (int64_t(c.x) + c.width > page->getPixelsWide() ||
                           int64_t(c.y) + c.height > page->getPixelsHigh() || c.x < 0 || c.y < 0)) {
            // One line per font, not per glyph: a wrongly packed font can have hundreds.
            if (dropped++ == 0)
                logWarning("%s: glyph %u (%d,%d %dx%d) reaches outside its %dx%d page; such glyphs are skipped",
                           data_.path.c_str(), c.id, c.x, c.y, c.width, c.height, page->getPixelsWide(),
                           page->getPixelsHigh());
            continue;
        }
        LabelGlyph g;
        // An empty rectangle, as for a space, keeps its advance but gets no texture, so the pen
        // moves and nothing is drawn.
        g.texture = hasPicture ? page : nullptr;
        g.textureRect = Rect(float(c.x), float(c.y), float(c.width), float(c.height));
        g.xOffset = float(c.xoffset);
        g.yOffset = float(c.yoffset);
        g.xAdvance = float(c.xadvance);
        glyphs_[c.id] = g;
    }
    if (dropped > 1) logWarning("%s: %d glyphs skipped in all", data_.path.c_str(), dropped);
    return true;
}

// The pointer stays valid as long as the font does, because glyphs_ is filled only in init();
// layouts rely on this.
const LabelGlyph* LabelFontBMFont::glyph(uint32_t codePoint) {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float LabelFontBMFont::kerning(uint32_t first, uint32_t second) const {
    return float(data_.kerning(first, second));
}

}  // namespace eng
