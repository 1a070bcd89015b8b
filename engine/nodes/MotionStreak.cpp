/*
 * Records where the node has been and draws those points as a strip of triangles that fades
 * towards its old end. Each update ages the points, drops expired ones and lays a new one if the
 * node has moved far enough. Drawing works on a copy of the points with the current position added
 * as the head, so it never alters the recorded trail.
 */
#include "engine/nodes/MotionStreak.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    Texture2D* texture = TextureCache::getInstance().addImage(textureFile);
    if (!texture) logError("MotionStreak: no picture \"%s\"; the ribbon is drawn untextured", textureFile.c_str());
    return create(fade, minSeg, stroke, color, texture);
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    return createAutoreleased<MotionStreak>(fade, minSeg, stroke, color, texture);
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    if (!Node::init()) return false;
    // Bad numbers give a short plain ribbon instead of an endless or invisible one.
    fade_ = std::isfinite(fade) && fade > 0 ? std::min(fade, 10.f) : 0.5f;
    // With 0, any movement at all lays a point.
    minSeg_ = std::isfinite(minSeg) && minSeg > 0 ? minSeg : 0;
    stroke_ = std::isfinite(stroke) && stroke > 0 ? stroke : 1;
    texture_ = texture;
    setColor(color);
    // Sixty points a second for the whole fade, plus the head.
    maxPoints_ = size_t(fade_ * 60.f) + 2;
    // A fade of 0.5 s gives 32 points and the 10 s cap gives 602; update drops the oldest point
    // once this many are held.
    points_.reserve(maxPoints_);
    blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    scheduleUpdate();
    return true;
}

void MotionStreak::reset() {
    points_.clear();
    started_ = false;
}

void MotionStreak::update(float dt) {
    // The negated test also catches NaN, which would otherwise spoil every age for good. A step of
    // 0 passes.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    for (Point& p : points_) p.age += dt;
    points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return p.age >= fade_; }),
                  points_.end());
    const Vec2 here = getPosition();
    if (!started_) {
        started_ = true;
        points_.push_back({here, 0});
        return;
    }
    // The -1 is only a filler: with no points left, the next line lays one wherever the node is,
    // so a resting node keeps a start for its next ribbon.
    const float moved = points_.empty() ? -1 : points_.back().position.distance(here);
    if (points_.empty() || (moved > 0 && moved >= minSeg_)) {
        if (points_.size() >= maxPoints_) points_.erase(points_.begin());
        points_.push_back({here, 0});
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The ribbon reaches the node's current position even between laid points.
    std::vector<Point> pts = points_;
    const Vec2 here = getPosition();
    if (pts.empty() || pts.back().position != here) pts.push_back({here, 0});
    if (pts.size() < 2) return;
    // Points are in the parent's space: undo this node's own transform.
    const AffineTransform parentToWorld = nodeToWorld.concat(getParentToNodeTransform());
    const Color3B c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    const float texW = texture_ ? float(texture_->getPixelsWide()) : 0;
    const float texH = texture_ ? float(texture_->getPixelsHigh()) : 0;
    const float half = stroke_ * 0.5f;

    std::vector<Vec2> left(pts.size()), right(pts.size());
    std::vector<uint8_t> alpha(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, which smooths the
        // corners; the end points use themselves as the missing neighbour.
        const Vec2 prev = pts[i == 0 ? 0 : i - 1].position;
        const Vec2 next = pts[i + 1 < pts.size() ? i + 1 : i].position;
        Vec2 dir = (next - prev).getNormalized();
        // Neighbours at the same place give no direction, so a fixed one keeps the ribbon's width.
        if (dir == Vec2::ZERO) dir = Vec2(1, 0);
        // The direction turned by 90 degrees, half a stroke long: stroke 10 along (1, 0) gives (0,
        // 5), so the edges lie 5 to each side.
        const Vec2 n(-dir.y * half, dir.x * half);
        left[i] = parentToWorld.apply(pts[i].position + n);
        right[i] = parentToWorld.apply(pts[i].position - n);
        // At age 0.25 of a 0.5 s fade, life is 0.5 and the alpha at full opacity is 128.
        const float life = std::clamp(1.f - pts[i].age / fade_, 0.f, 1.f);
        alpha[i] = uint8_t(std::lround(255.f * life * opacity));
    }
    vertices_.clear();
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Along the ribbon the texture runs from its oldest end (u = 0) to the head (u = width).
        const float u0 = texW * float(i) / float(n - 1), u1 = texW * float(i + 1) / float(n - 1);
        const TriangleVertex a{left[i], {u0, 0}, Color4B(c, alpha[i])};
        const TriangleVertex b{right[i], {u0, texH}, Color4B(c, alpha[i])};
        const TriangleVertex d{left[i + 1], {u1, 0}, Color4B(c, alpha[i + 1])};
        const TriangleVertex e{right[i + 1], {u1, texH}, Color4B(c, alpha[i + 1])};
        // Two triangles per segment share the edge b-d, so n points give 6 * (n - 1) vertices.
        vertices_.insert(vertices_.end(), {a, b, d, b, e, d});
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), blend_);
}

}  // namespace eng
