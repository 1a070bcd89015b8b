/*
 * Implements the scene tree: ownership and order of children, transforms, inherited opacity and
 * colour, life cycle and drawing. Children stay sorted by z-order, and drawing relies on that.
 * Setters only mark transforms dirty; the matrices are rebuilt when asked for or visited. Entering
 * resumes a node's actions, schedules and listeners and exiting pauses them, while cleanup removes
 * them for good. These live in the director's shared managers, keyed by the node's address, so the
 * destructor must clear them too.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
EventDispatcher& dispatcher() { return *Director::getInstance()->getEventDispatcher(); }

// The product is computed as int, so 255 * 255 does not overflow. Division truncates: 128 by 128
// gives 16384 / 255 = 64, and 255 leaves the other factor unchanged.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // A node freed without cleanup (never added, or removed without it) must leave nothing that
    // points at it.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    // A child that someone else retains outlives this node, so its parent pointer is cleared
    // before the list lets it go.
    for (Node* child : children_) child->setParent(nullptr);
    children_.clear();
    if (userObject_) userObject_->release();
}

// --- Tree ---------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    assert(child && "addChild of null");
    if (!child) return;
    addChild(child, child->localZOrder_);
}

// The child is linked and given its inherited opacity and colour before onEnter, so its callback
// sees a complete tree. If this node is not running, the child enters later, with its parent. With
// asserts compiled out, a child that already has a parent is logged and left where it is.
void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild of null");
    if (!child) return;
    assert(!child->parent_ && "child already has a parent");
    assert(child != this && "node added to itself");
    if (child->parent_ || child == this) {
        logError("Node::addChild: the child already has a parent; ignored");
        return;
    }
    insertChild(child, localZOrder);
    child->setParent(this);
    child->markTransformDirty();
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    if (running_) {
        // During a transition only onEnter is called here; the finish call reaches the child later
        // through this node's own onEnterTransitionDidFinish.
        child->onEnter();
        // The child may have been removed again by its own onEnter.
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before the child is added, so its onEnter can already read the tag.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

// Keeps children_ sorted by z-order. With siblings at 0, 0 and 2, a new child at 0 goes to index
// 2, in front of its equals and behind the 2.
void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // After every sibling of a lower or equal z-order: drawing order is z, then arrival.
    const auto& data = children_.data();
    auto at = std::upper_bound(data.begin(), data.end(), localZOrder,
                               [](int z, const Node* node) { return z < node->localZOrder_; });
    children_.insert(static_cast<size_t>(at - data.begin()), child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

// Runs the exit callbacks and cleanup while the child still has its parent, then unlinks it.
// Without cleanup, the child keeps its actions, schedules and listeners, paused by onExit, and
// they resume when it enters a tree again.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> hold(child);  // alive until its exit callbacks are done
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit callbacks may have removed it already.
    if (child->parent_ != this) return;
    child->setParent(nullptr);
    children_.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Removal changes children_, so the loop walks a copy. A child that a callback has already
    // detached is ignored by removeChild, and one added meanwhile stays.
    RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) removeChild(child, cleanup);
}

// The parent's reference may be the last one, so a caller that goes on using this node must hold
// its own.
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in drawing order, or nullptr.
Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// Climbs to the root and returns nullptr when that is not a Scene, as for a detached subtree.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->parent_) node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        // The parent must move the node in its list; changing the number alone would break the
        // sorting.
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

// Takes the child out and inserts it afresh, so even an unchanged z-order moves it in front of its
// equals. No exit or enter callbacks run.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    // Erasing drops the list's reference, which could be the last one before the child is inserted
    // again.
    RefPtr<Node> hold(child);
    children_.eraseObject(child);
    insertChild(child, localZOrder);
}

void Node::setUserObject(Ref* object) {
    if (object == userObject_) return;
    // The new object is retained and stored before the old one is released, since that release may
    // destroy things that refer to either.
    if (object) object->retain();
    Ref* old = userObject_;
    userObject_ = object;
    if (old) old->release();
}

// --- Transform ----------------------------------------------------------------------------------

void Node::markTransformDirty() {
    // Two flags because two readers clear them: getNodeToParentTransform the first, visit the
    // second. Children are not marked; visit hands the change down to them.
    toParentDirty_ = true;
    worldDirty_ = true;
}

void Node::setPosition(const Vec2& position) {
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

// The anchor is a fraction of the content size: (0.5, 0.5) of 200 x 100 is (100, 50). This is why
// a new size also dirties the transform.
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    if (ignore == ignoreAnchorPointForPosition_) return;
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    if (scaleX == scaleX_ && scaleY == scaleY_) return;
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
void Node::setScaleY(float scaleY) { setScale(scaleX_, scaleY); }

void Node::setRotation(float degrees) {
    // Both angles are compared because setRotationSkewX and setRotationSkewY can make them differ.
    if (degrees == rotationSkewX_ && degrees == rotationSkewY_) return;
    rotationSkewX_ = rotationSkewY_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewX(float degrees) {
    if (degrees == rotationSkewX_) return;
    rotationSkewX_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (degrees == rotationSkewY_) return;
    rotationSkewY_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (degrees == skewX_) return;
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (degrees == skewY_) return;
    skewY_ = degrees;
    markTransformDirty();
}

// Returns the cached matrix, rebuilding it only after a setter has marked it dirty. The reference
// points into the node, so a later rebuild changes what it shows.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (!toParentDirty_) return toParent_;
    // p' = T(position [+ anchor when ignored]) * RS * Skew * T(-anchor) p. Rotation is clockwise
    // on screen (y up), so the x axis turns by -rotationSkewX and the y axis by -rotationSkewY.
    const float rx = -rotationSkewX_ * kDegreesToRadians;
    const float ry = -rotationSkewY_ * kDegreesToRadians;
    AffineTransform rs;
    // The pair a, b is where the x axis goes and uses ry; c, d is the y axis and uses rx. At 90
    // degrees and scale 1 the x axis becomes (0, -1), a clockwise quarter turn.
    rs.a = std::cos(ry) * scaleX_;
    rs.b = std::sin(ry) * scaleX_;
    rs.c = -std::sin(rx) * scaleY_;
    rs.d = std::cos(rx) * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew;
        skew.b = std::tan(skewY_ * kDegreesToRadians);
        skew.c = std::tan(skewX_ * kDegreesToRadians);
        // The right-hand matrix acts first, so points are skewed before they are scaled and
        // rotated.
        rs = rs.concat(skew);
    }
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // The translation is chosen so that the anchor lands on origin. With size 200 x 100, a middle
    // anchor, position (300, 200) and scale 2, the anchor (100, 50) becomes (200, 100), so the
    // translation is (100, 100).
    const Vec2 turnedAnchor = rs.apply(anchor);
    rs.tx = origin.x - turnedAnchor.x;
    rs.ty = origin.y - turnedAnchor.y;
    toParent_ = rs;
    toParentDirty_ = false;
    return toParent_;
}

// Multiplies up the parent chain instead of using the matrix stored by visit, so it is right even
// before the node is drawn or after an ancestor has moved.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Measures from the anchor instead of the bottom-left corner: in a 200 x 100 node with a middle
// anchor, node point (100, 50) becomes (0, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const { return convertToNodeSpaceAR(touch->getLocation()); }

// The box is in the parent's space and covers this node's content size, not its children.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Visibility, opacity, colour ------------------------------------------------------------------

void Node::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // A shown node must recompute its world transform if it moved while hidden.
    worldDirty_ = true;
}

void Node::setOpacity(uint8_t opacity) {
    if (opacity == realOpacity_) return;  // the displayed value follows the parent on its own
    realOpacity_ = opacity;
    // A parent that does not cascade counts as 255, which leaves the node's own opacity as it is.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

// Recomputes from realOpacity_, so repeated updates do not pile up rounding. A node of 128 under a
// cascading parent shown at 128 gets 64. The walk stops at a node that does not cascade.
void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(realOpacity_, parentOpacity);
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (enabled == cascadeOpacity_) return;
    cascadeOpacity_ = enabled;
    // Switching off passes 255, which frees the children from this node's opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    if (color == realColor_) return;
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::WHITE);
}

// Works like updateDisplayedOpacity, channel by channel, with white as the neutral parent colour.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(multiply(realColor_.r, parentColor.r), multiply(realColor_.g, parentColor.g),
                              multiply(realColor_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (enabled == cascadeColor_) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::WHITE);
}

// --- Life cycle ---------------------------------------------------------------------------------------
// Children are walked over a retained snapshot: callbacks may add or remove nodes anywhere.

void Node::onEnter() {
    if (running_) return;
    transitionFinished_ = false;
    // Set before the children are walked: a child added by a callback then enters through
    // addChild, since the snapshot does not hold it.
    running_ = true;
    resume();
    RefVector<Node*> snapshot = children_;
    // A callback may have moved the child or taken this node out of the tree, so both are checked
    // again at each step.
    for (Node* child : snapshot)
        if (child->parent_ == this && running_) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    // Set first, so a child added during the walk gets its finish call from addChild.
    transitionFinished_ = true;
    RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

// Pauses this node before its children exit. The early return keeps a node that has already exited
// from doing so twice.
void Node::onExit() {
    if (!running_) return;
    pause();
    running_ = false;
    RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot)
        if (child->parent_ == this) child->onExit();
}

// Covers the whole subtree, running or not, but leaves the tree links alone; detachChild cuts
// those afterwards.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    dispatcher().removeEventListenersForTarget(this);
    RefVector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->cleanup();
}

// --- Actions ----------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    if (!action) return nullptr;
    // On a node that is not running the action is added paused, and the resume in onEnter starts
    // it.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- Schedules --------------------------------------------------------------------------------------

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda calls the virtual update, so overrides are reached. It holds a bare this, which
    // is why the destructor unschedules the node.
    scheduler().scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
    schedule(std::move(callback), 0, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

// Uses the full overload with no interval and no repeats, so only the delay matters.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

// Affects this node alone; children are paused by their own onExit when a subtree leaves.
void Node::pause() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    dispatcher().pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    dispatcher().resumeEventListenersForTarget(this);
}

// --- Drawing ----------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!visible_) return;
    // Kept in a local because the flag is cleared below, while the children must still learn that
    // their parent moved. When nothing changed, the stored world matrix is reused.
    const bool dirty = parentDirty || worldDirty_;
    if (dirty) {
        visitedToWorld_ = parentToWorld.concat(getNodeToParentTransform());
        worldDirty_ = false;
    }
    // Index walk with each child held: a draw that changes the tree cannot free what is visited.
    size_t i = 0;
    for (; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (child->localZOrder_ >= 0) break;
        RefPtr<Node> hold(child);
        child->visit(renderer, visitedToWorld_, dirty);
    }
    draw(renderer, visitedToWorld_);
    // Continues from the index where the first loop stopped, which works because the list is
    // sorted by z-order.
    for (; i < children_.size(); ++i) {
        RefPtr<Node> hold(children_[i]);
        hold->visit(renderer, visitedToWorld_, dirty);
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace eng
