/*
 * Converts between window pixels and design units. Each accepted change of frame or design size
 * ends in updateScale; the visible area, viewport and point conversions are worked out from the
 * two scales when asked, so there is no other derived state to keep in step. The design area is
 * centred in the frame under every policy.
 */
#include "engine/scene/View.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

View* View::create(const std::string& title, const Size& frameSize) {
    return createAutoreleased<View>(title, frameSize);
}

bool View::init(const std::string& title, const Size& frameSize) {
    title_ = title;
    frameSize_ = frameSize;
    updateScale();
    return true;
}

void View::setFrameSize(const Size& frameSize) {
    frameSize_ = frameSize;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logError("View: design resolution %gx%g refused; keeping the previous one", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    updateScale();
}

void View::updateScale() {
    if (!hasDesign_) designSize_ = frameSize_;
    // An empty frame or design would give a zero or infinite scale, and the other methods divide
    // by the scales, so 1 is used.
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 || frameSize_.height <= 0) {
        scaleX_ = scaleY_ = 1;
        return;
    }
    const float sx = frameSize_.width / designSize_.width;
    const float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(sx, sy); break;
    case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(sx, sy); break;
    case ResolutionPolicy::EXACT_FIT: scaleX_ = sx; scaleY_ = sy; break;
    }
}

Size View::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return designSize_;
    // For a 500x500 design in a 1000x500 frame the ratios are 2 and 1, so the scale is 2 and
    // 500x250 design units are visible, with their origin at (0, 125).
    return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ != ResolutionPolicy::NO_BORDER) return Vec2::ZERO;
    const Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
}

Rect View::getViewportRect() const {
    const float w = designSize_.width * scaleX_;
    const float h = designSize_.height * scaleY_;
    // A negative origin means cropping: the same example gives a 1000x1000 area at (0, -250).
    return Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Vec2 View::windowToDesign(const Vec2& windowPoint) const {
    const Rect viewport = getViewportRect();
    // The viewport offset is in pixels and must come off before dividing. In that example the
    // window's top-left pixel maps to y = 500 - 250 / 2 = 375, the top of the visible area.
    return Vec2((windowPoint.x - viewport.origin.x) / scaleX_,
                designSize_.height - (windowPoint.y - viewport.origin.y) / scaleY_);
}

Vec2 View::designToWindow(const Vec2& designPoint) const {
    const Rect viewport = getViewportRect();
    return Vec2(designPoint.x * scaleX_ + viewport.origin.x,
                (designSize_.height - designPoint.y) * scaleY_ + viewport.origin.y);
}

}  // namespace eng
