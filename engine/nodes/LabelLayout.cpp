/*
 * Turns UTF-8 text into glyph positions. layoutText() decodes the text, cuts it at newlines, lets
 * wrapParagraph() split each piece into lines, then aligns the lines in the box and walks each one
 * again to place its glyphs. Measuring, wrapping and placing advance the pen by the same rule
 * (kerning, then advance, skipping glyphs the font lacks); change it in all three places or widths
 * will not match the drawn text.
 */
#include "engine/nodes/LabelLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/LabelFont.h"

namespace eng {

// Offsets run down from the line top while y runs up, so both yOffset and height are subtracted:
// pen (10, 40), offsets 1 and 6 and height 12 give (11, 22).
Vec2 PlacedGlyph::pictureOrigin() const {
    return Vec2(pen.x + glyph->xOffset, pen.y - glyph->yOffset - glyph->textureRect.size.height);
}

// The lead byte tells how many continuation bytes follow, each adding six bits: E2 82 AC gives 2,
// then 0x82, then 0x20AC.
std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = uint8_t(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) { cp = c; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else { ++i; continue; }
        // A sequence cut off by the end of the text is dropped here, before the loop below could
        // read past the view.
        if (i + size_t(extra) >= text.size() && extra > 0) {
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const uint8_t n = uint8_t(text[i + k]);
            if ((n & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (n & 0x3F);
        }
        // Skips only the lead byte, so the byte that broke the sequence is decoded on its own: C3
        // 41 still yields "A".
        if (!ok) { ++i; continue; }
        i += size_t(extra) + 1;
        out.push_back(cp);
    }
    return out;
}

namespace {

struct Line {
    size_t begin, end;  // code point range
    float width;
};

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Pen travel over cps[begin, end).
float measure(LabelFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    float pen = 0;
    uint32_t prev = 0;
    for (size_t i = begin; i < end; ++i) {
        const LabelGlyph* g = font.glyph(cps[i]);
        if (!g) continue;
        // A prev of 0 means no glyph has been placed on this line yet, so there is no pair to
        // kern.
        if (prev) pen += font.kerning(prev, cps[i]);
        pen += g->xAdvance;
        prev = cps[i];
    }
    return pen;
}

// With advances of 10 and a width of 35, "ab cd" breaks at the space into "ab" and "cd", while
// "abcde" has no space and splits into "abc" and "de".
void wrapParagraph(LabelFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end, float wrapWidth,
                   std::vector<Line>& lines) {
    size_t start = begin;
    while (true) {
        if (wrapWidth <= 0) {
            lines.push_back({start, end, measure(font, cps, start, end)});
            return;
        }
        float pen = 0;
        uint32_t prev = 0;
        size_t breakAt = end;       // where this line ends
        size_t lastSpace = end;     // first space of the last run of spaces seen after a word
        bool seenWord = false;
        for (size_t i = start; i < end; ++i) {
            const uint32_t cp = cps[i];
            if (isSpace(cp)) {
                // Spaces before the first word are no break point, since breaking there would
                // leave a line without a word.
                if (seenWord && (i == start || !isSpace(cps[i - 1]))) lastSpace = i;
            } else {
                seenWord = true;
            }
            const LabelGlyph* g = font.glyph(cp);
            if (!g) continue;
            const float kern = prev ? font.kerning(prev, cp) : 0;
            // Spaces may run past the width, as they are trimmed at a break. Requiring i > start
            // leaves at least one code point per line, so the loop advances even when a single
            // glyph is too wide.
            if (!isSpace(cp) && pen + kern + g->xAdvance > wrapWidth && i > start) {
                breakAt = lastSpace < i ? lastSpace : i;
                break;
            }
            pen += kern + g->xAdvance;
            prev = cp;
        }
        if (breakAt == end) {
            // An empty paragraph also ends here and adds a line of width 0, which keeps blank
            // lines in the text.
            lines.push_back({start, end, measure(font, cps, start, end)});
            return;
        }
        size_t lineEnd = breakAt;
        while (lineEnd > start && isSpace(cps[lineEnd - 1])) --lineEnd;
        lines.push_back({start, lineEnd, measure(font, cps, start, lineEnd)});
        start = breakAt;
        while (start < end && isSpace(cps[start])) ++start;
        if (start >= end) return;
    }
}

}  // namespace

LabelLayoutResult layoutText(LabelFont& font, std::string_view text, const LabelLayoutSettings& settings) {
    LabelLayoutResult result;
    const std::vector<uint32_t> cps = decodeUtf8(text);
    const float wrapWidth = settings.dimensions.width > 0 ? settings.dimensions.width : settings.wrapWidth;
    std::vector<Line> lines;
    size_t paragraph = 0;
    // Runs one step past the last code point to close the final paragraph, so "a\n" gives two
    // lines. Empty text gives none.
    for (size_t i = 0; i <= cps.size() && !cps.empty(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            wrapParagraph(font, cps, paragraph, i, wrapWidth, lines);
            paragraph = i + 1;
        }
    }
    const float lineHeight = settings.lineHeight > 0 ? settings.lineHeight : font.lineHeight();
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const float boxWidth = settings.dimensions.width > 0 ? settings.dimensions.width : widest;
    const float textHeight = lineHeight * float(lines.size());
    const float boxHeight = settings.dimensions.height > 0 ? settings.dimensions.height : textHeight;
    // This is the top of the first line, with y up. For a box of 100 and text of 40 it is 100 for
    // TOP, 70 for CENTER and 40 for BOTTOM.
    float top = boxHeight;
    if (settings.vAlign == TextVAlignment::CENTER) top = boxHeight - std::floor((boxHeight - textHeight) / 2);
    else if (settings.vAlign == TextVAlignment::BOTTOM) top = textHeight;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        float x = 0;
        // A line of 45 in a box of 100 starts at 27, not 27.5.
        if (settings.hAlign == TextHAlignment::CENTER) x = std::floor((boxWidth - line.width) / 2);
        else if (settings.hAlign == TextHAlignment::RIGHT) x = boxWidth - line.width;
        const float lineTop = top - lineHeight * float(li);
        uint32_t prev = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const LabelGlyph* g = font.glyph(cps[i]);
            if (!g) continue;
            if (prev) x += font.kerning(prev, cps[i]);
            result.glyphs.push_back({cps[i], g, Vec2(x, lineTop)});
            x += g->xAdvance;
            prev = cps[i];
        }
    }
    result.contentSize = Size(boxWidth, boxHeight);
    result.lineCount = int(lines.size());
    return result;
}

}  // namespace eng
