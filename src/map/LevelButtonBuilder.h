#pragma once
// The two cursors that build a page's level buttons outward from the hero: each step builds the
// button at the down cursor, then at the up cursor, then moves them one down and one up. It runs
// until both have left the page, wherever they started (a page with fewer points than the
// starting position still gets its lowest buttons).
#include <functional>

class LevelButtonBuilder {
public:
    // `start` is C's 1-based position on the page (HeroPlacement::position); `points` the page's path size.
    LevelButtonBuilder(int start, int points) : down_(start - 1), up_(start), points_(points) {}

    // Calls build(k) for the cursors that are on the page, then moves them. False once done.
    bool step(const std::function<void(int k)>& build);
    bool done() const { return points_ <= 0 || (down_ < 0 && up_ >= points_); }
    // Steps still needed to build every point.
    int stepsLeft() const;

private:
    int down_;
    int up_;
    int points_;
};
