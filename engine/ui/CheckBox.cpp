/*
 * Draws a box and, while selected, a cross over it, and flips the selection when a touch is
 * released inside. The plain box picture sets the widget's size, and every picture is drawn to
 * that size. The pressed and disabled variants are optional; draw falls back to the plain ones
 * when they are empty.
 */
#include "engine/ui/CheckBox.h"

namespace eng::ui {

CheckBox* CheckBox::create() { return createAutoreleased<CheckBox>(); }

CheckBox* CheckBox::create(const std::string& box, const std::string& cross, TextureResType type) {
    return createAutoreleased<CheckBox>(box, cross, type);
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool CheckBox::init(const std::string& box, const std::string& cross, TextureResType type) {
    if (!init()) return false;
    // The empty names leave the pressed box and both disabled pictures unset, so draw uses its
    // fallbacks.
    loadTextures(box, "", cross, "", "", type);
    return true;
}

void CheckBox::loadTextures(const std::string& box, const std::string& boxPressed, const std::string& cross,
                            const std::string& boxDisabled, const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(box, type);
    loadTextureBackGroundSelected(boxPressed, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(boxDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    box_.load(name, type);
    adaptToPictureSize(box_.pictureSize());
}

void CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) { boxPressed_.load(name, type); }
void CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) { cross_.load(name, type); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) { boxDisabled_.load(name, type); }
void CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) { crossDisabled_.load(name, type); }

void CheckBox::releaseUpEvent() {
    // A callback may drop the last outside reference to this box; holding one here keeps the
    // members below valid until the method returns.
    RefPtr<Widget> hold(this);
    // Runs before the toggle, so touch callbacks still see the old selection while the listener
    // below sees the new one.
    Widget::releaseUpEvent();
    selected_ = !selected_;
    if (callback_) {
        // Calls a copy because the listener may replace callback_ through addEventListener, which
        // would otherwise destroy the function while it runs.
        ccCheckBoxCallback callback = callback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    Color3B color = getDisplayedColor();
    const uint8_t opacity = getDisplayedOpacity();
    const bool off = !isEnabled() || !isBright();
    const ImageRenderer* box = &box_;
    const ImageRenderer* cross = &cross_;
    if (off) {
        if (!boxDisabled_.empty()) box = &boxDisabled_;
        if (!crossDisabled_.empty()) cross = &crossDisabled_;
        // Dimming depends on the box alone: without a disabled box the cross is halved too, even a
        // disabled one. A channel of 200 becomes 100.
        if (boxDisabled_.empty()) color = Color3B(color.r / 2, color.g / 2, color.b / 2);
    } else if (isHighlighted() && !boxPressed_.empty()) {
        // Pressing changes the box only; the cross keeps its normal picture.
        box = &boxPressed_;
    }
    box->draw(renderer, nodeToWorld, size, color, opacity);
    // Drawn after the box so that it lies on top.
    if (selected_) cross->draw(renderer, nodeToWorld, size, color, opacity);
}

Widget* CheckBox::createCloneInstance() const { return CheckBox::create(); }

void CheckBox::copySpecialProperties(const Widget* source) {
    auto* other = static_cast<const CheckBox*>(source);
    box_.copyFrom(other->box_);
    boxPressed_.copyFrom(other->boxPressed_);
    boxDisabled_.copyFrom(other->boxDisabled_);
    cross_.copyFrom(other->cross_);
    crossDisabled_.copyFrom(other->crossDisabled_);
    selected_ = other->selected_;
    // The clone reports to the same listener, passing itself as the sender.
    callback_ = other->callback_;
}

}  // namespace eng::ui
