/*
 * Searches a subtree by name, leaving out the starting node; a child's whole subtree comes before
 * its next sibling.
 */
#include "engine/formats/LayoutNodeData.h"

namespace eng {

const LayoutNodeData* LayoutNodeData::find(const std::string& childName) const {
    for (const LayoutNodeData& child : children) {
        if (child.name == childName) return &child;
        if (const LayoutNodeData* found = child.find(childName)) return found;
    }
    return nullptr;
}

}  // namespace eng
