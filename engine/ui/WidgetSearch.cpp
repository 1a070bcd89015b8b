/*
 * Both searches run one recursive template and differ only in the test a node must pass besides
 * its name.
 */
#include "engine/ui/WidgetSearch.h"

#include "engine/ui/Widget.h"

namespace eng::ui {

namespace {
template <typename Accept>
Node* seek(Node* node, const std::string& name, const Accept& accept) {
    if (!node) return nullptr;
    // A namesake that accept refuses doesn't end the search; its children are tried next.
    if (node->getName() == name && accept(node)) return node;
    for (Node* child : node->getChildren())
        if (Node* found = seek(child, name, accept)) return found;
    return nullptr;
}
}  // namespace

Node* seekNodeByName(Node* root, const std::string& name) {
    return seek(root, name, [](Node*) { return true; });
}

Widget* seekWidgetByName(Node* root, const std::string& name) {
    // The lambda has already proved the type, so static_cast is enough; null stays null.
    return static_cast<Widget*>(seek(root, name, [](Node* n) { return dynamic_cast<Widget*>(n) != nullptr; }));
}

}  // namespace eng::ui
