#pragma once
// Copies of node trees: the common node state, and a copy of a node of any kind the UI knows.
#include <functional>

namespace eng {
class Node;
}

namespace eng::ui {

// Copies what every node has: name, tag, z-order, transform, size, visibility, opacity, colour,
// cascading, user data and user object (shared, as the object is immutable text in practice).
void copyNodeProperties(const Node* from, Node* to);

// A copy of the node and its subtree: widgets by their clone(), sprites and plain nodes by copy,
// kinds registered with addNodeCopier (armatures, particles) by theirs. Other kinds give nullptr
// (they are left out of the copy). The copy is autoreleased.
Node* cloneNodeTree(const Node* node);

// A copier returns a copy of a node of its kind (with its subtree), or nullptr for other kinds.
using NodeCopier = std::function<Node*(const Node* node)>;
void addNodeCopier(NodeCopier copier);

}  // namespace eng::ui
