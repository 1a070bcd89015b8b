/*
 * Fills a rectangle with one colour by splitting that colour into the node's own colour and
 * opacity. Both colour initialisers end in the one that takes a size, and resizing only rewrites
 * the content size. Drawing reads size, displayed colour and opacity afresh, so later changes need
 * no other step.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = create();
    if (layer) layer->initWithColor(color);
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create();
    if (layer) layer->initWithColor(color, width, height);
    return layer;
}

bool LayerColor::init() {
    const Size size = Director::getInstance()->getWinSize();
    // Black with alpha 0, so nothing shows until a colour and opacity are set.
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Color4B(255, 0, 0, 128) becomes colour (255, 0, 0) and opacity 128; draw joins the displayed
    // values again.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    renderer.drawSolidRect(Rect(0, 0, size.width, size.height), nodeToWorld,
                           Color4B(getDisplayedColor(), getDisplayedOpacity()), blend_);
}

}  // namespace eng
