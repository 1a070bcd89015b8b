#pragma once
// Finding nodes anywhere below a root by name (the layouts' "found by name anywhere").
#include <string>

namespace eng {
class Node;
}

namespace eng::ui {

class Widget;

// Depth first, the root itself included, children in drawing order; nullptr when none.
Node* seekNodeByName(Node* root, const std::string& name);
// The same, counting only widgets.
Widget* seekWidgetByName(Node* root, const std::string& name);

}  // namespace eng::ui
