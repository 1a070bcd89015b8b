/*
 * Shows a single picture by handing the widget's size, colour and opacity to an ImageRenderer.
 * Loading a picture also offers its size to the widget, while enabling slicing turns that
 * adaptation off.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& imageName, TextureResType type) {
    return createAutoreleased<ImageView>(imageName, type);
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& imageName, TextureResType type) {
    if (!Widget::init()) return false;
    loadTexture(imageName, type);
    return true;
}

void ImageView::loadTexture(const std::string& imageName, TextureResType type) {
    image_.load(imageName, type);
    adaptToPictureSize(image_.pictureSize());
}

void ImageView::setScale9Enabled(bool enabled) {
    image_.setScale9Enabled(enabled);
    // A sliced picture is meant to be sized: keep the size it has now.
    if (enabled) ignoreContentAdaptWithSize(false);
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Color3B color = getDisplayedColor();
    // There is no separate disabled picture, so a widget that is not bright is drawn at half
    // colour: 255 becomes 127.
    if (!isBright()) color = Color3B(color.r / 2, color.g / 2, color.b / 2);
    image_.draw(renderer, nodeToWorld, getContentSize(), color, getDisplayedOpacity());
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* source) {
    // Brings over the slicing flag and insets along with the picture.
    image_.copyFrom(static_cast<const ImageView*>(source)->image_);
}

}  // namespace eng::ui
