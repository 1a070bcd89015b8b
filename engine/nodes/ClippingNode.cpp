/*
 * Draws the children through a mask made by a stencil node. The stencil is not in the child list,
 * so each life-cycle call that children would get from Node is forwarded to it by hand, and
 * visit() draws it between the transform setup and the children.
 */
#include "engine/nodes/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) { return createAutoreleased<ClippingNode>(stencil); }

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    // A stencil still running here would otherwise miss its onExit().
    if (stencil_ && stencil_->isRunning()) stencil_->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == stencil_.get()) return;
    // The stencil lives (actions, schedules) while the clipping node is on stage.
    RefPtr<Node> old = stencil_;
    // The old stencil leaves before the new one enters, and only on stage; off stage, onEnter()
    // starts the stencil later.
    if (old && isRunning()) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    stencil_ = stencil;
    if (stencil && isRunning()) {
        stencil->onEnter();
        stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencil_) stencil_->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving mirrors entering: the stencil goes first, then the node itself.
    if (stencil_) stencil_->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, bool parentDirty) {
    if (!isVisible()) return;
    // A hidden stencil counts as none.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(renderer, parentToWorld, parentDirty);
        return;
    }
    const AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    // Holds the stencil until endClip(), even if a visit replaces it. The lambda captures locals
    // by reference, so it must not be kept beyond this call.
    RefPtr<Node> stencil = stencil_;
    renderer.beginClip(inverted_, alphaThreshold_, [&] { stencil->visit(renderer, toWorld, true); });
    Node::visit(renderer, parentToWorld, parentDirty);
    renderer.endClip();
}

}  // namespace eng
