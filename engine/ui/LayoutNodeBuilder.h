#pragma once
// Turns one layout's plain node data into engine nodes, recursively.
#include "engine/formats/LayoutNodeData.h"

namespace eng {
class Node;
}

namespace eng::ui {

class LayoutNodeBuilder {
public:
    // Bounds the recursion whatever the data holds (the loader already bounds real files).
    static constexpr int kMaxDepth = 1024;

    // The node for the data and its subtree; autoreleased, never nullptr.
    Node* build(const LayoutNodeData& data, int depth = 0);

private:
    Node* createForKind(const LayoutNodeData& data, int depth);
    void applyCommon(const LayoutNodeData& data, Node* node);
    void addChildren(const LayoutNodeData& data, Node* node, int depth);
    bool reportedDepth_ = false;
};

}  // namespace eng::ui
