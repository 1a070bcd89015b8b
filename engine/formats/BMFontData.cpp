/*
 * Looks up glyphs and kerning pairs through indexes built from the chars and kernings lists.
 * buildIndex must run after a change to those lists, since charIndex_ stores positions in chars; a
 * pointer from findChar does not outlast such a change.
 */
#include "engine/formats/BMFontData.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Widens before shifting so that first fills the upper 32 bits; (1, 2) and (2, 1) get different
// keys.
uint64_t pairKey(uint32_t first, uint32_t second) { return uint64_t(first) << 32 | second; }
}  // namespace

const BMFontChar* BMFontData::findChar(uint32_t id) const {
    const auto it = charIndex_.find(id);
    return it == charIndex_.end() ? nullptr : &chars[it->second];
}

int BMFontData::kerning(uint32_t first, uint32_t second) const {
    const auto it = kerningIndex_.find(pairKey(first, second));
    return it == kerningIndex_.end() ? 0 : it->second;
}

int BMFontData::validateAgainstPage(int pageWidth, int pageHeight) {
    const auto outside = [&](const BMFontChar& c) {
        // A glyph ending exactly on the edge passes, such as 500 + 12 on a page 512 wide.
        return int64_t(c.x) + c.width > pageWidth || int64_t(c.y) + c.height > pageHeight;
    };
    int dropped = 0;
    for (const BMFontChar& c : chars) {
        if (!outside(c)) continue;
        if (++dropped <= 5)
            logWarning("%s: glyph %u (%d,%d %dx%d) reaches outside its %dx%d page, skipped", path.c_str(), c.id, c.x,
                       c.y, c.width, c.height, pageWidth, pageHeight);
    }
    if (dropped == 0) return 0;
    if (dropped > 5) logWarning("%s: %d glyphs outside their page in all", path.c_str(), dropped);
    chars.erase(std::remove_if(chars.begin(), chars.end(), outside), chars.end());
    // Erasing shifts the later glyphs down, so the stored positions no longer match.
    buildIndex();
    return dropped;
}

void BMFontData::buildIndex() {
    charIndex_.clear();
    kerningIndex_.clear();
    charIndex_.reserve(chars.size());
    // When an id is repeated, the later glyph wins.
    for (size_t i = 0; i < chars.size(); ++i) charIndex_[chars[i].id] = i;
    kerningIndex_.reserve(kernings.size());
    for (const BMFontKerning& k : kernings) kerningIndex_[pairKey(k.first, k.second)] = k.amount;
}

}  // namespace eng
