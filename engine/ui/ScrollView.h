#pragma once
// A clipped window onto a larger inner container that the finger drags (vertically, horizontally
// or both) and throws, with jumps and timed scrolls to a percentage and an optional bounce.
#include "engine/ui/Layout.h"

namespace eng::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // How far (design units) a finger that started on a widget inside must move before the view
    // takes the touch over from it.
    static constexpr float kChildFocusCancelOffset = 10.0f;
    // Seconds a bounce takes to come back.
    static constexpr float kBounceBackDuration = 0.3f;
    // A drag released faster than this (units per second) throws the content on, slowing to a stop
    // over the fling duration; a finger that rested this many frames before lifting throws nothing.
    static constexpr float kFlingMinSpeed = 200.0f;
    static constexpr float kFlingDuration = 0.6f;
    static constexpr unsigned long kFlingIdleFrames = 3;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // The content: children added to the scroll view go into it. It is never smaller than the view.
    Layout* getInnerContainer() const { return inner_; }
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    // Moves the content (clamped to the scroll range) and stops any timed scroll.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // Vertical percent 0 shows the top of the content, 100 its bottom; horizontal 0 the left
    // edge, 100 the right one. Out-of-range values are clamped.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    // The same, moving there over `seconds` (eased to a stop when attenuated); the content is
    // exactly there on the frame the time runs out. A drag stops it.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();
    // The current position as percentages (as the jumps take them).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const override;

    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;
    void copyClonedChildren(const Widget* source) override;

    // The content node; lists use one that tells them of removed items.
    virtual Layout* createInnerContainer();

    // The inner container's lowest and highest positions (x and y) in the scroll range.
    Vec2 minPosition() const;
    Vec2 maxPosition() const { return Vec2(0, 0); }
    Vec2 clampedPosition(const Vec2& position) const;
    Vec2 positionForPercent(float horizontal, float vertical) const;

private:
    void dragBegan(Touch* touch);
    void dragMoved(Touch* touch);
    void dragEnded();
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void stepAutoScroll(float dt);

    Layout* inner_ = nullptr;  // a child
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool dragging_ = false;
    bool autoScrolling_ = false;
    Vec2 autoStart_, autoTarget_;
    double autoElapsed_ = 0;
    float autoDuration_ = 0;
    bool autoAttenuated_ = false;
    Vec2 velocity_;                  // of the content while dragged, units per second
    unsigned long lastMoveFrame_ = 0;
    bool movedYet_ = false;          // in this drag
};

}  // namespace eng::ui
