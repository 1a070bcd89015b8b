/*
 * Copies node trees by trying the most specific way first: a widget's or armature's own clone,
 * then the registered copiers, then built-in copies of plain sprites and nodes. The built-in
 * copies call back into cloneNodeTree for each child, so mixed trees work at any level.
 */
#include "engine/ui/NodeCopy.h"

#include <typeinfo>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Armature.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

namespace {

std::vector<NodeCopier>& copiers() {
    static std::vector<NodeCopier> list;
    return list;
}

// A child of an unknown kind is dropped together with its subtree, even if it has copyable nodes
// below it.
void copyChildren(const Node* from, Node* to) {
    for (Node* child : from->getChildren())
        if (Node* copy = cloneNodeTree(child)) to->addChild(copy, child->getLocalZOrder());
}

}  // namespace

void copyNodeProperties(const Node* from, Node* to) {
    to->setName(from->getName());
    to->setTag(from->getTag());
    to->setLocalZOrder(from->getLocalZOrder());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setIgnoreAnchorPointForPosition(from->isIgnoreAnchorPointForPosition());
    // The qualified call bypasses overrides, so a derived class doesn't react to the size while it
    // is being copied.
    to->Node::setContentSize(from->getContentSize());
    to->setPosition(from->getPosition());
    to->setScaleX(from->getScaleX());
    to->setScaleY(from->getScaleY());
    to->setRotationSkewX(from->getRotationSkewX());
    to->setRotationSkewY(from->getRotationSkewY());
    to->setSkewX(from->getSkewX());
    to->setSkewY(from->getSkewY());
    to->setVisible(from->isVisible());
    to->setCascadeOpacityEnabled(from->isCascadeOpacityEnabled());
    to->setCascadeColorEnabled(from->isCascadeColorEnabled());
    to->setOpacity(from->getOpacity());
    to->setColor(from->getColor());
    to->setUserData(from->getUserData());
    to->setUserObject(from->getUserObject());
}

Node* cloneNodeTree(const Node* node) {
    if (!node) return nullptr;
    if (auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();
    if (auto* armature = dynamic_cast<const Armature*>(node)) return armature->clone();
    // Asked in order of registration; the first non-null result wins.
    for (const NodeCopier& copier : copiers())
        if (Node* copy = copier(node)) return copy;
    // The exact type is compared, as a derived class would lose its own state if copied as a plain
    // Sprite. The same holds for Node below.
    if (typeid(*node) == typeid(Sprite)) {
        auto* source = static_cast<const Sprite*>(node);
        SpriteFrame* frame = source->getSpriteFrame();
        Sprite* copy = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
        copyNodeProperties(source, copy);
        copy->setFlippedX(source->isFlippedX());
        copy->setFlippedY(source->isFlippedY());
        copy->setBlendFunc(source->getBlendFunc());
        copyChildren(source, copy);
        return copy;
    }
    if (typeid(*node) == typeid(Node)) {
        Node* copy = Node::create();
        copyNodeProperties(node, copy);
        copyChildren(node, copy);
        return copy;
    }
    return nullptr;
}

void addNodeCopier(NodeCopier copier) { copiers().push_back(std::move(copier)); }

}  // namespace eng::ui
