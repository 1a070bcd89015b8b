/*
 * Holds one picture as a sprite outside the node tree and draws it over a given size, either
 * scaled or through a nine-slice made from the same frame. The slice is a cache: loading, copying
 * or changing the insets drops it, and the next sliced draw builds it again.
 */
#include "engine/ui/ImageRenderer.h"

#include <algorithm>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"

namespace eng::ui {

AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
AffineTransform zoomAbout(const Size& size, float zoom) {
    const float cx = size.width * 0.5f, cy = size.height * 0.5f;
    // The rightmost step applies first: move the centre to the origin, scale, move back. For a
    // size of 100 by 50 and zoom 1.1, corner (0, 0) goes to (-50, -25), then (-55, -27.5), and
    // ends at (-5, -2.5).
    return translation(cx, cy).concat(scaling(zoom, zoom)).concat(translation(-cx, -cy));
}

ImageRenderer::ImageRenderer() = default;
ImageRenderer::~ImageRenderer() = default;

void ImageRenderer::load(const std::string& name, TextureResType type) {
    // Stored before loading, so name() reports what was asked for even when the picture fails to
    // load.
    name_ = name;
    type_ = type;
    loaded_ = false;
    sprite_ = nullptr;
    sliced_ = nullptr;
    if (name.empty()) return;
    Sprite* sprite = nullptr;
    if (type == TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name))
            sprite = Sprite::createWithSpriteFrame(frame);
    } else {
        sprite = Sprite::create(name);
    }
    if (!sprite || !sprite->getTexture()) return;  // the cache or the sprite logged it
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite_ = sprite;
    loaded_ = true;
}

void ImageRenderer::copyFrom(const ImageRenderer& other) {
    name_ = other.name_;
    type_ = other.type_;
    loaded_ = false;
    sprite_ = nullptr;
    sliced_ = nullptr;
    if (other.sprite_) {
        // Built from the other's frame, not its name, so copying repeats no file or cache lookup.
        Sprite* sprite = Sprite::createWithSpriteFrame(other.sprite_->getSpriteFrame());
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite_ = sprite;
        loaded_ = true;
    }
    scale9_ = other.scale9_;
    left_ = other.left_, top_ = other.top_, right_ = other.right_, bottom_ = other.bottom_;
}

Size ImageRenderer::pictureSize() const { return sprite_ ? sprite_->getContentSize() : Size(); }

void ImageRenderer::setInsets(float left, float top, float right, float bottom) {
    // Negative insets count as zero.
    left_ = std::max(0.f, left), top_ = std::max(0.f, top), right_ = std::max(0.f, right), bottom_ = std::max(0.f, bottom);
    sliced_ = nullptr;
}

Rect ImageRenderer::getCapInsets() const {
    const Size picture = pictureSize();
    // The centre is what the insets leave: a 60-wide picture with insets 20 and 15 keeps 25.
    // Insets wider than the picture give 0, not a negative width.
    return Rect(left_, top_, std::max(0.f, picture.width - left_ - right_), std::max(0.f, picture.height - top_ - bottom_));
}

void ImageRenderer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Size& size, const Color3B& color,
                         uint8_t opacity, float zoom) const {
    if (!sprite_ || size.width <= 0 || size.height <= 0) return;
    const Size picture = pictureSize();
    // The picture's size is the divisor in the stretch below, so a zero must stop here.
    if (picture.width <= 0 || picture.height <= 0) return;
    const AffineTransform toWorld = zoom == 1.0f ? nodeToWorld : nodeToWorld.concat(zoomAbout(size, zoom));
    Node* shown = sprite_.get();
    if (scale9_) {
        if (!sliced_) {
            sliced_ = Scale9Sprite::createWithSpriteFrame(sprite_->getSpriteFrame(), getCapInsets());
            sliced_->setAnchorPoint(Vec2(0, 0));
        }
        sliced_->setContentSize(size);
        shown = sliced_.get();
    } else {
        // Scale is set at each draw since the widget may have been resized: a 30-wide picture on a
        // 90-wide widget gets 3.
        sprite_->setScaleX(size.width / picture.width);
        sprite_->setScaleY(size.height / picture.height);
    }
    // The sprite has no parent to inherit from, so the widget's colour and opacity are handed over
    // before the visit.
    shown->updateDisplayedColor(color);
    shown->updateDisplayedOpacity(opacity);
    shown->visit(renderer, toWorld, true);
}

}  // namespace eng::ui
