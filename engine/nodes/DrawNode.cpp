/*
 * Breaks each shape into coloured triangles in the node's own space and draws the whole list at
 * once. Outlines become capped lines, lines become quads of two triangles, and filled shapes
 * become triangle fans, so everything ends in addTriangle(). Shapes pile up in triangles_ in call
 * order until cleared; draw() transforms a copy, so moving or fading the node does not require the
 * shapes to be added again.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
Color4B toBytes(const Color4F& c) {
    // Clamping comes first, since a value outside 0 to 1 would wrap in a byte. 0.5 gives 127.5,
    // rounded to 128.
    auto b = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return Color4B(b(c.r), b(c.g), b(c.b), b(c.a));
}
}  // namespace

DrawNode* DrawNode::create(float lineWidth) { return createAutoreleased<DrawNode>(lineWidth); }

bool DrawNode::init(float lineWidth) {
    if (!Node::init()) return false;
    setLineWidth(lineWidth);
    return true;
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, Color4B color) {
    // Fully transparent triangles are dropped here, so a transparent fill or border costs nothing
    // and is not counted.
    if (color.a == 0) return;
    triangles_.push_back({a, {}, color});
    triangles_.push_back({b, {}, color});
    triangles_.push_back({c, {}, color});
}

void DrawNode::addThickLine(const Vec2& from, const Vec2& to, float width, Color4B color) {
    if (width <= 0) return;
    const Vec2 d = to - from;
    if (d.lengthSquared() == 0) return;  // no direction to widen along
    // n is perpendicular to the line and half the width long. From (0, 0) to (10, 0) at width 2 it
    // is (0, 1), so the quad spans y from -1 to 1.
    const Vec2 n = Vec2(-d.y, d.x).getNormalized() * (width * 0.5f);
    addTriangle(from + n, to + n, to - n, color);
    addTriangle(from + n, to - n, from - n, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    addThickLine(from, to, lineWidth_, toBytes(color));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Color4B c = toBytes(color);
    // addThickLine() takes a full width, hence twice the radius. When both ends coincide it adds
    // nothing, and the caps still leave a dot.
    addThickLine(from, to, radius * 2, c);
    // Round caps, as a segment drawn with a round pen.
    drawSolidCircle(from, radius, color);
    drawSolidCircle(to, radius, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The corners go round the rectangle; listing them in another order would make the outline
    // cross itself.
    const Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawPoly(v, 4, true, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 v[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(v, 4, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    // Two points pass because they can still have a border; the fill ignores them.
    if (!vertices || count < 2) return;
    drawSolidPoly(vertices, count, fillColor);
    if (borderWidth > 0) {
        const Color4B c = toBytes(borderColor);
        // The modulo joins the last vertex back to the first.
        for (int i = 0; i < count; ++i) addCappedLine(vertices[i], vertices[(i + 1) % count], borderWidth, c);
    }
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    if (!vertices || count < 3) return;
    const Color4B c = toBytes(color);
    // A fan around the first vertex gives count - 2 triangles: a rectangle gives 2, a 24-sided
    // circle 22.
    for (int i = 1; i + 1 < count; ++i) addTriangle(vertices[0], vertices[i], vertices[i + 1], c);
}

void DrawNode::drawPoly(const Vec2* vertices, int count, bool closed, const Color4F& color) {
    if (!vertices || count < 2) return;
    const Color4B c = toBytes(color);
    for (int i = 0; i + 1 < count; ++i) addCappedLine(vertices[i], vertices[i + 1], lineWidth_, c);
    // Two points are already joined by the loop; closing them would draw the same line twice,
    // which shows when it is translucent.
    if (closed && count > 2) addCappedLine(vertices[count - 1], vertices[0], lineWidth_, c);
}

void DrawNode::addCappedLine(const Vec2& from, const Vec2& to, float width, Color4B color) {
    // Square caps: each side runs half the width past its corners, so outline corners are filled.
    const Vec2 d = (to - from).getNormalized() * (width * 0.5f);
    // At width 2 a line from (0, 0) to (10, 0) runs from (-1, 0) to (11, 0).
    addThickLine(from - d, to + d, width, color);
}

void DrawNode::drawTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    addTriangle(a, b, c, toBytes(color));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color) {
    // Written as a negation so that a NaN radius is rejected along with zero and negative ones.
    if (!(radius > 0)) return;
    Vec2 v[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        // Steps of 15 degrees with 24 segments; the last point stops one step short of the first,
        // because the polygon closes itself.
        const float a = float(i) * 6.2831853f / kCircleSegments;
        v[i] = center + Vec2(std::cos(a) * radius, std::sin(a) * radius);
    }
    drawSolidPoly(v, kCircleSegments, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, const Color4F& color) {
    if (!(radius > 0)) return;
    Vec2 v[kCircleSegments];
    for (int i = 0; i < kCircleSegments; ++i) {
        const float a = float(i) * 6.2831853f / kCircleSegments;
        v[i] = center + Vec2(std::cos(a) * radius, std::sin(a) * radius);
    }
    drawPoly(v, kCircleSegments, true, color);
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (triangles_.empty()) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    // scratch_ is a member so that its memory is reused from frame to frame.
    scratch_.resize(triangles_.size());
    for (size_t i = 0; i < triangles_.size(); ++i) {
        TriangleVertex v = triangles_[i];
        v.position = nodeToWorld.apply(v.position);
        // The product is computed as int, so it cannot overflow a byte: alpha 128 at opacity 128
        // gives 16384 / 255, cut to 64.
        v.color.a = uint8_t(v.color.a * opacity / 255);
        scratch_[i] = v;
    }
    renderer.drawTriangles(nullptr, scratch_.data(), scratch_.size(), blend_);
}

}  // namespace eng
