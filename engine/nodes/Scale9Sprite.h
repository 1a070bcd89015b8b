#pragma once
// A nine-slice sprite: corners keep their size, edges stretch along one axis, the centre along both.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

namespace eng {

// Cap insets are the centre slice's rectangle inside the picture (pixels, x right, y down from the
// picture's top-left, as editors write them). Zero insets take the middle third. When the content
// is smaller than the two corners, the corners shrink in proportion. A missing picture or frame is
// logged and gives a node that draws nothing.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    bool init() override;
    bool initWithFile(const std::string& filename, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    // Keeps the content size (or takes the picture's when the sprite had none).
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The same as the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    // The picture's own (untrimmed) size.
    Size getOriginalSize() const;

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // One slice in the node's space and the texels it shows (frame space, y down).
    struct Slice {
        Rect local;
        Rect frameRect;
    };
    // The nine slices for the current size (empty ones left out), row by row from the top-left.
    std::vector<Slice> slices() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Rect effectiveInsets() const;

    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
