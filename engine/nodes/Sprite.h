#pragma once
// A node that draws a texture rectangle: from a file, a texture, or a sprite frame.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/TextureEdge.h"
#include "engine/scene/Node.h"

namespace eng {

// The content size is the frame's untrimmed size; the texels are drawn where the trim left them.
// Colour and opacity come from the node (displayed values, so cascading works). A missing file or
// frame name is logged and gives a sprite that draws nothing, never a null pointer.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame from the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the frame (its texture, rectangle, trim and rotation); the content size follows it.
    void setSpriteFrame(SpriteFrame* frame);
    // The cached frame of that name; a missing name is logged and the sprite keeps its frame.
    void setSpriteFrame(const std::string& name);
    // The frame shown now (a new frame when the sprite was set up from a texture).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // Shows the whole texture (or keeps the rectangle when the sprite already has one of this texture).
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    // Shows that rectangle of the texture, untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Where the trimmed rectangle sits in the untrimmed content (bottom-left corner, y up).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Clamp for pictures laid edge to edge (floor tiles, outlines) that must meet without a seam
    // when scaled or off the pixel grid; Transparent (the default) fades the picture's edge.
    void setTextureEdge(TextureEdge edge) { edge_ = edge; }
    TextureEdge getTextureEdge() const { return edge_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> frame_;  // the frame last set, when there is one
    Rect rect_;
    bool rotated_ = false;
    Vec2 offsetPosition_;
    Vec2 unflippedOffset_;  // the frame's offset (y up)
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    TextureEdge edge_ = TextureEdge::Transparent;
};

}  // namespace eng
