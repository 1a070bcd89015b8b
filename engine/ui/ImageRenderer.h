#pragma once
// The picture of a widget: a file or a sprite frame drawn at the widget's size, stretched or
// nine-sliced. Not a node of the tree: the widget draws it as its own content.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace eng {
class Renderer;
class Scale9Sprite;
class Sprite;
}

namespace eng::ui {

class ImageRenderer {
public:
    ImageRenderer();
    ~ImageRenderer();
    ImageRenderer(const ImageRenderer&) = delete;
    ImageRenderer& operator=(const ImageRenderer&) = delete;

    // An empty name clears the picture. A missing file or frame is logged and shows nothing.
    void load(const std::string& name, TextureResType type);
    void copyFrom(const ImageRenderer& other);
    bool empty() const { return !loaded_; }
    const std::string& name() const { return name_; }
    TextureResType type() const { return type_; }
    // The picture's own (untrimmed) size.
    Size pictureSize() const;

    // Nine-slice: the corners keep their size, the edges stretch one way, the centre both.
    // Insets are in pixels of the picture (zero insets slice it in thirds).
    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    void setInsets(float left, float top, float right, float bottom);
    Rect getCapInsets() const;

    // Draws the picture over (0, 0)-(size) of the node's space, with the node's displayed colour
    // and opacity, zoomed about the centre by `zoom`.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Size& size, const Color3B& color,
              uint8_t opacity, float zoom = 1.0f) const;

private:
    RefPtr<Sprite> sprite_;
    mutable RefPtr<Scale9Sprite> sliced_;  // made on first sliced draw
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
    bool loaded_ = false;
    bool scale9_ = false;
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Transforms used when drawing widget content.
AffineTransform translation(float x, float y);
AffineTransform scaling(float sx, float sy);
// `zoom` about the centre of a rectangle of that size.
AffineTransform zoomAbout(const Size& size, float zoom);

}  // namespace eng::ui
