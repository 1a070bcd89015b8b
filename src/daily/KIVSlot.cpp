/*
 * Runs one reel of a slot machine: a looping strip of sprites that moves down behind a clipping
 * window and comes to rest on a chosen symbol. offset_ is the sole record of how far the strip has
 * turned; symbolHeight derives each height from it and place writes them to the sprites. Items are
 * added first, then start, then stopAtItem, because start clears any earlier target. spin, called
 * per frame, runs the strip until the target drops below the window, backs it up and lets settle
 * end the motion.
 */
#include "src/daily/KIVSlot.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {
constexpr double kTimeTolerance = 1e-6;  // a delay that the frames add up to is reached on time
}

KIVSlot::KIVSlot(const Size& size) : size_(size) {
    window_ = LayerColor::create(Color4B(255, 255, 255, 255), size.width, size.height);
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(size.width, size.height), Color4F(1, 1, 1, 1));
    clip_ = ClippingNode::create(stencil);
    clip_->setContentSize(size);
    // With the anchor in the middle and the position at half the size, the clip covers the window
    // exactly and shares its origin.
    clip_->setAnchorPoint(Vec2(0.5f, 0.5f));
    clip_->setPosition(Vec2(size.width / 2, size.height / 2));
    window_->addChild(clip_, 0, kClipTag);
}

KIVSlot::~KIVSlot() = default;

void KIVSlot::addItem(Sprite* sprite) {
    if (!sprite) return;
    const float width = sprite->getContentSize().width;
    // Scales by width alone, keeping the sprite's proportions. A sprite without width keeps its
    // scale, which avoids a division by zero.
    if (width > 0) sprite->setScale(size_.width / width);
    // The item's index fixes its place on the strip, one step above the item before it, and is the
    // number stopAtItem expects.
    sprite->setPosition(Vec2(size_.width / 2, float(items_.size()) * step()));
    clip_->addChild(sprite);
    items_.emplace_back(sprite);
}

void KIVSlot::setPostion(const Vec2& position) { window_->setPosition(position); }

void KIVSlot::addToLayer(Node* layer) {
    if (!layer) return;
    // A node can have only one parent, so the window leaves its old one first; window_ keeps it
    // alive in between.
    window_->removeFromParent();
    layer->addChild(window_.get());
}

Node* KIVSlot::getWindow() const { return window_.get(); }

double KIVSlot::wrap(double height) const {
    // Heights live in [-H/2, (n - 1) x H/2): the strip is n steps long.
    const double length = double(items_.size()) * step();
    if (length <= 0) return height;
    // The shift by one step moves the range to start at 0 for fmod, which keeps the sign of its
    // input. With five symbols and a step of 100, height -150 becomes -50, then 450, and returns
    // as 350.
    double h = std::fmod(height + step(), length);
    if (h < 0) h += length;
    return h - step();
}

double KIVSlot::symbolHeight(int k) const {
    if (k < 0 || k >= getItemCount()) return 0.0;
    return wrap(double(k) * step() - offset_);
}

void KIVSlot::place() {
    for (size_t k = 0; k < items_.size(); ++k) items_[k]->setPositionY(float(symbolHeight(int(k))));
}

void KIVSlot::start(int randomSteps) {
    const double length = double(items_.size()) * step();
    // Whole turns are dropped: 7 steps on a strip of five leave an offset of two steps, which puts
    // symbol 2 at height 0. A negative count is treated as 0.
    offset_ = length > 0 ? std::fmod(double(randomSteps > 0 ? randomSteps : 0) * step(), length) : 0.0;
    stopping_ = false;
    stopRequested_ = false;
    stopDelay_ = -1.0;
    target_ = -1;
    speed_ = kStartSpeed;
    started_ = true;
    place();
}

void KIVSlot::stopAtItem(int index, float delay) {
    // An index outside the strip becomes -1, and while the target is -1 spin keeps the strip
    // running even after a stop request.
    target_ = (index >= 0 && index < getItemCount()) ? index : -1;
    stopDelay_ = delay;
    if (delay <= 0) stopped();
}

void KIVSlot::stopped() {
    stopRequested_ = true;
    // A negative delay means that no countdown is running, so spin does not request the stop
    // again.
    stopDelay_ = -1.0;
}

void KIVSlot::spin(float dt) {
    // speed_ is negative once the reel has settled, so further calls do nothing until start.
    // Writing the test as !(dt > 0) also rejects NaN.
    if (speed_ <= 0.0f || items_.empty() || !(dt > 0.0f)) return;
    if (stopDelay_ >= 0.0) {
        stopDelay_ -= dt;
        if (stopDelay_ <= kTimeTolerance) stopped();
    }
    const double length = double(items_.size()) * step();
    if (!stopping_) {
        double move = double(dt) * speed_;
        if (stopRequested_ && target_ >= 0) {
            // However long the frame, the target stops just past the window's bottom edge
            // instead of running round the strip again.
            const double before = symbolHeight(target_);
            // With a step of 100, the target at 30 and a move of 250, the move is cut to 130 and
            // the target ends at -100. Uncut, it would wrap to 280 and the crossing would go
            // unnoticed.
            if (before - move < 0.0) move = std::min(move, before + step());
            offset_ = std::fmod(offset_ + move, length);
            if (symbolHeight(target_) < 0.0) {
                stopping_ = true;
                Sound::getInstance()->PlaySoundEffect("sfx/sounds_spin_out.mp3");
            }
        } else {
            offset_ = std::fmod(offset_ + move, length);
        }
        place();
        return;
    }
    speed_ = kStopSpeed;
    const double settleHeight = std::trunc(step());
    const double below = settleHeight - symbolHeight(target_);
    if (below > 0.0) {
        // Back up, never past the settle height.
        offset_ -= std::min(double(dt) * kStopSpeed, below);
        if (offset_ < 0) offset_ += length;
    }
    // settle comes before place so that the exact resting offset is what gets drawn in this last
    // frame.
    if (symbolHeight(target_) >= settleHeight - kTimeTolerance) settle();
    place();
}

void KIVSlot::settle() {
    // The strip's offset becomes a whole number of steps: the target at exactly H/2 and every
    // other symbol on a multiple of H/2.
    const double length = double(items_.size()) * step();
    // With a step of 100 and five symbols, target 3 gives 300 - 100 + 500 = 700, which wraps to
    // 200 and puts it at height 100. Adding the length keeps the value from going negative for
    // target 0.
    offset_ = std::fmod(double(target_) * step() - std::trunc(step()) + length, length);
    speed_ = -1.0f;
    log("stop at %d", target_);
}
