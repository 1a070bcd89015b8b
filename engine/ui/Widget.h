#pragma once
// Base of the UI widgets: touch phases through a swallowing one-by-one listener, touch and click
// callbacks, enabled / bright / touchable states, hit testing and deep cloning.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace eng {
class Event;
}

namespace eng::ui {

// Where a widget's picture comes from: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- States -------------------------------------------------------------------------------
    // A disabled widget gets no touches (they pass to whatever is behind it) and shows its
    // disabled look; neither do the widgets inside it.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Whether every widget above this one is enabled.
    bool isAncestorsEnabled() const;
    // Bright is the normal look; not bright is the dimmed (disabled) look, touches unchanged.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return brightStyle_; }
    // True while a touch that began on the widget is still inside it.
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Registers (or removes) the widget's swallowing touch listener.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touch phases are offered to the enclosing widgets (a scroll view drags its content
    // even when the finger starts on a button inside it). On by default.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    // --- Callbacks ----------------------------------------------------------------------------
    // One of each kind; setting one replaces the previous. ENDED comes only when the touch is
    // released inside the widget, CANCELED when it is released outside or taken by a scroll view.
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { touchCallback_ = callback; }
    // Called after ENDED.
    void addClickEventListener(const ccWidgetClickCallback& callback) { clickCallback_ = callback; }

    // --- Geometry -----------------------------------------------------------------------------
    // Whether a world point lies on the content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping widget above this one shows the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // Sets the size the widget is laid out at; it stops following its picture's size.
    void setContentSize(const Size& size) override;
    // When true the widget takes its picture's size; false keeps the size given.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // --- Copies -------------------------------------------------------------------------------
    // A deep copy: node state, widget state and callbacks, user object (shared), and copies of the
    // children (widgets, sprites, plain nodes). The copy has its own touch listener.
    Widget* clone() const;
    // The nearest widget above this node, nullptr when none.
    static Widget* enclosingWidget(const Node* node);

    void onEnter() override;

    // Gives the current touch up to an enclosing scroll view that drags: the widget shows
    // unpressed and the touch ends as CANCELED.
    void yieldTouch() {
        touchStolen_ = true;
        setHighlighted(false);
    }

    // Called with the touch phases of widgets inside this one (when they propagate); the default
    // passes them further up.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

protected:
    // The copy's own class, freshly initialised.
    virtual Widget* createCloneInstance() const;
    // Copies the kind-specific state of `source` (same class) into this widget.
    virtual void copySpecialProperties(const Widget* source);
    // Adds copies of the source's children (containers put them where their content goes).
    virtual void copyClonedChildren(const Widget* source);
    // Called when the picture changes with the look; nothing for a plain widget.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The content size changed (pictures follow it).
    virtual void onSizeChanged() {}
    // Adopts a picture's size unless a size was given.
    void adaptToPictureSize(const Size& pictureSize);
    // Whether this widget clips its children (layouts may).
    virtual bool clipsChildren() const { return false; }

    // Touch phases; subclasses may extend them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The release inside the widget: ENDED then click.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    void propagateTouchEvent(TouchEventType event, Touch* touch);
    void dispatchTouchEvent(TouchEventType event);

    // Set by a scroll view that took the touch over: the widget stays unpressed until it ends.
    bool touchStolen_ = false;

private:
    void registerListener();
    void unregisterListener();

    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool ignoreSize_ = true;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    RefPtr<EventListenerTouchOneByOne> listener_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
};

}  // namespace eng::ui
