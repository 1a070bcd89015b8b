/*
 * Shows a horizontal part of one picture according to a percentage. Loading a picture also adapts
 * the widget to the picture's size, and drawing fits the picture to the widget's current size,
 * clipping it when the bar is partly filled.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    return createAutoreleased<LoadingBar>(textureName, type, percentage);
}

bool LoadingBar::init() { return Widget::init(); }

bool LoadingBar::init(const std::string& textureName, TextureResType type, float percentage) {
    if (!Widget::init()) return false;
    loadTexture(textureName, type);
    setPercent(percentage);
    return true;
}

void LoadingBar::loadTexture(const std::string& textureName, TextureResType type) {
    image_.load(textureName, type);
    adaptToPictureSize(image_.pictureSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN needs its own test, since std::clamp would let it through.
    percent_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::setScale9Enabled(bool enabled) {
    image_.setScale9Enabled(enabled);
    // A nine-slice picture is meant to stretch, so the widget stops taking its size from the
    // picture.
    if (enabled) ignoreContentAdaptWithSize(false);
}

// Empty bars draw nothing and full ones skip the clip. At 25 percent of a 200 wide bar, shown is
// 50: LEFT opens the window at x = 0, RIGHT at x = 150.
void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    if (percent_ <= 0 || size.width <= 0) return;
    if (percent_ >= 100) {
        image_.draw(renderer, nodeToWorld, size, getDisplayedColor(), getDisplayedOpacity());
        return;
    }
    // The whole picture drawn through a window of the shown part: works for any frame (trimmed,
    // rotated) and keeps the picture from squeezing.
    const float shown = size.width * percent_ / 100.0f;
    const float x = direction_ == Direction::LEFT ? 0.0f : size.width - shown;
    renderer.beginClip(false, 1.0f, [&] {
        renderer.drawSolidRect(Rect(x, 0, shown, size.height), nodeToWorld, Color4B(255, 255, 255, 255));
    });
    image_.draw(renderer, nodeToWorld, size, getDisplayedColor(), getDisplayedOpacity());
    renderer.endClip();
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget* source) {
    auto* bar = static_cast<const LoadingBar*>(source);
    image_.copyFrom(bar->image_);
    percent_ = bar->percent_;
    direction_ = bar->direction_;
}

}  // namespace eng::ui
