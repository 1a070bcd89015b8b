#pragma once
// A fading ribbon that follows the node's position: a light trail behind whatever moves it.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

// Move the streak node itself (actions, setPosition): each frame its position in the parent is
// recorded once it is at least `minSeg` (and more than 0) from the last point, and every point fades out over `fade`
// seconds. The ribbon is `stroke` wide, tinted with the node's colour, and is drawn in the
// parent's space, so the node's own position does not move the points already laid.
class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    using Node::init;
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setStroke(float stroke) { stroke_ = stroke > 0 ? stroke : 0; }
    float getStroke() const { return stroke_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Drops every point: the ribbon starts again from where the node is.
    void reset();
    size_t getPointCount() const { return points_.size(); }
    // Whether a new point is only laid when the node moved (default true, as the ribbon expects).
    void setStartingPositionInitialized(bool initialized) { started_ = initialized; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    struct Point {
        Vec2 position;  // in the parent's space
        float age = 0;
    };
    RefPtr<Texture2D> texture_;
    std::vector<Point> points_;
    std::vector<TriangleVertex> vertices_;
    size_t maxPoints_ = 0;
    float fade_ = 0.5f;
    float minSeg_ = 0;
    float stroke_ = 1;
    bool started_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
