#pragma once
// How the soak player finds what to touch: a widget by its name in a layout, whether a finger
// on it now would press it, and the world point of its centre.
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
namespace ui {
class Widget;
}
}  // namespace eng

namespace SoakButtons {

// The widget of that name anywhere below `root` (the root included), or null.
eng::ui::Widget* find(eng::Node* root, const std::string& name);
// The node and every ancestor visible, the node in the running scene.
bool shown(const eng::Node* node);
// Shown, enabled, taking touches, and its centre on the screen and inside any clipping parent (a
// button scrolled out of its scroll view's window takes no touch).
bool pressable(const eng::ui::Widget* button);
// The centre of the node's content box in world space.
eng::Vec2 centre(const eng::Node* node);

}  // namespace SoakButtons
