#pragma once
// A node that draws shapes it collects: lines, segments, rectangles, polygons and dots.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

// Shapes are kept as triangles in the node's space until clear(); colours are straight alpha and
// are multiplied by the node's displayed opacity when drawn. Lines are `lineWidth` wide (1 by
// default), centred on their path; outlines (rectangles, polygons) have square corners.
class DrawNode : public Node {
public:
    static constexpr int kCircleSegments = 24;

    static DrawNode* create(float lineWidth = 1);
    using Node::init;
    bool init(float lineWidth);

    void setLineWidth(float width) { lineWidth_ = width > 0 ? width : 0; }
    float getLineWidth() const { return lineWidth_; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of width 2 x radius.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // The outline of the axis-aligned rectangle with these opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // Filled (any simple polygon, fan-triangulated, so convex ones are exact) with an outline of
    // borderWidth (none when 0 or transparent).
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    // Outline only; `closed` joins the last vertex to the first.
    void drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color);
    void drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, const Color4F& color);
    void clear() { triangles_.clear(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Triangles collected so far (three vertices each, node space).
    size_t triangleCount() const { return triangles_.size() / 3; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, Color4B color);
    void addThickLine(const Vec2& from, const Vec2& to, float width, Color4B color);
    void addCappedLine(const Vec2& from, const Vec2& to, float width, Color4B color);

    std::vector<TriangleVertex> triangles_;
    std::vector<TriangleVertex> scratch_;
    float lineWidth_ = 1;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
