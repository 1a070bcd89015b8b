/*
 * Shows one rectangle of a texture as a single quad. Choosing a picture, by file, texture or
 * frame, comes down to setting texture_ and frame_ and calling setTextureRect(), which stores the
 * rectangle and derives the content size and the place of the trimmed part. unflippedOffset_ must
 * be set before the three-argument setTextureRect(), which reads it. Flips, displayed colour and
 * blending are applied only in draw(), so changing them needs no new layout.
 */
#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = create();
    // A failed load only leaves texture_ empty: the caller still gets the sprite, and draw() skips
    // it.
    sprite->initWithFile(filename);
    return sprite;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* sprite = create();
    sprite->initWithFile(filename, rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(name);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logError("Sprite: no picture \"%s\"; the sprite stays empty", filename.c_str());
        return false;
    }
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logError("Sprite: no picture \"%s\"; the sprite stays empty", filename.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    // The rectangle no longer comes from a frame, so getSpriteFrame() has to build one on request.
    frame_ = nullptr;
    // A null texture still sets the rectangle and the content size; the result reports it, and the
    // sprite takes up space without drawing.
    setTextureRect(rect, rotated, rect.size);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("Sprite: no sprite frame \"%s\"; the sprite stays empty", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Keeps the frame alive to the end of the method, whatever reference the assignment to frame_
    // gives up, because its fields are read below.
    RefPtr<SpriteFrame> hold(frame);
    frame_ = frame;
    texture_ = frame->getTexture();
    unflippedOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("Sprite: no sprite frame \"%s\"; the sprite keeps its frame", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // The stored frame is handed out only while it still describes what is shown, since
    // setTextureRect() or the frame's own setters can make the two differ. Otherwise each call
    // builds a new autoreleased frame, so a caller that keeps it must hold a reference and should
    // not compare pointers.
    if (frame_ && frame_->getTexture() == texture_.get() && frame_->getRect() == rect_ && frame_->isRotated() == rotated_) {
        return frame_.get();
    }
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rotated_, unflippedOffset_, getContentSize());
}

// Compares by value, so two frame objects for the same piece of a texture count as the same. The
// untrimmed size is not part of the test.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ && frame->isRotated() == rotated_ &&
           frame->getOffset() == unflippedOffset_;
}

void Sprite::setTexture(Texture2D* texture) {
    // Setting the same texture again also keeps frame_ and the trim, so a sprite showing an atlas
    // frame does not jump to the whole atlas.
    if (texture == texture_.get()) return;
    texture_ = texture;
    frame_ = nullptr;
    // With null the rectangle and content size stay as they were, so layout holds while draw()
    // stops at its texture check.
    if (texture) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logError("Sprite: no picture \"%s\"; the sprite keeps its texture", filename.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    // Cleared first because the call below adds it in: the trim of an earlier frame would shift
    // the new rectangle.
    unflippedOffset_ = Vec2::ZERO;
    setTextureRect(rect, false, rect.size);
}

// The rectangle's size is the upright one even when rotated. An untrimmed 100 x 80 picture with a
// kept part of 60 x 40 and an offset of (5, -10) puts that part's corner at (20 + 5, 20 - 10) =
// (25, 10).
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
    // The trimmed rectangle, centred in the untrimmed one and moved by the frame's offset.
    offsetPosition_ = Vec2((untrimmedSize.width - rect.size.width) * 0.5f + unflippedOffset_.x,
                           (untrimmedSize.height - rect.size.height) * 0.5f + unflippedOffset_.y);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    QuadCommand quad;
    quad.texture = texture_.get();
    quad.textureRect = rect_;
    quad.rotated = rotated_;
    quad.flippedX = flippedX_;
    quad.flippedY = flippedY_;
    quad.size = rect_.size;
    // A flip mirrors the trim too, so a flipped trimmed sprite stays in its place.
    Vec2 origin = offsetPosition_;
    const Size& content = getContentSize();
    // The margins on both sides of the trimmed part change places: in content 100 wide, a part 60
    // wide at x 25 has 15 free on its right, so flipped it starts at 100 - 25 - 60 = 15.
    if (flippedX_) origin.x = content.width - origin.x - rect_.size.width;
    if (flippedY_) origin.y = content.height - origin.y - rect_.size.height;
    // Only a move to the trimmed part's corner; one texel covers one unit of node space, and
    // scaling comes from the node's transform.
    quad.toWorld = nodeToWorld.concat(AffineTransform{1, 0, 0, 1, origin.x, origin.y});
    const Color3B& c = getDisplayedColor();
    quad.color = Color4B(c, getDisplayedOpacity());
    quad.blend = blend_;
    quad.edge = edge_;
    renderer.drawQuad(quad);
}

}  // namespace eng
