#pragma once
// An offscreen picture that nodes are drawn into, shown by its own sprite and savable as a PNG.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

// Between begin() and end(), render(node) draws a node with its own transform as if it were the
// root of a scene whose visible area is (0, 0) to (width, height). The texture's sprite (a child,
// centred on the node) shows the result. It has its own renderer, so it works during a frame or
// outside one.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    void begin();
    // begin() then clear(); colour components from 0 to 1, straight alpha.
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    void render(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }

    Texture2D* getTexture() const { return texture_.get(); }
    Sprite* getSprite() const { return sprite_; }
    // The drawing target while begun (for nodes drawn by hand).
    Renderer& getRenderer() { return renderer_; }
    // A relative name goes into the writable folder; false (logged) when it cannot be written.
    bool saveToFile(const std::string& filename) const;
    Image newImage() const { return texture_ ? texture_->getImage() : Image(); }

private:
    RefPtr<Texture2D> texture_;
    Sprite* sprite_ = nullptr;  // a child
    Renderer renderer_;
    bool drawing_ = false;
};

}  // namespace eng
