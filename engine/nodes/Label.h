#pragma once
// A text node drawn from a bitmap font (.fnt) or a TrueType font (through FreeType).
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelFont.h"
#include "engine/nodes/LabelLayout.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
};

// The content size is the laid-out text (or the dimensions, when set); the anchor is the centre.
// Colour and opacity cascade to child nodes. A font that cannot be loaded is logged and gives a
// label that draws nothing, never a null pointer.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    // A TTF label; fontName is a font file, else the fallback set below is used.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // The TTF file used when a "system" font name is no file ("" by default: such labels stay empty).
    static void setSystemFontFallback(const std::string& fontFile);

    bool init() override;

    // Switch the font; false (logged, text kept) when it cannot be loaded.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return ttfConfig_; }
    // Uses a font object directly (tests, custom fonts).
    void setFont(LabelFont* font);
    LabelFont* getFont() const { return font_.get(); }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, settings_.vAlign); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(settings_.hAlign, v); }
    TextHAlignment getHorizontalAlignment() const { return settings_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return settings_.vAlign; }

    // The box the text wraps and aligns in; zero sides follow the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return settings_.dimensions; }
    void setWidth(float width) { setDimensions(width, settings_.dimensions.height); }
    void setHeight(float height) { setDimensions(settings_.dimensions.width, height); }
    float getWidth() const { return settings_.dimensions.width; }
    float getHeight() const { return settings_.dimensions.height; }
    // Wraps lines longer than this without fixing the content width; 0 turns it off.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return settings_.wrapWidth; }
    // 0 returns to the font's line height.
    void setLineHeight(float height);
    float getLineHeight() const;

    // The glyph colour (multiplied with the node's colour; TTF labels use it as their text colour).
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // An outline of that many pixels in that colour under the glyphs (TTF labels only).
    void enableOutline(const Color4B& color, int outlineSize);
    void disableOutline();

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // The laid-out glyphs (content space), for tests and tools.
    const LabelLayoutResult& getLayout() const { return layout_; }
    int getLineCount() const { return layout_.lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void relayout();
    void drawGlyphs(Renderer& renderer, const AffineTransform& nodeToWorld, LabelFont& font, Color4B color);

    RefPtr<LabelFont> font_;
    RefPtr<LabelFont> outlineFont_;
    std::string bmFontPath_;
    TTFConfig ttfConfig_;
    std::string text_;
    LabelLayoutSettings settings_;
    LabelLayoutResult layout_;
    Color4B textColor_{255, 255, 255, 255};
    Color4B outlineColor_{0, 0, 0, 255};
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
