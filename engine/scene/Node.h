#pragma once
// The scene-graph node: a transform, children ordered by z-order, actions, schedules and listeners.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace eng {

class Action;
class Renderer;
class Scene;
class Touch;

// Repeat count meaning "until unscheduled".
inline constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

// A node of the scene graph. Children are kept in drawing order: local z-order, then order of arrival.
class Node : public Ref {
public:
    static Node* create();
    // Public so that create() and subclasses' create() can allocate; use create() to make nodes.
    Node();
    virtual bool init();
    ~Node() override;

    // --- Tree -------------------------------------------------------------------------------
    // Adds a child keeping its current local z-order; the parent retains it.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // cleanup stops the child's actions, schedules and listeners (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    // First direct child with that name or tag, nullptr when none. Virtual so that containers
    // that keep their content in an inner node (scroll views) can answer for it.
    virtual Node* getChildByName(const std::string& name) const;
    virtual Node* getChildByTag(int tag) const;
    // The same, as a given node type: getChildByName<Sprite*>("x"); nullptr when the child is not one.
    template <typename T>
    T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    template <typename T>
    T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    // Direct children in drawing order.
    const RefVector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is in (walking up the parents), nullptr when not in one.
    Scene* getScene() const;

    // Moves the node among its siblings: last among those of the same z-order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);

    // --- Identity and user data -------------------------------------------------------------
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Not owned: whoever sets it keeps it alive.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retained by the node until replaced or the node is freed.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- Transform --------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // (0, 0) is the bottom-left corner of the content, (1, 1) the top-right.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, the position places the bottom-left corner instead of the anchor (layers, scenes).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale; meaningful as "the" scale when x and y are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationSkewX_; }
    // Rotation of the x and y axes separately (equal for a plain rotation).
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationSkewX_; }
    float getRotationSkewY() const { return rotationSkewY_; }
    // Shear in degrees.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    // Local content space to the parent's space.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    // Local content space to the scene's (world, design units) space.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned around the transformed corners).
    Rect getBoundingBox() const;

    // --- Visibility, opacity and colour -------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    // Own opacity times the parent's displayed one when the parent cascades opacity.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    // When enabled, this node's displayed opacity (colour) multiplies into its children's.
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Recomputes the displayed value from the parent's and passes it on to cascading children.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Life cycle ---------------------------------------------------------------------------
    // Called when the node joins a running scene (parent first, then children).
    virtual void onEnter();
    // Called once the transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a transition that takes the node out begins.
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene.
    virtual void onExit();
    // Stops actions, schedules and touch/key listeners of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions ------------------------------------------------------------------------------
    // Starts the action on this node; it first steps on the next frame. Returns the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Schedules ----------------------------------------------------------------------------
    // Called every frame with the frame's dt.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities run first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();

    // Every frame (interval 0) or every `interval` seconds; `repeat` extra times after the first
    // (kRepeatForever by default); the first call after `delay` when it is above 0, else after
    // `interval`. Scheduling a key that is already scheduled changes its interval and callback.
    void schedule(std::function<void(float)> callback, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Once, after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes every schedule of this node, the per-frame update included.
    void unscheduleAllCallbacks();

    // Member-function form: schedule(&Hud::updateTime, 1.0f); keyed by the member function.
    template <typename T>
    void schedule(void (T::*method)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay, methodKey(method));
    }
    template <typename T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay, methodKey(method));
    }
    template <typename T>
    void unschedule(void (T::*method)(float)) { unschedule(methodKey(method)); }
    template <typename T>
    bool isScheduled(void (T::*method)(float)) const { return isScheduled(methodKey(method)); }

    // Pauses (resumes) this node's actions, schedules and listeners; children are not affected.
    virtual void pause();
    virtual void resume();

    // --- Drawing --------------------------------------------------------------------------------
    // Draws the subtree: children below z 0, the node itself, then the other children. Invisible
    // nodes draw nothing. `parentDirty` means parentToWorld changed since the last visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty);
    // Draws the node's own content; nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);
    // The world transform computed by the last visit.
    const AffineTransform& getVisitedNodeToWorldTransform() const { return visitedToWorld_; }

protected:
    // Called by the parent; keeps the tree links consistent.
    void setParent(Node* parent) { parent_ = parent; }
    // Marks the local and world transforms stale (setters call it after a real change).
    void markTransformDirty();

    template <typename M>
    static std::string methodKey(M method) {
        unsigned char bytes[sizeof(M)];
        std::memcpy(bytes, &method, sizeof(M));
        std::string key = "method:";
        static const char* digits = "0123456789abcdef";
        for (unsigned char b : bytes) { key += digits[b >> 4]; key += digits[b & 15]; }
        return key;
    }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    RefVector<Node*> children_;
    int localZOrder_ = 0;
    std::string name_;
    int tag_ = -1;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationSkewX_ = 0, rotationSkewY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool ignoreAnchorPointForPosition_ = false;

    mutable AffineTransform toParent_;
    mutable bool toParentDirty_ = true;
    bool worldDirty_ = true;
    AffineTransform visitedToWorld_;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace eng
