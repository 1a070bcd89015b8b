#pragma once
// A text widget drawn with a TrueType font (or a bitmap font when the font names a .fnt file).
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Text : public Widget {
public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    size_t getStringLength() const { return label_->getString().size(); }
    // A TTF file, a .fnt file, or "" for the default font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    // The size of the laid-out text.
    Size getAutoRenderSize() const { return label_->getContentSize(); }
    Label* getVirtualRenderer() const { return label_.get(); }

    void ignoreContentAdaptWithSize(bool ignore) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // A label for a font name as layouts write it: a .fnt file gives a bitmap-font label, anything
    // else a TTF label (the default font for "").
    static Label* createLabel(const std::string& fontName, float fontSize, const std::string& text);
    // Draws a label centred on a content box, with the widget's displayed colour and opacity.
    static void drawLabel(Label* label, Renderer& renderer, const AffineTransform& toWorld, const Vec2& centre,
                          const Color3B& color, uint8_t opacity);

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;
    void onSizeChanged() override;

private:
    void rebuildLabel();
    void fitSize();

    RefPtr<Label> label_;
    std::string fontName_;
    float fontSize_ = 20;
};

}  // namespace eng::ui
