#include "engine/scene/ActionCardinalSpline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension) {
    return createAutoreleased<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension) {
    // An empty path is a content slip, not a reason to crash: the action then only waits.
    if (points.empty()) logError("CardinalSpline: no control points; the node will not move");
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

Vec2 CardinalSplineTo::pointAt(const std::vector<Vec2>& points, float tension, float t) {
    if (points.empty()) return Vec2::ZERO;
    const size_t last = points.size() - 1;
    if (last == 0 || t <= 0) return points.front();
    if (t >= 1) return points.back();
    const double along = static_cast<double>(t) * static_cast<double>(last);
    const size_t i = std::min(static_cast<size_t>(along), last - 1);
    const float u = static_cast<float>(along - static_cast<double>(i));
    // The segment from points[i] to points[i + 1], with tangents from the neighbours (the ends
    // repeat themselves as neighbours).
    const Vec2& p0 = points[i == 0 ? 0 : i - 1];
    const Vec2& p1 = points[i];
    const Vec2& p2 = points[i + 1];
    const Vec2& p3 = points[std::min(i + 2, last)];
    const float s = (1.0f - tension) / 2.0f;
    const float u2 = u * u, u3 = u2 * u;
    // Hermite basis with tangents s * (p2 - p0) at p1 and s * (p3 - p1) at p2.
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    return p1 * h00 + (p2 - p0) * (s * h10) + p2 * h01 + (p3 - p1) * (s * h11);
}

void CardinalSplineTo::update(float t) {
    if (!target_ || points_.empty()) return;
    target_->setPosition(origin() + pointAt(points_, tension_, t));
}

CardinalSplineTo* CardinalSplineTo::clone() const { return create(duration_, points_, tension_); }

CardinalSplineTo* CardinalSplineTo::reverse() const {
    std::vector<Vec2> reversed(points_.rbegin(), points_.rend());
    return create(duration_, reversed, tension_);
}

CardinalSplineBy* CardinalSplineBy::create(float duration, const std::vector<Vec2>& points, float tension) {
    auto* action = new CardinalSplineBy();
    action->init(duration, points, tension);
    action->autorelease();
    return action;
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    start_ = target->getPosition();
}

CardinalSplineBy* CardinalSplineBy::clone() const { return create(duration_, points_, tension_); }

CardinalSplineBy* CardinalSplineBy::reverse() const {
    // The same path walked back, still relative to where the node starts (the old end).
    std::vector<Vec2> reversed;
    if (!points_.empty()) {
        const Vec2 end = points_.back();
        for (auto it = points_.rbegin(); it != points_.rend(); ++it) reversed.push_back(*it - end);
    }
    return create(duration_, reversed, tension_);
}

}  // namespace eng
