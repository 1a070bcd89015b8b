/*
 * Gives Widget a pressable look made of three pictures and a label, all held as members that draw
 * paints itself. Cloning goes through createCloneInstance and copySpecialProperties, so a field
 * added here must be copied there too or clones fall back to its default.
 */
#pragma once
// A push button: normal, pressed and disabled pictures (files or sprite frames), an optional
// title, nine-slice option and zoom on press.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    static Button* create();
    // Pictures left empty have fallbacks: pressed shows the normal one, disabled shows the normal
    // one at half brightness.
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled, TextureResType type);

    // Touchable from the start.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    // Also offers the picture's size to the widget, which the pressed and disabled loaders do not.
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalTextureName() const { return normal_.name(); }

    void setScale9Enabled(bool enabled);
    // The normal picture can answer for all three because the setter changes them together.
    bool isScale9Enabled() const { return normal_.isScale9Enabled(); }
    void setCapInsets(float left, float top, float right, float bottom);

    // Zoom on press: the pictures and title grow by the zoom scale while pressed.
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // A fraction added to 1, not the final factor: 0.25 draws the pressed button at 1.25 times its
    // size. It has no effect unless the pressed action is enabled.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    // Null until a title setter has created the label. Changing the font name or size replaces the
    // label, so fetch it again afterwards instead of keeping the pointer.
    Label* getTitleRenderer() const { return title_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    Label* titleLabel();

    ImageRenderer normal_, pressed_, disabled_;
    // Counted reference to the current label; empty while the button has no title.
    RefPtr<Label> title_;
    std::string titleFont_;
    float titleFontSize_ = 20;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace eng::ui
