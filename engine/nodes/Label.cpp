/*
 * Turns text, a font and layout settings into placed glyphs, then draws them as textured quads.
 * Changes to font, string, alignment, box or spacing end in relayout(), which rebuilds layout_ and
 * the content size; colours and blend are read only while drawing, so they need no new layout. The
 * layout holds raw pointers to glyphs owned by font_, so the two must change together. An outline
 * is a second font drawn first, at the pen positions laid out for the main font.
 */
#include "engine/nodes/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/GlyphCache.h"
#include "engine/nodes/LabelFontBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {
// One path shared by all labels. createWithSystemFont() copies it when it runs, so a later change
// leaves existing labels as they are.
std::string& systemFontFallback() {
    static std::string path;
    return path;
}
}  // namespace

Label* Label::create() { return createAutoreleased<Label>(); }

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    Label* label = create();
    // Settings are written directly, without the setters, because the font and string calls below
    // do the layout.
    label->settings_.hAlign = hAlign;
    label->settings_.wrapWidth = maxLineWidth > 0 ? maxLineWidth : 0;
    label->setBMFontFilePath(fntFile);
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* label = create();
    label->settings_.hAlign = hAlign;
    label->settings_.vAlign = vAlign;
    label->settings_.dimensions = dimensions;
    TTFConfig config;
    config.fontFilePath = fontFile;
    config.fontSize = fontSize;
    label->setTTFConfig(config);
    label->setString(text);
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    Label* label = create();
    label->settings_.hAlign = hAlign;
    label->settings_.wrapWidth = maxLineWidth > 0 ? maxLineWidth : 0;
    label->setTTFConfig(config);
    label->setString(text);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    const bool isFile = !fontName.empty() && FileUtils::getInstance().isFileExist(fontName);
    const std::string file = isFile ? fontName : systemFontFallback();
    return createWithTTF(text, file, fontSize, dimensions, hAlign, vAlign);
}

void Label::setSystemFontFallback(const std::string& fontFile) { systemFontFallback() = fontFile; }

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Score pop-ups fade a label with a tinted child label in it: both must follow the parent.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// The font is looked up before any member changes, so a failed load leaves the label as it was.
// Success resets ttfConfig_, which is how enableOutline() later knows there is no TrueType font to
// outline.
bool Label::setBMFontFilePath(const std::string& fntFile) {
    LabelFontBMFont* font = LabelFontBMFont::get(fntFile);
    if (!font) return false;
    bmFontPath_ = fntFile;
    ttfConfig_ = TTFConfig{};
    outlineFont_ = nullptr;
    font_ = font;
    // Must follow the font change at once: replacing font_ may release the old font, and layout_
    // still points to its glyphs until this call.
    relayout();
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // The cache works in whole pixels, so 12.5 asks for 13, while ttfConfig_ keeps the 12.5 it was
    // given.
    const int pixelSize = int(std::lround(config.fontSize));
    GlyphCache* font = GlyphCache::get(config.fontFilePath, pixelSize);
    if (!font) return false;
    ttfConfig_ = config;
    bmFontPath_.clear();
    font_ = font;
    // Uses the same pixel size as the main font, so its glyphs fit the same pens. If this load
    // fails the pointer is null and the text is drawn without an outline.
    outlineFont_ = config.outlineSize > 0 ? GlyphCache::get(config.fontFilePath, pixelSize, config.outlineSize)
                                          : nullptr;
    relayout();
    return true;
}

void Label::setFont(LabelFont* font) {
    font_ = font;
    outlineFont_ = nullptr;
    relayout();
}

void Label::setString(const std::string& text) {
    // Setting the same text again, as a counter refreshed each frame does, costs no layout.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setAlignment(TextHAlignment h) { setAlignment(h, settings_.vAlign); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == settings_.hAlign && v == settings_.vAlign) return;
    settings_.hAlign = h;
    settings_.vAlign = v;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0 before the comparison, so -1 on a side that already follows the text
    // counts as no change.
    const Size d(width > 0 ? width : 0, height > 0 ? height : 0);
    if (d == settings_.dimensions) return;
    settings_.dimensions = d;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = width > 0 ? width : 0;
    if (width == settings_.wrapWidth) return;
    settings_.wrapWidth = width;
    relayout();
}

void Label::setLineHeight(float height) {
    settings_.lineHeight = height > 0 ? height : 0;
    relayout();
}

float Label::getLineHeight() const {
    if (settings_.lineHeight > 0) return settings_.lineHeight;
    return font_ ? font_->lineHeight() : 0;
}

void Label::setTextColor(const Color4B& color) { textColor_ = color; }

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    if (ttfConfig_.fontFilePath.empty()) return;  // bitmap fonts carry their outline in the pictures
    // Works on a copy, so ttfConfig_ keeps its old size if setTTFConfig() fails.
    TTFConfig config = ttfConfig_;
    config.outlineSize = outlineSize;
    setTTFConfig(config);
}

void Label::disableOutline() {
    if (ttfConfig_.outlineSize == 0) return;
    TTFConfig config = ttfConfig_;
    config.outlineSize = 0;
    setTTFConfig(config);
}

void Label::relayout() {
    if (!font_) {
        // Without a font the label still takes its set dimensions as content size, with no glyphs
        // and a line count of 0.
        layout_ = LabelLayoutResult{};
        layout_.contentSize = settings_.dimensions;
    } else {
        layout_ = layoutText(*font_, text_, settings_);
    }
    setContentSize(layout_.contentSize);
}

void Label::drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, LabelFont& font, Color4B color) {
    if (color.a == 0) return;
    QuadCommand quad;
    quad.color = color;
    quad.blend = blend_;
    const bool sameFont = &font == font_.get();
    for (const PlacedGlyph& placed : layout_.glyphs) {
        // The layout's glyph pointers belong to font_; another font must be asked by code point,
        // and a glyph it lacks is skipped.
        const LabelGlyph* g = sameFont ? placed.glyph : font.glyph(placed.codePoint);
        if (!g || !g->texture) continue;
        // pictureOrigin() reads offsets and height through the glyph pointer, so a copy carries
        // this font's glyph and layout_ stays unchanged.
        PlacedGlyph p = placed;
        p.glyph = g;
        const Vec2 origin = p.pictureOrigin();
        quad.texture = g->texture;
        quad.textureRect = g->textureRect;
        quad.size = g->textureRect.size;
        quad.toWorld = nodeToWorld.concat(AffineTransform{1, 0, 0, 1, origin.x, origin.y});
        renderer.drawQuad(quad);
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!font_ || layout_.glyphs.empty()) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (outlineFont_) {
        // Drawn before the text so the glyphs cover its inner part. It follows the node's opacity
        // but not its colour: alpha 200 at opacity 128 gives 200 * 128 / 255 = 100.
        drawGlyphs(renderer, nodeToWorld, *outlineFont_,
                   Color4B(outlineColor_.r, outlineColor_.g, outlineColor_.b, uint8_t(outlineColor_.a * opacity / 255)));
    }
    const Color3B& c = getDisplayedColor();
    // Each channel is a product over 255, computed as int, so 255 on either side leaves the other
    // value unchanged.
    const Color4B color(uint8_t(c.r * textColor_.r / 255), uint8_t(c.g * textColor_.g / 255),
                        uint8_t(c.b * textColor_.b / 255), uint8_t(textColor_.a * opacity / 255));
    drawGlyphs(renderer, nodeToWorld, *font_, color);
}

}  // namespace eng
