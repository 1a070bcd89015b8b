/*
 * Draws one frame as up to nine quads so that it can fill a content size other than its own. The
 * init methods and setSpriteFrame() store the frame and settle the content size. slices() cuts
 * picture and content at the insets anew on each call, so a change of size, insets or frame needs
 * no rebuild. draw() then turns each slice into atlas texels and a place in the node, and hands it
 * to the renderer.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Scale9Sprite* s = create();
    s->initWithFile(filename, capInsets);
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Scale9Sprite* s = create();
    s->initWithSpriteFrame(frame, capInsets);
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    Scale9Sprite* s = create();
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        logError("Scale9Sprite: no sprite frame \"%s\"; it draws nothing", name.c_str());
        return s;
    }
    s->initWithSpriteFrame(frame, capInsets);
    return s;
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    if (!texture) {
        logError("Scale9Sprite: no picture \"%s\"; it draws nothing", filename.c_str());
        return false;
    }
    // The whole texture becomes one frame, so a picture file and an atlas frame share the same
    // path from here on.
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())),
                               capInsets);
}

// A null frame is refused before anything is stored, so an earlier frame, its insets and the size
// survive.
bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    capInsets_ = capInsets;
    frame_ = frame;
    setContentSize(frame->getRect().size);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Both sides must be positive to count as a size: a 100 x 0 node takes the new picture's size,
    // while a 100 x 40 one keeps its own and stretches the new picture to it.
    const bool hadSize = getContentSize().width > 0 && getContentSize().height > 0;
    frame_ = frame;
    if (!hadSize) setContentSize(frame->getRect().size);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }

Size Scale9Sprite::getOriginalSize() const { return frame_ ? frame_->getRect().size : Size::ZERO; }

Rect Scale9Sprite::effectiveInsets() const {
    const Size pic = getOriginalSize();
    Rect r = capInsets_;
    // One side at zero or below is enough to replace the whole rectangle, origin included: a 30 x
    // 60 picture then gets origin (10, 20) and size 10 x 20.
    if (r.size.width <= 0 || r.size.height <= 0) r = Rect(pic.width / 3, pic.height / 3, pic.width / 3, pic.height / 3);
    // Keep the centre inside the picture whatever the insets say.
    r.origin.x = std::clamp(r.origin.x, 0.f, pic.width);
    r.origin.y = std::clamp(r.origin.y, 0.f, pic.height);
    // The origin has to be clamped before the size, because it sets the room that is left: in a
    // picture 30 wide, x 25 with width 10 is cut to width 5, and the right column becomes empty.
    r.size.width = std::clamp(r.size.width, 0.f, pic.width - r.origin.x);
    r.size.height = std::clamp(r.size.height, 0.f, pic.height - r.origin.y);
    return r;
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const {
    std::vector<Slice> out;
    if (!frame_) return out;
    const Size pic = getOriginalSize();
    const Rect c = effectiveInsets();
    // Texel columns and rows of the picture (y down).
    const float tx[4] = {0, c.getMinX(), c.getMaxX(), pic.width};
    const float ty[4] = {0, c.getMinY(), c.getMaxY(), pic.height};
    const Size size = getContentSize();
    const float left = tx[1], right = pic.width - tx[2], top = ty[1], bottom = pic.height - ty[2];
    // Borders keep their texel size unless together they outgrow the content. Left 10 and right 20
    // in a width of 15 give sx 0.5, so they take 5 and 10 and the centre gets nothing; in a width
    // of 50 sx stays 1 and the centre gets 20. The > 0 test keeps a zero sum out of the division.
    const float sx = (left + right) > size.width && (left + right) > 0 ? size.width / (left + right) : 1.f;
    const float sy = (top + bottom) > size.height && (top + bottom) > 0 ? size.height / (top + bottom) : 1.f;
    // Local columns (x right) and rows (y up, from the top edge down).
    const float lx[4] = {0, left * sx, size.width - right * sx, size.width};
    const float ly[4] = {size.height, size.height - top * sy, bottom * sy, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // ly falls as the index grows, so ly[row + 1] is the lower edge and thus the origin:
            // with height 50 and a top border of 10, row 0 spans y 40 to 50. Index 0 is the top in
            // ty as well, which keeps texels and local space in step.
            const Rect local(lx[col], ly[row + 1], lx[col + 1] - lx[col], ly[row] - ly[row + 1]);
            const Rect texels(tx[col], ty[row], tx[col + 1] - tx[col], ty[row + 1] - ty[row]);
            // Zero borders and a squeezed-out centre end here, so callers must not count on nine
            // entries.
            if (local.size.width <= 0 || local.size.height <= 0 || texels.size.width <= 0 || texels.size.height <= 0)
                continue;
            out.push_back({local, texels});
        }
    }
    return out;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!frame_ || !frame_->getTexture()) return;
    const Rect& fr = frame_->getRect();
    const bool rotated = frame_->isRotated();
    QuadCommand quad;
    quad.texture = frame_->getTexture();
    quad.rotated = rotated;
    quad.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    quad.blend = blend_;
    quad.edge = TextureEdge::Clamp;  // the slices meet edge to edge
    for (const Slice& s : slices()) {
        if (!rotated) {
            quad.textureRect = Rect(fr.origin.x + s.frameRect.origin.x, fr.origin.y + s.frameRect.origin.y,
                                    s.frameRect.size.width, s.frameRect.size.height);
        } else {
            // Stored turned clockwise: the upright picture's rows run along the atlas's x axis,
            // counted from the picture's bottom edge.
            const float bottomUp = fr.size.height - s.frameRect.getMaxY();
            // A 30 x 60 frame stored at (100, 200) shows the rule: its top-left 10 x 20 slice has
            // bottomUp 60 - 20 = 40 and starts at (140, 200). The size stays upright, as in the
            // frame itself, and quad.rotated carries the turn.
            quad.textureRect = Rect(fr.origin.x + bottomUp, fr.origin.y + s.frameRect.origin.x, s.frameRect.size.width,
                                    s.frameRect.size.height);
        }
        quad.size = s.local.size;
        quad.toWorld = nodeToWorld.concat(AffineTransform{1, 0, 0, 1, s.local.origin.x, s.local.origin.y});
        renderer.drawQuad(quad);
    }
}

}  // namespace eng
