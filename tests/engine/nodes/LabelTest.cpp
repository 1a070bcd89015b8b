// Labels: glyph placement from a tiny .fnt, kerning, lines, wrap, alignment, TTF glyphs, bad fonts.
#include <gtest/gtest.h>

#include "engine/nodes/GlyphCache.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelFontBMFont.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/nodes/NodesTestUtil.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"

using namespace eng;
using hmtest::Canvas;
using nodestest::colorName;

namespace {

// The expected numbers below rest on this font's metrics: A advances 3, B advances 4, a space 2,
// the pair A then B is pulled together by 1, and a line is 4 high.
const std::string kFont = hmtest::fixturePath("nodes/label_font.fnt");

// Draws the label with its bottom-left corner on the canvas corner and returns one character per
// pixel, top row first. The anchor and position of the label passed in are changed and stay
// changed.
std::string drawn(Label* label, int w, int h) {
    Canvas canvas(w, h);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(0, 0);
    label->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    return canvas.map(colorName);
}

// Pen x of each placed glyph in text order, with the lines following one another; a drop back to a
// smaller x marks a new line. Spaces are placed glyphs too and have their own entry.
std::vector<float> penXs(const Label* label) {
    std::vector<float> xs;
    for (const PlacedGlyph& g : label->getLayout().glyphs) xs.push_back(g.pen.x);
    return xs;
}

}  // namespace

TEST(LabelTest, BMFontGlyphsLandOnTheirPixelsWithKerning) {
    Label* label = Label::createWithBMFont(kFont, "AB");
    // A advances 3, kerning A->B -1, B advances 4: the pen travels 6; one line of height 4.
    EXPECT_EQ(label->getContentSize(), Size(6, 4));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The pen for B stands at 3 - 1 = 2, yet its green starts in column 3, because the glyph's
    // picture sits one pixel right of the pen. The canvas is one column wider than the text, so a
    // spill to the right would show.
    EXPECT_EQ(drawn(label, 7, 4),
              "...GGG.\n"
              "RR.GGG.\n"
              "RR.....\n"
              "RR.....\n");
}

TEST(LabelTest, LinesStackByLineHeightAndAlign) {
    struct Case {
        TextHAlignment align;
        std::vector<float> pens;  // A B on line 1, A on line 2
    } cases[] = {
        {TextHAlignment::LEFT, {0, 2, 0}},
        {TextHAlignment::CENTER, {0, 2, 1}},  // (6 - 3) / 2 rounded down
        {TextHAlignment::RIGHT, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithBMFont(kFont, "AB\nA", c.align);
        EXPECT_EQ(label->getLineCount(), 2);
        EXPECT_EQ(label->getContentSize(), Size(6, 8));
        EXPECT_EQ(penXs(label), c.pens) << int(c.align);
        EXPECT_EQ(label->getLayout().glyphs[2].pen.y, 4);  // second line's top
    }
    Label* label = Label::createWithBMFont(kFont, "AB\nA", TextHAlignment::RIGHT);
    EXPECT_EQ(drawn(label, 6, 8),
              "...GGG\n"
              "RR.GGG\n"
              "RR....\n"
              "RR....\n"
              "......\n"
              "...RR.\n"
              "...RR.\n"
              "...RR.\n");
}

TEST(LabelTest, WordWrapBreaksAtSpacesAndDropsThem) {
    struct Case {
        float width;
        // Width 0 means no wrapping. A line that fits exactly stays whole: 13 holds the full text
        // and 8 holds "A A" (3 + 2 + 3), while 7 leaves one letter per line. Width 2 is narrower
        // than a single A, which still gets a line of its own instead of being dropped or looping.
        int lines;
    } cases[] = {{0, 1}, {100, 1}, {13, 1}, {8, 2}, {7, 3}, {2, 3}};
    for (const Case& c : cases) {
        // "A A A" is 3 + 2 + 3 + 2 + 3 = 13 wide.
        Label* label = Label::createWithBMFont(kFont, "A A A", TextHAlignment::LEFT, c.width);
        EXPECT_EQ(label->getLineCount(), c.lines) << c.width;
    }
    Label* label = Label::createWithBMFont(kFont, "A A A", TextHAlignment::LEFT, 8);
    // Lines "A A" and "A": the space at the break is gone, so line 2 starts at the left edge.
    EXPECT_EQ(penXs(label), (std::vector<float>{0, 3, 5, 0}));
    EXPECT_EQ(label->getContentSize(), Size(8, 8));
}

TEST(LabelTest, AWordLongerThanTheWidthBreaksBetweenLetters) {
    Label* label = Label::createWithBMFont(kFont, "AAAA", TextHAlignment::LEFT, 7);
    EXPECT_EQ(label->getLineCount(), 2);
    // Two letters take 6 of the 7 units and a third would need 9, so the break falls after the
    // second and the pen starts again at 0.
    EXPECT_EQ(penXs(label), (std::vector<float>{0, 3, 0, 3}));
}

TEST(LabelTest, DimensionsFixTheBoxAndAlignInsideIt) {
    Label* label = Label::createWithBMFont(kFont, "A");
    label->setDimensions(10, 12);
    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), Size(10, 12));
    ASSERT_EQ(label->getLayout().glyphs.size(), 1u);
    // Right aligned, the 3 wide A starts at 10 - 3 = 7. At the bottom the line fills 0 to 4, so
    // its top is at 4; centred below, it fills 4 to 8 in the 12 high box and the top is at 8.
    EXPECT_EQ(label->getLayout().glyphs[0].pen, Vec2(7, 4));
    label->setVerticalAlignment(TextVAlignment::CENTER);
    EXPECT_EQ(label->getLayout().glyphs[0].pen, Vec2(7, 8));
    label->setWidth(4);  // wraps at the box width too
    label->setString("A A");
    EXPECT_EQ(label->getLineCount(), 2);
}

TEST(LabelTest, SetStringRelaysOutAndEmptyTextHasNoSize) {
    Label* label = Label::createWithBMFont(kFont, "A");
    EXPECT_EQ(label->getContentSize(), Size(3, 4));
    label->setString("ABA");
    EXPECT_EQ(label->getString(), "ABA");
    EXPECT_EQ(label->getContentSize(), Size(9, 4));  // 3 - 1 + 4 + 3
    label->setString("");
    // Empty text drops the line height as well: the size is 0 x 0, not 0 x 4.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(label->getLayout().glyphs.empty());
}

TEST(LabelTest, ColourAndOpacityTintGlyphsAndCascadeToChildren) {
    Label* label = Label::createWithBMFont(kFont, "A");
    Label* child = Label::createWithBMFont(kFont, "A");
    label->addChild(child);
    label->setColor(Color3B(0, 0, 0));
    label->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(0, 0, 0));
    Canvas canvas(3, 4);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // Hidden so that the child's own half transparent glyph cannot blend into the pixel read
    // below.
    child->setVisible(false);
    label->visit(canvas.renderer, AffineTransform::IDENTITY, true);
    // Red glyph tinted black at half opacity: black, alpha 128 (premultiplied).
    EXPECT_EQ(canvas.at(0, 2), packPixel(0, 0, 0, 128));
}

TEST(LabelTest, GlyphOutsideItsPageIsSkippedWithOneLogLine) {
    // A font kept from an earlier load could be reused without being parsed, and the message would
    // then be missing from this capture.
    LabelFontBMFont::purgeCache();
    hmtest::LogCapture log;
    Label* label = Label::createWithBMFont(hmtest::fixturePath("nodes/label_outside.fnt"), "ACB");
    EXPECT_TRUE(log.contains("outside"));
    EXPECT_EQ(log.lines().size(), 1u) << log.joined();
    // C is skipped: "AB" remains, laid out as without it (kerning applies to the glyphs drawn).
    EXPECT_EQ(penXs(label), (std::vector<float>{0, 2}));
}

TEST(LabelTest, MissingFontGivesAnEmptyLabelNotANullOne) {
    hmtest::LogCapture log;
    Label* label = Label::createWithBMFont("fonts/no_such_font.fnt", "123");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.contains("no_such_font.fnt"));
    // The text is kept even without a font, so callers can go on using the label; it just draws
    // nothing.
    EXPECT_EQ(label->getString(), "123");
    EXPECT_EQ(drawn(label, 4, 4), "....\n....\n....\n....\n");
    Label* ttf = Label::createWithTTF("x", "fonts/no_such_font.ttf", 20);
    ASSERT_NE(ttf, nullptr);
    EXPECT_TRUE(log.contains("no_such_font.ttf"));
}

TEST(LabelTest, MalformedUtf8IsSkippedNotFatal) {
    // The literal is split before B because a hex escape takes every hex digit that follows:
    // "\xA9B" would be read as a single escape.
    EXPECT_EQ(decodeUtf8("A\xC3\xA9" "B"), (std::vector<uint32_t>{'A', 0xE9, 'B'}));
    // 0xFF cannot begin a UTF-8 sequence, and 0xC3 announces a second byte that the string does
    // not have. Both are dropped and the A before them stays.
    EXPECT_EQ(decodeUtf8("A\xFF\xC3"), (std::vector<uint32_t>{'A'}));
    // 0xE2 opens a three byte sequence, but only two bytes are there, so the result is empty.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), (std::vector<uint32_t>{}));
    Label* label = Label::createWithBMFont(kFont, "A\xFF\xE2\x82\xAC" "B");  // euro sign: not in the font
    // The stray byte is dropped in decoding and the euro sign for want of a glyph. B then follows
    // A directly, kerning included: 3 - 1 = 2.
    EXPECT_EQ(penXs(label), (std::vector<float>{0, 2}));
}

TEST(LabelTest, TtfLabelRendersGlyphsIntoItsAtlas) {
    const std::string font = hmtest::resourcePath("torvena/cambria.ttf");
    Label* label = Label::createWithTTF("Hi", font, 24);
    // Asked for with the label's own font path and size, so the line height and atlas pages can be
    // compared with what the label produced.
    GlyphCache* cache = GlyphCache::get(font, 24);
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(label->getContentSize().height, cache->lineHeight());
    EXPECT_GT(label->getContentSize().width, 10);
    ASSERT_EQ(label->getLayout().glyphs.size(), 2u);
    EXPECT_EQ(cache->atlasPageCount(), 1u);

    // Counts the pixels with any alpha. The canvas is 8 larger than the text and the label sits at
    // (4, 4), which leaves a border of 4 on each side, so an outline of width 2 is not cut off.
    auto covered = [](Label* l) {
        Canvas canvas(int(l->getContentSize().width) + 8, int(l->getContentSize().height) + 8);
        l->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        l->setPosition(4, 4);
        l->visit(canvas.renderer, AffineTransform::IDENTITY, true);
        int n = 0;
        for (int y = 0; y < canvas.image.getHeight(); ++y)
            for (int x = 0; x < canvas.image.getWidth(); ++x) n += pixelA(canvas.at(x, y)) > 0;
        return n;
    };
    const int plain = covered(label);
    EXPECT_GT(plain, 20);
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    EXPECT_GT(covered(label), plain);
    // Same layout rules as bitmap fonts: a second line one line height lower.
    label->setString("Hi\nHi");
    EXPECT_EQ(label->getLineCount(), 2);
    // The outline is still switched on here, so the exact height also tells that it adds nothing
    // to the line height.
    EXPECT_EQ(label->getContentSize().height, 2 * cache->lineHeight());
}
