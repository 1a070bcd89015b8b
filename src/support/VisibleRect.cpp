/*
 * Derives anchor points from the director's visible rectangle. Its origin is the lower left corner
 * and y grows upwards, so the top edge is origin plus height. The origin need not be zero, which
 * is why every point starts from it. Points are computed afresh on each call, so one that a caller
 * keeps does not follow a later change of the view.
 */
#include "src/support/VisibleRect.h"

#include "engine/scene/Director.h"

eng::Rect VisibleRect::visibleRect_;

eng::Rect VisibleRect::getVisibleRect() {
    const eng::Director* director = eng::Director::getInstance();
    visibleRect_ = eng::Rect(director->getVisibleOrigin(), director->getVisibleSize());
    return visibleRect_;
}

float VisibleRect::getVisibleWidth() { return getVisibleRect().size.width; }
float VisibleRect::getVisibleHeight() { return getVisibleRect().size.height; }

// With origin (0, 160) and size 720 x 960 this gives (0, 640), halfway up the visible part.
eng::Vec2 VisibleRect::left() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x, r.origin.y + r.size.height / 2};
}
eng::Vec2 VisibleRect::right() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height / 2};
}
eng::Vec2 VisibleRect::top() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height};
}
eng::Vec2 VisibleRect::bottom() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y};
}
eng::Vec2 VisibleRect::center() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}
// The same rectangle gives (0, 1120) here: 160 + 960.
eng::Vec2 VisibleRect::leftTop() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x, r.origin.y + r.size.height};
}
eng::Vec2 VisibleRect::rightTop() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y + r.size.height};
}
eng::Vec2 VisibleRect::leftBottom() { return getVisibleRect().origin; }
eng::Vec2 VisibleRect::rightBottom() {
    const eng::Rect r = getVisibleRect();
    return {r.origin.x + r.size.width, r.origin.y};
}
