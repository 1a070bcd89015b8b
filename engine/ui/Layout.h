#pragma once
// A container widget (the layouts' "Panel"): an optional background colour or picture, and
// optional clipping of its children to its rectangle.
#include "engine/ui/ImageRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled) { background_.setScale9Enabled(enabled); }
    void setBackGroundImageCapInsets(float left, float top, float right, float bottom) {
        background_.setInsets(left, top, right, bottom);
    }
    void removeBackGroundImage() { background_.load("", TextureResType::LOCAL); }

    // Children show only inside the rectangle, and touches outside it miss the widgets inside.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    bool clipsChildren() const override { return clipping_; }
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;

private:
    ImageRenderer background_;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_{255, 255, 255};
    uint8_t backgroundOpacity_ = 255;
    bool clipping_ = false;
};

// The layouts call it a panel.
using Panel = Layout;

}  // namespace eng::ui
