#include "src/map/LevelButtonBuilder.h"

#include <algorithm>

bool LevelButtonBuilder::step(const std::function<void(int k)>& build) {
    if (done()) return false;
    if (down_ >= 0 && down_ < points_) build(down_);
    if (up_ >= 0 && up_ < points_) build(up_);
    --down_;
    ++up_;
    return !done();
}

int LevelButtonBuilder::stepsLeft() const {
    if (done()) return 0;
    // The down cursor needs down + 1 steps to pass 0; the up cursor points - up to pass the end.
    return std::max(down_ + 1, points_ - std::max(up_, 0));
}
