/*
 * Wraps a node as a menu item and animates the whole item's scale while it is pressed. The press
 * and release zooms share one action tag, so each replaces the other, and both work from the scale
 * remembered at the press. Disabling swaps the label's colour and enabling puts the saved one
 * back.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/nodes/Label.h"
#include "engine/scene/ActionInterval.h"

namespace eng {

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    MenuItemLabel* item = createAutoreleased<MenuItemLabel>();
    if (item) item->initWithLabel(label, callback);
    return item;
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    initWithCallback(callback);
    originalScale_ = 1;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label_) removeChild(label_.get(), true);
    label_ = label;
    if (!label) return;
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label_.get())) {
        l->setString(text);
        setContentSize(l->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // The menu calls unselected just before this, which starts a zoom-out; it is stopped and the
    // scale restored at once, so the callback sees the item at its resting size.
    stopActionByTag(kZoomActionTag);
    setScale(originalScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still running means the current scale is in between, say 1.1, so the remembered 1 is
    // kept; otherwise repeated quick presses would make the item grow.
    if (Action* zoom = getActionByTag(kZoomActionTag)) stopAction(zoom);
    else originalScale_ = getScale();
    Action* zoomIn = ScaleTo::create(0.1f, originalScale_ * 1.2f);
    zoomIn->setTag(kZoomActionTag);
    runAction(zoomIn);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoomOut = ScaleTo::create(0.1f, originalScale_);
    zoomOut->setTag(kZoomActionTag);
    runAction(zoomOut);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice would otherwise save the disabled colour as the backup and lose the real
    // one.
    if (enabled == isEnabled()) return;
    if (label_) {
        if (!enabled) {
            colorBackup_ = label_->getColor();
            label_->setColor(disabledColor_);
        } else {
            label_->setColor(colorBackup_);
        }
    }
    MenuItem::setEnabled(enabled);
}

}  // namespace eng
