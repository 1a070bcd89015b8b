/*
 * A container that paints an optional solid colour and then a picture behind its content, and can
 * clip its whole subtree to its own rectangle. Clipping wraps the ordinary widget visit, so the
 * background is clipped as well.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Containers are laid out from their corner, as the layouts write them.
    setAnchorPoint(Vec2(0, 0));
    return true;
}

// Unlike ImageView, loading a picture here leaves the layout's size alone.
void Layout::setBackGroundImage(const std::string& name, TextureResType type) { background_.load(name, type); }

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    if (!clipping_) {
        Widget::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    // The clip shape needs the layout's own transform, whereas Widget::visit below still takes the
    // parent's.
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    const Size size = getContentSize();
    renderer.beginClip(false, 1.0f, [&] {
        renderer.drawSolidRect(Rect(Vec2(), size), toWorld, Color4B(255, 255, 255, 255));
    });
    Widget::visit(renderer, parentToWorld, parentDirty);
    // Must pair with beginClip, or later nodes would be drawn clipped too.
    renderer.endClip();
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    if (colorType_ == BackGroundColorType::SOLID) {
        const Color3B tint = getDisplayedColor();
        // Each channel is scaled by the tint: 200 under a tint of 128 gives 200 * 128 / 255, cut
        // to 100.
        const Color4B color(uint8_t(backgroundColor_.r * tint.r / 255), uint8_t(backgroundColor_.g * tint.g / 255),
                            uint8_t(backgroundColor_.b * tint.b / 255),
                            uint8_t(backgroundOpacity_ * getDisplayedOpacity() / 255));
        renderer.drawSolidRect(Rect(Vec2(), size), nodeToWorld, color);
    }
    background_.draw(renderer, nodeToWorld, size, getDisplayedColor(), getDisplayedOpacity());
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* source) {
    auto* layout = static_cast<const Layout*>(source);
    background_.copyFrom(layout->background_);
    colorType_ = layout->colorType_;
    backgroundColor_ = layout->backgroundColor_;
    backgroundOpacity_ = layout->backgroundOpacity_;
    clipping_ = layout->clipping_;
}

}  // namespace eng::ui
