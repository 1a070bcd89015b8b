#pragma once
// A menu item showing a label (any node) that grows while pressed.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace eng {

// The label is a child at the item's origin; the item takes its size. Pressed, it scales to 1.2
// over 0.1 s; disabled, the label turns grey (126, 126, 126).
class MenuItemLabel : public MenuItem {
public:
    static constexpr int kZoomActionTag = 0xC0C001;

    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    bool initWithLabel(Node* label, const Callback& callback);

    void setLabel(Node* label);
    Node* getLabel() const { return label_.get(); }
    // Sets the text when the label is a Label; the item follows its new size.
    void setString(const std::string& text);
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    RefPtr<Node> label_;
    float originalScale_ = 1;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
};

}  // namespace eng
