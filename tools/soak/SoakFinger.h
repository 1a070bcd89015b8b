#pragma once
// The soak player's one finger: taps and drags given as world points (design units, as the scene
// sees them), played to the headless host as script events from the next frame on, the same
// events a recording holds. One gesture at a time; the finger is busy until it has lifted.
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class HeadlessHost;
}

class SoakFinger {
public:
    explicit SoakFinger(eng::HeadlessHost& host) : host_(host) {}

    // Down and up on the point, one frame apart.
    void tap(eng::Vec2 point);
    // Down on the first point, a move to every point (the first included) one a frame, then
    // `holdFrames` frames still on the last before lifting (a finger that stops before letting go).
    void drag(const std::vector<eng::Vec2>& points, int holdFrames = 0);
    // A straight drag from `from` to `to` in `steps` moves.
    void slide(eng::Vec2 from, eng::Vec2 to, int steps, int holdFrames = 0);
    // Whether the last gesture has lifted (its last event's frame has run).
    bool idle() const;
    // Gestures given so far.
    long gestures() const { return gestures_; }

private:
    eng::HeadlessHost& host_;
    int liftFrame_ = 0;
    long gestures_ = 0;
};
