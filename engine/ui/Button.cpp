/*
 * Shows one of three pictures according to the widget's state and draws an optional title centred
 * over it. The normal picture alone is offered as the widget's size; the others are fitted to
 * whatever size results. The title label is created on first need and rebuilt when its font name
 * or size changes, carrying its text and colour across. State is read at each draw, so changing it
 * needs no refresh call.
 */
#include "engine/ui/Button.h"

#include "engine/ui/Text.h"

namespace eng::ui {

Button* Button::create() { return createAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createAutoreleased<Button>(normal, pressed, disabled, type);
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!init()) return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    normal_.load(name, type);
    adaptToPictureSize(normal_.pictureSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) { pressed_.load(name, type); }

void Button::loadTextureDisabled(const std::string& name, TextureResType type) { disabled_.load(name, type); }

void Button::setScale9Enabled(bool enabled) {
    // The three pictures switch together, so a press does not change how the button is sliced.
    // Turning slicing off leaves the size handling as it is.
    for (ImageRenderer* image : {&normal_, &pressed_, &disabled_}) image->setScale9Enabled(enabled);
    if (enabled) ignoreContentAdaptWithSize(false);
}

void Button::setCapInsets(float left, float top, float right, float bottom) {
    for (ImageRenderer* image : {&normal_, &pressed_, &disabled_}) image->setInsets(left, top, right, bottom);
}

Label* Button::titleLabel() {
    // An empty label gives a colour set before the text somewhere to live.
    if (!title_) title_ = Text::createLabel(titleFont_, titleFontSize_, "");
    return title_.get();
}

void Button::setTitleText(const std::string& text) {
    Label* label = titleLabel();
    if (!label->getFont() && !text.empty()) {
        // The title had no font yet (nothing was shown): make it in its font now.
        const Color4B color = label->getTextColor();
        title_ = Text::createLabel(titleFont_, titleFontSize_, text);
        title_->setTextColor(color);
        return;
    }
    label->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontName) {
    // The same name is skipped only when a title exists; otherwise the call still creates the
    // label.
    if (fontName == titleFont_ && title_) return;
    titleFont_ = fontName;
    // This reference keeps the former label alive while its text and colour are read, after title_
    // already points to the new one.
    RefPtr<Label> old = title_;
    title_ = Text::createLabel(titleFont_, titleFontSize_, old ? old->getString() : "");
    if (old) title_->setTextColor(old->getTextColor());
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    RefPtr<Label> old = title_;
    title_ = Text::createLabel(titleFont_, titleFontSize_, old ? old->getString() : "");
    if (old) title_->setTextColor(old->getTextColor());
}

// The title becomes fully opaque, and is created if there was none.
void Button::setTitleColor(const Color3B& color) { titleLabel()->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const {
    if (!title_) return Color3B(255, 255, 255);
    const Color4B c = title_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    Color3B color = getDisplayedColor();
    const ImageRenderer* picture = &normal_;
    float zoom = 1.0f;
    // Disabled or not bright is tested first and so wins over highlighted: such a button neither
    // shows the pressed picture nor zooms.
    if (!isEnabled() || !isBright()) {
        if (!disabled_.empty()) picture = &disabled_;
        else color = Color3B(color.r / 2, color.g / 2, color.b / 2);  // no disabled picture: dim
    } else if (isHighlighted()) {
        if (!pressed_.empty()) picture = &pressed_;
        // Zoom applies even without a pressed picture. With the default 0.1 the factor is 1.1, so
        // a 100-wide button is drawn from about -5 to 105.
        if (pressedActionEnabled_) zoom = 1.0f + zoomScale_;
    }
    picture->draw(renderer, nodeToWorld, size, color, getDisplayedOpacity(), zoom);
    if (title_) {
        // The picture applies the zoom inside its own draw; the title needs the same transform
        // here to grow with it. It also takes the dimmed colour when there is no disabled picture.
        const AffineTransform toWorld = zoom == 1.0f ? nodeToWorld : nodeToWorld.concat(zoomAbout(size, zoom));
        Text::drawLabel(title_.get(), renderer, toWorld, Vec2(size.width * 0.5f, size.height * 0.5f), color,
                        getDisplayedOpacity());
    }
}

// Returns an empty button; copySpecialProperties fills in the pictures and title.
Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget* source) {
    auto* button = static_cast<const Button*>(source);
    normal_.copyFrom(button->normal_);
    pressed_.copyFrom(button->pressed_);
    disabled_.copyFrom(button->disabled_);
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
    titleFont_ = button->titleFont_;
    titleFontSize_ = button->titleFontSize_;
    // Cleared first so that a source without a title gives a copy without one.
    title_ = nullptr;
    if (button->title_) {
        // A title whose font could not be found stays fontless in the copy: no second search.
        title_ = button->title_->getFont() ? Text::createLabel(titleFont_, titleFontSize_, button->title_->getString())
                                           : Label::create();
        // The fontless label still receives the string, so getTitleText on the copy returns the
        // same text.
        if (!title_->getFont()) title_->setString(button->title_->getString());
        title_->setTextColor(button->title_->getTextColor());
    }
}

}  // namespace eng::ui
