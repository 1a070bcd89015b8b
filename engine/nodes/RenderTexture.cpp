/*
 * Draws nodes into a texture through a renderer of its own and shows that texture with a child
 * sprite. begin() points the renderer at the texture's pixels, clear() and render() draw through
 * it, and end() tells the texture that its pixels changed. The drawing_ flag guards this order: a
 * second begin() or a stray end() does nothing.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Viewport.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    return createAutoreleased<RenderTexture>(width, height);
}

bool RenderTexture::init(int width, int height) {
    if (!Node::init()) return false;
    auto* texture = new Texture2D();
    texture_ = texture;
    // texture_ holds its own reference by now, so this gives back the one from new and leaves
    // texture_ as the owner, also on the failure return below.
    texture->release();
    if (!texture->initWithSize(width, height)) {
        logError("RenderTexture: cannot make a %d x %d texture", width, height);
        return false;
    }
    setContentSize(texture->getContentSize());
    sprite_ = Sprite::createWithTexture(texture);
    addChild(sprite_);
    return true;
}

void RenderTexture::begin() {
    if (drawing_) return;
    drawing_ = true;
    const int w = texture_->getPixelsWide(), h = texture_->getPixelsHigh();
    renderer_.beginFrame(texture_->surface(), Viewport::worldToPixel(Rect(0, 0, float(w), float(h)), w, h));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.2 gives 255.
    auto byte = [](float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    const bool wasDrawing = drawing_;
    // A lone clear() opens and closes its own pass; inside a begun one it leaves the caller's
    // drawing open.
    if (!wasDrawing) begin();
    renderer_.clear(Color4B(byte(r), byte(g), byte(b), byte(a)));
    if (!wasDrawing) end();
}

void RenderTexture::render(Node* node) {
    if (!node) return;
    if (!drawing_) {
        logError("RenderTexture: render() outside begin()/end()");
        return;
    }
    node->visit(renderer_, AffineTransform::IDENTITY, true);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    texture_->pixelsChanged();
}

bool RenderTexture::saveToFile(const std::string& filename) const {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.isAbsolutePath(filename) ? filename : files.getWritablePath() + filename;
    return texture_->getImage().saveToFile(path);
}

}  // namespace eng
