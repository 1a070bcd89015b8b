/*
 * Reads the custom text back from a node's user object, giving an empty string for a null node or
 * another object type.
 */
#include "engine/ui/CustomProperty.h"

#include "engine/scene/Node.h"

namespace eng::ui {

CustomProperty* CustomProperty::create(const std::string& text) { return createAutoreleased<CustomProperty>(text); }

std::string CustomProperty::of(const Node* node) {
    auto* property = node ? dynamic_cast<CustomProperty*>(node->getUserObject()) : nullptr;
    return property ? property->getCustomProperty() : std::string();
}

}  // namespace eng::ui
