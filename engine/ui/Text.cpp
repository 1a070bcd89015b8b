/*
 * Shows a string through a Label that is built anew whenever the font name or size changes, so
 * settings held by the label have to be carried over each time. fitSize() then joins text and
 * widget size: either the widget takes the label's size, or the size given to the widget becomes
 * the label's text area. The label is not added as a child node, so draw() places and colours it
 * just before drawing.
 */
#include "engine/ui/Text.h"

namespace eng::ui {

namespace {
// Needs at least one character before the extension and matches lower case only; the length test
// also keeps size() - 4 from wrapping below zero.
bool isBitmapFont(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".fnt") == 0;
}
}  // namespace

Label* Text::createLabel(const std::string& fontName, float fontSize, const std::string& text) {
    if (isBitmapFont(fontName)) return Label::createWithBMFont(fontName, text);
    // Nothing to show yet in the default font: no font is looked up until there is (see setString).
    if (fontName.empty() && text.empty()) return Label::create();
    return Label::createWithSystemFont(text, fontName, fontSize);
}

void Text::drawLabel(Label* label, Renderer& renderer, const AffineTransform& toWorld, const Vec2& centre,
                     const Color3B& color, uint8_t opacity) {
    if (!label || label->getString().empty()) return;
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(centre);
    label->updateDisplayedColor(color);
    label->updateDisplayedOpacity(opacity);
    label->visit(renderer, toWorld, true);
}

Text* Text::create() { return createAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleased<Text>(text, fontName, fontSize);
}

bool Text::init() { return init("", "", 20); }

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    label_ = createLabel(fontName_, fontSize_, text);
    fitSize();
    return true;
}

void Text::rebuildLabel() {
    // Holds the old label while its settings are read, since assigning label_ gives up the
    // widget's reference. A label setting not copied here is lost when the font changes.
    RefPtr<Label> old = label_;
    label_ = createLabel(fontName_, fontSize_, old->getString());
    label_->setTextColor(old->getTextColor());
    label_->setAlignment(old->getHorizontalAlignment(), old->getVerticalAlignment());
    label_->setDimensions(old->getDimensions().width, old->getDimensions().height);
    fitSize();
}

void Text::setString(const std::string& text) {
    if (text == label_->getString()) return;
    label_->setString(text);
    // A label made for empty text in the default font has no font yet. The string is set first
    // because rebuildLabel() reads it from the old label.
    if (!label_->getFont() && !text.empty()) rebuildLabel();
    fitSize();
}

void Text::setFontName(const std::string& name) {
    if (name == fontName_) return;
    fontName_ = name;
    rebuildLabel();
}

void Text::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuildLabel();
}

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

void Text::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Drops the text area, so the size adopted next is the text's own.
    if (ignore) label_->setDimensions(0, 0);
    fitSize();
}

void Text::onSizeChanged() {
    // A given size is the text area: the label wraps and aligns inside it.
    if (!isIgnoreContentAdaptWithSize()) label_->setDimensions(getContentSize().width, getContentSize().height);
}

void Text::fitSize() {
    // adaptToPictureSize() calls onSizeChanged() too, but that does nothing in this mode, so the
    // label's size does not turn into its text area.
    if (isIgnoreContentAdaptWithSize()) adaptToPictureSize(label_->getContentSize());
    else onSizeChanged();
}

void Text::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    drawLabel(label_.get(), renderer, nodeToWorld, Vec2(size.width * 0.5f, size.height * 0.5f), getDisplayedColor(),
              getDisplayedOpacity());
}

Widget* Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget* source) {
    auto* text = static_cast<const Text*>(source);
    fontName_ = text->fontName_;
    fontSize_ = text->fontSize_;
    // A text whose font could not be found stays fontless in the copy: no second search.
    label_ = text->label_->getFont() ? createLabel(fontName_, fontSize_, text->getString()) : Label::create();
    // Set on the label itself, because this class's setString() would start the font search.
    if (!label_->getFont()) label_->setString(text->getString());
    label_->setTextColor(text->getTextColor());
    label_->setAlignment(text->getTextHorizontalAlignment(), text->getTextVerticalAlignment());
    // Relies on clone() having copied the node properties and the size mode first.
    if (!text->isIgnoreContentAdaptWithSize()) label_->setDimensions(getContentSize().width, getContentSize().height);
}

}  // namespace eng::ui
