/*
 * Records which texels of a texture make up one picture and how they were trimmed and turned. The
 * create methods and clone() end in the full createWithTexture(), whose init() stores the values
 * unchecked; fitsTexture() is the separate bounds test. Frames come autoreleased, so a caller that
 * keeps one must hold a reference.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Zero offset and an original size equal to the rectangle mean untrimmed.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const {
    // The copy shares the texture but has its own rectangle and trim.
    return createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
}

bool SpriteFrame::fitsTexture() const {
    if (!texture_) return false;
    // A rotated 30 x 60 frame at x 100 covers 60 x 30 texels, so the texture must be at least 160
    // wide; ending exactly on the edge fits.
    const float w = rotated_ ? rect_.size.height : rect_.size.width;
    const float h = rotated_ ? rect_.size.width : rect_.size.height;
    return rect_.origin.x >= 0 && rect_.origin.y >= 0 && w > 0 && h > 0 &&
           rect_.origin.x + w <= float(texture_->getPixelsWide()) && rect_.origin.y + h <= float(texture_->getPixelsHigh());
}

}  // namespace eng
