#pragma once
// A BMFont (.fnt) description as plain data: font metrics, page images, glyphs and kerning pairs.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMFontChar {
    uint32_t id = 0;                   // Unicode code point
    int x = 0;                         // glyph rectangle on its page, pixels
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;                   // from the pen position to the glyph's top-left
    int yoffset = 0;
    int xadvance = 0;
    int page = 0;
    int chnl = 15;
};

struct BMFontKerning {
    uint32_t first = 0;
    uint32_t second = 0;
    int amount = 0;
};

struct BMFontData {
    std::string path;                  // the file (or source name) it was read from, for log lines
    // info
    std::string face;
    int size = 0;
    bool bold = false;
    bool italic = false;
    std::string charset;
    bool unicode = false;
    int stretchH = 100;
    bool smooth = false;
    int aa = 0;
    std::array<int, 4> padding{};      // up, right, down, left
    std::array<int, 2> spacing{};
    int outline = 0;
    // common
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;                    // declared page size
    int scaleH = 0;
    int packed = 0;
    // Page image files by page id: as written, and resolved against the .fnt file's folder.
    std::vector<std::string> pageFiles;
    std::vector<std::string> pagePaths;
    std::vector<BMFontChar> chars;     // file order
    std::vector<BMFontKerning> kernings;

    // Empty when nothing usable was read (no page or no glyph).
    bool empty() const { return pageFiles.empty() || chars.empty(); }
    // The glyph of a code point, or nullptr.
    const BMFontChar* findChar(uint32_t id) const;
    // The kerning amount between two code points, 0 when none.
    int kerning(uint32_t first, uint32_t second) const;
    // Drops (and logs) every glyph whose rectangle reaches outside a page of that size, once the
    // page image is loaded and its real size known. Returns the number dropped.
    int validateAgainstPage(int pageWidth, int pageHeight);

    // Rebuilds the look-up tables after chars or kernings were changed by hand.
    void buildIndex();

private:
    std::unordered_map<uint32_t, size_t> charIndex_;
    std::unordered_map<uint64_t, int> kerningIndex_;
};

}  // namespace eng
