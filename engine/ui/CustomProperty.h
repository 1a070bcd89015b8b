#pragma once
// The custom-property text a layout gives a node ("ComExtensionData"), held as its user object.
#include <string>

#include "engine/base/Ref.h"

namespace eng {
class Node;
}

namespace eng::ui {

class CustomProperty : public Ref {
public:
    static CustomProperty* create(const std::string& text);
    bool init(const std::string& text) {
        text_ = text;
        return true;
    }
    const std::string& getCustomProperty() const { return text_; }

    // The custom property of a node's user object, "" when it has none.
    static std::string of(const Node* node);

private:
    std::string text_;
};

}  // namespace eng::ui
