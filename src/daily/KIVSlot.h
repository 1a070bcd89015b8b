#pragma once
// One reel of the slot machine: a strip of symbol sprites seen through a clipping window, with
// its own spin, stop and settle motion. Symbols are H/2 apart; the strip is kept as one offset,
// so the spacing is exact whatever the frame times, and a settled reel has its target at exactly
// H/2 (the middle of the window) and every other symbol on a multiple of H/2.
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {
class ClippingNode;
class LayerColor;
class Node;
class Sprite;
}  // namespace eng

class KIVSlot : public eng::Ref {
public:
    static constexpr float kStartSpeed = 2000.0f;  // units a second, downward
    static constexpr float kStopSpeed = 600.0f;    // units a second, upward while settling
    static constexpr int kClipTag = 1;

    // The window (a white layer of `size` holding the clipping node), with no symbols yet.
    explicit KIVSlot(const eng::Size& size);
    ~KIVSlot() override;

    // Appends a symbol: scaled to the window width, at x = W/2 and y = its index x H/2.
    void addItem(eng::Sprite* sprite);
    void setPostion(const eng::Vec2& position);
    void addToLayer(eng::Node* layer);
    eng::Node* getWindow() const;

    // Resets the strip, moves it down `randomSteps` steps (a random starting arrangement), and
    // clears a previous stop.
    void start(int randomSteps);
    // One frame of motion.
    void spin(float dt);
    // Sets the target at once and requests the stop after `delay` seconds.
    void stopAtItem(int index, float delay);
    // Requests the stop now.
    void stopped();

    bool isStopping() const { return stopping_; }
    bool isStopRequested() const { return stopRequested_; }
    // True once the reel has settled on its target (or before it ever started).
    bool isResting() const { return speed_ <= 0.0f; }
    int getTarget() const { return target_; }
    int getItemCount() const { return static_cast<int>(items_.size()); }
    // Height of symbol k in the window (0 bottom, H top; the middle is H/2).
    double symbolHeight(int k) const;
    float step() const { return size_.height / 2.0f; }

private:
    double wrap(double height) const;
    void place();
    void settle();

    eng::Size size_;
    eng::RefPtr<eng::LayerColor> window_;
    eng::ClippingNode* clip_ = nullptr;
    std::vector<eng::RefPtr<eng::Sprite>> items_;
    double offset_ = 0.0;  // how far the strip has moved down, in [0, n x H/2)
    bool stopping_ = false;
    bool stopRequested_ = false;
    bool started_ = false;
    double stopDelay_ = -1.0;  // seconds until the stop is requested; below 0 when none is due
    int target_ = -1;
    float speed_ = -1.0f;  // not positive: at rest
};
