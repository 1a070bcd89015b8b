/*
 * Turns raw touches into widget events: the listener's callbacks lead to the touch handlers, which
 * test the hit, update the pressed look, offer the phase to the enclosing widget and then call the
 * user's callback. The enclosing widget comes first so that a scroll view can take the touch over
 * with yieldTouch(), which makes the release end as CANCELED. The look follows from bright_,
 * enabled_ and the bright style, and reaches subclasses through the onPressStateChanged hooks.
 * clone() rebuilds the same state on a new widget in a fixed order.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Touch.h"
#include "engine/ui/NodeCopy.h"

namespace eng::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // brightStyle_ starts as NONE, so this counts as a change and runs the hook for the normal
    // look.
    setBrightStyle(BrightStyle::NORMAL);
    return true;
}

// The listener's callbacks capture this, so it must not stay registered after the widget is gone.
Widget::~Widget() { unregisterListener(); }

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        highlighted_ = false;
        onPressStateChangedToDisabled();
    } else {
        setBrightStyle(BrightStyle::NORMAL);
        // Called directly because setBrightStyle() returns early when the style was NORMAL
        // already, which would leave the disabled look in place.
        if (bright_) onPressStateChangedToNormal();
        else onPressStateChangedToDisabled();
    }
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (!bright) {
        brightStyle_ = BrightStyle::NONE;
        onPressStateChangedToDisabled();
    } else {
        // Clearing the style first makes setBrightStyle() see a change and run the hook. On a
        // disabled widget it returns before the hook, so the disabled look stays.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) return;
    brightStyle_ = style;
    if (!bright_ || !enabled_) return;
    if (style == BrightStyle::HIGHLIGHT) onPressStateChangedToPressed();
    else onPressStateChangedToNormal();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    // The flag is kept even when the look does not change, because onTouchEnded() reads it: a
    // widget that is not bright can still be clicked.
    if (!bright_ || !enabled_) return;
    setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (enabled) registerListener();
    else unregisterListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::registerListener() {
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::unregisterListener() {
    if (!listener_) return;
    // The dispatcher may have dropped the listener already, for instance on a removal with
    // cleanup.
    if (listener_->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    listener_ = nullptr;
}

void Widget::onEnter() {
    Node::onEnter();
    // A removal with cleanup drops the listener; a widget added again keeps taking touches.
    if (touchEnabled_) registerListener();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2(), getContentSize()).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Plain nodes and widgets that do not clip are passed over. A button scrolled out of a clipped
    // view is rejected here although its own rectangle contains the point.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->clipsChildren() && !widget->hitTest(worldPoint)) return false;
    }
    return true;
}

void Widget::setContentSize(const Size& size) {
    // Cleared before the comparison, so giving the widget the size it already has still fixes that
    // size.
    ignoreSize_ = false;
    if (size == getContentSize()) return;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }

void Widget::adaptToPictureSize(const Size& pictureSize) {
    if (!ignoreSize_ || pictureSize == getContentSize()) return;
    // The Node version is used because this class's setContentSize() would clear ignoreSize_ and
    // the widget would stop following its picture.
    Node::setContentSize(pictureSize);
    onSizeChanged();
}

bool Widget::isAncestorsEnabled() const {
    for (Widget* widget = enclosingWidget(this); widget; widget = enclosingWidget(widget))
        if (!widget->isEnabled()) return false;
    return true;
}

Widget* Widget::enclosingWidget(const Node* node) {
    for (Node* parent = node ? node->getParent() : nullptr; parent; parent = parent->getParent())
        if (auto* widget = dynamic_cast<Widget*>(parent)) return widget;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchStolen_ = false;
    touchBeganPosition_ = touch->getLocation();
    if (!enabled_ || !isVisible() || !isAncestorsEnabled() || !hitTest(touchBeganPosition_) ||
        !isClippingParentContainsPoint(touchBeganPosition_))
        return false;
    setHighlighted(true);
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::BEGAN, touch);
    dispatchTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    touchMovePosition_ = touch->getLocation();
    // A finger that leaves and returns presses the widget again, unless the touch was taken over.
    setHighlighted(!touchStolen_ && hitTest(touchMovePosition_) && isClippingParentContainsPoint(touchMovePosition_));
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::MOVED, touch);
    dispatchTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    // Comes before the flags below are read and cleared, so a takeover at this point still counts.
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::ENDED, touch);
    // The last began or moved phase decides; the release point is not tested again.
    const bool inside = highlighted_ && !touchStolen_;
    setHighlighted(false);
    touchStolen_ = false;
    // A widget disabled by its own BEGAN or MOVED handler still hears how the touch ended.
    if (inside) releaseUpEvent();
    else cancelUpEvent();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    touchEndPosition_ = touch->getLocation();
    if (propagateTouchEvents_) propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    touchStolen_ = false;
    cancelUpEvent();
}

void Widget::releaseUpEvent() {
    RefPtr<Widget> hold(this);  // a callback may remove the widget
    dispatchTouchEvent(TouchEventType::ENDED);
    if (clickCallback_) {
        // The copy keeps the running function alive if the callback replaces clickCallback_.
        ccWidgetClickCallback click = clickCallback_;
        click(this);
    }
}

void Widget::cancelUpEvent() { dispatchTouchEvent(TouchEventType::CANCELED); }

void Widget::dispatchTouchEvent(TouchEventType event) {
    if (!touchCallback_) return;
    RefPtr<Widget> hold(this);
    ccWidgetTouchCallback callback = touchCallback_;  // the callback may replace itself
    callback(this, event);
}

void Widget::propagateTouchEvent(TouchEventType event, Touch* touch) {
    if (Widget* parent = enclosingWidget(this)) parent->interceptTouchEvent(event, this, touch);
}

// The original sender is passed on unchanged, so that a scroll view several levels up makes the
// touched widget yield and not one in between.
void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    if (Widget* parent = enclosingWidget(this)) parent->interceptTouchEvent(event, sender, touch);
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget*) {}

Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copyNodeProperties(this, copy);
    // Set after the node properties, because a call to setContentSize() clears the flag.
    copy->ignoreSize_ = ignoreSize_;
    copy->swallowTouches_ = swallowTouches_;
    copy->propagateTouchEvents_ = propagateTouchEvents_;
    copy->touchCallback_ = touchCallback_;
    copy->clickCallback_ = clickCallback_;
    copy->copySpecialProperties(this);
    // The look is applied after the kind-specific state, which the hooks may depend on, and
    // setEnabled() comes last of the two so that a disabled copy ends with its disabled look.
    copy->setBright(bright_);
    copy->setEnabled(enabled_);
    // Registers a listener for the copy, or removes the one its init() made, as a ScrollView's
    // does, when the source takes no touches.
    copy->setTouchEnabled(touchEnabled_);
    copy->copyClonedChildren(this);
    return copy;
}

void Widget::copyClonedChildren(const Widget* source) {
    // addChild() is virtual, so a container's own version decides where the copies go. A child
    // that yields no copy is skipped.
    for (Node* child : source->getChildren())
        if (Node* copy = cloneNodeTree(child)) addChild(copy, child->getLocalZOrder());
}

}  // namespace eng::ui
