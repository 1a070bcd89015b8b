/*
 * Scrolls by moving one inner container inside a clipped view; child calls are forwarded to it,
 * and its position is the sole record of how far the content has scrolled. Touches arrive on the
 * view itself or from widgets inside it through interceptTouchEvent(), and both routes feed
 * dragBegan(), dragMoved() and dragEnded(). A release may start a timed scroll, which a scheduled
 * step advances to its target. Drags and timed scrolls write the same position, so dragBegan() and
 * the jumps stop a running scroll first.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Action.h"
#include "engine/scene/Touch.h"
#include "engine/ui/NodeCopy.h"

namespace eng::ui {

namespace {
const char* const kAutoScrollKey = "ScrollView.autoScroll";

// NaN is tested first because std::clamp would return it unchanged, and it would then reach the
// container's position.
float clampPercent(float percent) { return std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f); }
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = createInnerContainer();
    inner_->setName("InnerContainer");
    // The base class version is named because this class's addChild() puts children into inner_,
    // which here would mean adding the container to itself.
    Layout::addChild(inner_, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

Layout* ScrollView::createInnerContainer() { return Layout::create(); }

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == inner_) inner_->removeChild(child, cleanup);
    else Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

Node* ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return inner_->getChildByTag(tag); }

// The container's bottom left corner sits at its position, so a view 100 high with content 300
// high scrolls between y -200 (top shown) and 0 (bottom shown). Capping at 0 keeps low <= high,
// which std::clamp requires.
Vec2 ScrollView::minPosition() const {
    const Size view = getContentSize();
    const Size inner = inner_->getContentSize();
    return Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clampedPosition(const Vec2& position) const {
    const Vec2 low = minPosition(), high = maxPosition();
    return Vec2(std::clamp(position.x, low.x, high.x), std::clamp(position.y, low.y, high.y));
}

// Vertical percent starts at the low end: with low.y at -200, 25 percent gives -200 * 0.75 = -150,
// while horizontally 25 percent of a low.x of -200 gives -50.
Vec2 ScrollView::positionForPercent(float horizontal, float vertical) const {
    const Vec2 low = minPosition();
    return Vec2(low.x * clampPercent(horizontal) / 100.0f, low.y * (1.0f - clampPercent(vertical) / 100.0f));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // Keep what is shown at the top left where it is.
    const float fromTop = inner_->getPositionY() + old.height;
    // In a view 100 high, content 300 high at y -200 that grows to 500 moves to y -400, so its top
    // stays at 100. The size is set first because clampedPosition() reads the new range from it.
    inner_->setContentSize(fitted);
    inner_->setPosition(clampedPosition(Vec2(inner_->getPositionX(), fromTop - fitted.height)));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    stopAutoScroll();
    inner_->setPosition(clampedPosition(position));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Applying the container's present size again grows it to the new view if needed and brings
    // its position back into range. inner_ is null until init() creates it.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    inner_->setPosition(Vec2(inner_->getPositionX(), positionForPercent(0, percent).y));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    inner_->setPosition(Vec2(positionForPercent(percent, 0).x, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    inner_->setPosition(positionForPercent(percent.x, percent.y));
}

float ScrollView::getScrolledPercentVertical() const {
    // Inverse of positionForPercent(): y -150 with low -200 gives 25. Content without a range
    // reports 0 instead of dividing by zero; content pulled past an end goes outside 0 to 100,
    // such as -25 at y -250.
    const float low = minPosition().y;
    return low < 0 ? (1.0f - inner_->getPositionY() / low) * 100.0f : 0.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float low = minPosition().x;
    return low < 0 ? inner_->getPositionX() / low * 100.0f : 0.0f;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // The target keeps the present x, so starting this during a horizontal scroll replaces that
    // scroll and freezes x where it is.
    startAutoScroll(Vec2(inner_->getPositionX(), positionForPercent(0, percent).y), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    startAutoScroll(Vec2(positionForPercent(percent, 0).x, inner_->getPositionY()), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    if (!(seconds > 0)) {  // zero, negative or NaN: at once
        stopAutoScroll();
        inner_->setPosition(target);
        return;
    }
    autoStart_ = inner_->getPosition();
    autoTarget_ = target;
    autoDuration_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    autoScrolling_ = true;
    schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
}

void ScrollView::stepAutoScroll(float dt) {
    autoElapsed_ += dt;
    // The small tolerance keeps rounding in the summed frame times from costing one more frame.
    // The target is then set directly, so the end position is exact.
    if (autoElapsed_ + kActionTimeEpsilon >= autoDuration_) {
        inner_->setPosition(autoTarget_);
        stopAutoScroll();
        return;
    }
    float t = float(autoElapsed_ / autoDuration_);
    // Cubic ease-out: half the time covers 1 - 0.125 = 0.875 of the way.
    if (autoAttenuated_) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    inner_->setPosition(autoStart_ + (autoTarget_ - autoStart_) * t);
}

void ScrollView::stopAutoScroll() {
    if (!autoScrolling_) return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::dragBegan(Touch*) {
    stopAutoScroll();
    dragging_ = true;
    velocity_ = Vec2();
    movedYet_ = false;
    lastMoveFrame_ = Director::getInstance()->getTotalFrames();
}

void ScrollView::dragMoved(Touch* touch) {
    if (!dragging_) return;
    Vec2 delta = touch->getDelta();
    // The finger moves in world units; the content moves in this view's units.
    const Vec2 origin = convertToNodeSpace(Vec2());
    delta = convertToNodeSpace(delta) - origin;
    if (direction_ == Direction::VERTICAL) delta.x = 0;
    else if (direction_ == Direction::HORIZONTAL) delta.y = 0;
    else if (direction_ == Direction::NONE) return;
    const Vec2 current = inner_->getPosition();
    Vec2 next;
    if (!bounce_) {
        next = clampedPosition(current + delta);
    } else {
        // Past the ends the content follows the finger at half speed.
        const Vec2 clamped = clampedPosition(current);
        // Each axis is tested at its position before the move, so the move that crosses an end
        // counts in full: from y -5 a delta of 20 leads to 15, and the next 20 leads to 25.
        if (clamped.x != current.x) delta.x *= 0.5f;
        if (clamped.y != current.y) delta.y *= 0.5f;
        next = current + delta;
    }
    inner_->setPosition(next);
    // The speed the content moved at, smoothed over the last few moves, for the fling.
    Director* director = Director::getInstance();
    const unsigned long frame = director->getTotalFrames();
    // Moves may be frames apart: a 10-unit move over two frames of 1/60 s is 300 units per second.
    // The lower limits keep the divisor above zero, also for two moves in one frame.
    const float seconds = std::max(director->getDeltaTime(), 1.0f / 240.0f) * float(std::max(1ul, frame - lastMoveFrame_));
    const Vec2 sample = (next - current) * (1.0f / seconds);
    // The first sample is taken whole, since averaging it with the initial zero would halve it.
    velocity_ = movedYet_ ? velocity_ * 0.5f + sample * 0.5f : sample;
    movedYet_ = true;
    lastMoveFrame_ = frame;
}

void ScrollView::dragEnded() {
    if (!dragging_) return;
    dragging_ = false;
    const Vec2 current = inner_->getPosition();
    const Vec2 clamped = clampedPosition(current);
    if (clamped != current) {
        startAutoScroll(clamped, kBounceBackDuration, true);
        return;
    }
    // A finger that stopped before lifting throws nothing.
    const unsigned long idle = Director::getInstance()->getTotalFrames() - lastMoveFrame_;
    if (idle > kFlingIdleFrames || velocity_.length() < kFlingMinSpeed) return;
    // An eased-out scroll whose starting speed is the finger's: cubic ease-out starts at 3 x the
    // mean speed, so it covers a third of speed x time.
    const Vec2 target = clampedPosition(current + velocity_ * (kFlingDuration / 3.0f));
    if (target != current) startAutoScroll(target, kFlingDuration, true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    dragBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    dragMoved(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    dragEnded();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    dragEnded();
}

// These phases are not passed further up, so an outer scroll view does not see touches on widgets
// inside this one.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
        case TouchEventType::BEGAN: dragBegan(touch); break;
        case TouchEventType::MOVED:
            // The content follows from the first move, but the widget under the finger keeps its
            // press until the finger is more than 10 units from its start; after that its touch
            // ends as CANCELED.
            if (sender != this && touch->getLocation().distance(touch->getStartLocation()) > kChildFocusCancelOffset)
                sender->yieldTouch();
            dragMoved(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED: dragEnded(); break;
    }
}

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

// Drag and timed scroll state is left out, so a copy starts at rest; copyClonedChildren() adds the
// contents afterwards.
void ScrollView::copySpecialProperties(const Widget* source) {
    Layout::copySpecialProperties(source);
    auto* view = static_cast<const ScrollView*>(source);
    direction_ = view->direction_;
    bounce_ = view->bounce_;
    copyNodeProperties(view->inner_, inner_);
}

void ScrollView::copyClonedChildren(const Widget* source) {
    auto* view = static_cast<const ScrollView*>(source);
    for (Node* child : view->inner_->getChildren())
        if (Node* copy = cloneNodeTree(child)) inner_->addChild(copy, child->getLocalZOrder());
    // Children of the view itself other than its content (rare: decorations added by hand).
    for (Node* child : view->Node::getChildren()) {
        // The copy already has a container of its own from init().
        if (child == view->inner_) continue;
        if (Node* copy = cloneNodeTree(child)) Layout::addChild(copy, child->getLocalZOrder());
    }
}

}  // namespace eng::ui
