#pragma once
// Plays an armature's named movements: once or looping, at a speed scale, with movement events.
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace eng {
struct ArmatureMovementData;
}

namespace eng::ui {

class Armature;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation : public Ref {
public:
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    static ArmatureAnimation* create(Armature* armature);
    bool init(Armature* armature);

    // loop: -1 uses the movement's own setting, 0 plays once, 1 repeats. An unknown movement is
    // logged and nothing changes. durationTo (blending) is accepted and ignored.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }

    // Multiplies the movement's own speed.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }
    const std::string& getCurrentMovementID() const { return movementId_; }
    int getCurrentFrameIndex() const;
    int getMovementCount() const;

    void setMovementEventCallFunc(MovementEventCallback callback) { callback_ = std::move(callback); }

    // Advances by one frame's time (the armature's update calls it).
    void update(float dt);

private:
    void fire(MovementEventType type);

    Armature* armature_ = nullptr;  // owns this animation
    const ArmatureMovementData* movement_ = nullptr;
    std::string movementId_;
    double position_ = 0;
    float speedScale_ = 1;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    MovementEventCallback callback_;
};

}  // namespace eng::ui
