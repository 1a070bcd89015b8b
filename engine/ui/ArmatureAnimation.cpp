/*
 * Keeps the clock of an armature's movements and reports their events. play selects a movement,
 * poses the armature at frame 0 and fires START; update then advances position_ in frames and has
 * the armature pose itself there. Reaching the end fires COMPLETE and stops, or fires
 * LOOP_COMPLETE and carries on.
 */
#include "engine/ui/ArmatureAnimation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/ui/Armature.h"

namespace eng::ui {

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) { return createAutoreleased<ArmatureAnimation>(armature); }

bool ArmatureAnimation::init(Armature* armature) {
    armature_ = armature;
    return true;
}

// The unnamed second argument has no effect: the new movement starts at once without blending. An
// unknown name leaves the current movement running.
void ArmatureAnimation::play(const std::string& movementName, int, int loop) {
    const ArmatureData* data = armature_ ? armature_->getArmatureData() : nullptr;
    const ArmatureMovementData* movement = data ? data->movement(movementName) : nullptr;
    if (!movement) {
        logWarning("armature \"%s\": no movement \"%s\"", armature_ ? armature_->getArmatureName().c_str() : "",
                   movementName.c_str());
        return;
    }
    movement_ = movement;
    movementId_ = movementName;
    // A negative loop takes the setting from the movement's data, 0 plays once and a positive
    // value loops.
    loop_ = loop < 0 ? movement->loop : loop > 0;
    position_ = 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    armature_->applyMovementFrame(*movement_, 0);
    fire(MovementEventType::START);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* data = armature_ ? armature_->getArmatureData() : nullptr;
    if (!data || index < 0 || size_t(index) >= data->movements.size()) {
        logWarning("armature: no movement number %d", index);
        return;
    }
    play(data->movements[size_t(index)].name, durationTo, loop);
}

void ArmatureAnimation::stop() { playing_ = false; }

// Negative and non-finite scales become 0, which holds the movement at its current frame.
void ArmatureAnimation::setSpeedScale(float scale) { speedScale_ = std::isfinite(scale) && scale >= 0 ? scale : 0.0f; }

int ArmatureAnimation::getCurrentFrameIndex() const { return int(std::floor(position_ + 1e-4)); }

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = armature_ ? armature_->getArmatureData() : nullptr;
    return data ? int(data->movements.size()) : 0;
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_ || !movement_) return;
    RefPtr<ArmatureAnimation> hold(this);  // an event handler may remove the armature
    const double duration = movement_->duration;
    // Positions count frames at 60 per second: 0.5 s at movement speed 1 and scale 0.5 advances 15
    // frames.
    position_ += double(dt) * 60.0 * movement_->speed * speedScale_;
    // Removes accumulated rounding error, so the end is not missed by a tiny fraction of a frame.
    if (std::fabs(position_ - std::round(position_)) < 1e-4) position_ = std::round(position_);
    if (position_ < duration) {
        armature_->applyMovementFrame(*movement_, float(position_));
        return;
    }
    // A movement of no length ends here even when looping, since fmod by 0 below would give NaN.
    if (!loop_ || duration <= 0) {
        position_ = duration;
        armature_->applyMovementFrame(*movement_, float(position_));
        // The state is settled before the event fires, so a handler may call play and the new
        // movement keeps running.
        playing_ = false;
        complete_ = true;
        fire(MovementEventType::COMPLETE);
        return;
    }
    // A movement's last frame is its first again: the loop is continuous.
    position_ = std::fmod(position_, duration);
    // With a duration of 30, position 31.5 has become 1.5. A step spanning several loops still
    // fires a single event.
    armature_->applyMovementFrame(*movement_, float(position_));
    fire(MovementEventType::LOOP_COMPLETE);
}

void ArmatureAnimation::fire(MovementEventType type) {
    if (!callback_) return;
    // The callback and the name are copied first, because the handler may replace the callback or
    // start another movement while it runs.
    MovementEventCallback callback = callback_;
    const std::string id = movementId_;
    callback(armature_, type, id);
}

}  // namespace eng::ui
