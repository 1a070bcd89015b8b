#include "tools/soak/SoakButtons.h"

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/support/VisibleRect.h"

namespace SoakButtons {

eng::ui::Widget* find(eng::Node* root, const std::string& name) {
    return root ? eng::ui::seekWidgetByName(root, name) : nullptr;
}

bool shown(const eng::Node* node) {
    if (!node || !node->isRunning()) return false;
    for (const eng::Node* at = node; at; at = at->getParent()) {
        if (!at->isVisible()) return false;
    }
    return true;
}

bool pressable(const eng::ui::Widget* button) {
    if (!shown(button) || !button->isEnabled() || !button->isTouchEnabled()) return false;
    const eng::Vec2 point = centre(button);
    // A finger touches only what is on the screen: the design area reaches past it (a map
    // scrolled to its end keeps its first level below the visible bottom edge).
    return VisibleRect::getVisibleRect().containsPoint(point) && button->hitTest(point) &&
           button->isClippingParentContainsPoint(point);
}

eng::Vec2 centre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
}

}  // namespace SoakButtons
