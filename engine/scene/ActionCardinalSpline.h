#pragma once
// Moves a node along a cardinal spline that passes through every control point.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/ActionInterval.h"

namespace eng {

// Tension 0 gives a Catmull-Rom curve; 1 gives straight segments. The control points are spread
// evenly over the duration (each segment takes the same time, whatever its length).
class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);
    void update(float t) override;
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    const std::vector<Vec2>& getPoints() const { return points_; }
    float getTension() const { return tension_; }

    // The curve at progress t (0..1) through `points`, with no node involved.
    static Vec2 pointAt(const std::vector<Vec2>& points, float tension, float t);

protected:
    // Where the curve is placed: added to each point (zero here; the start position for By).
    virtual Vec2 origin() const { return Vec2::ZERO; }
    std::vector<Vec2> points_;
    float tension_ = 0;
};

// The same with points relative to where the node is when the action starts.
class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, const std::vector<Vec2>& points, float tension);
    void startWithTarget(Node* target) override;
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;

protected:
    Vec2 origin() const override { return start_; }

private:
    Vec2 start_;
};

}  // namespace eng
