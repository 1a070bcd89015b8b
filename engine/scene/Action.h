#pragma once
// Base of actions: something that changes a node over time, stepped by the action manager.
#include "engine/base/Ref.h"

namespace eng {

class Node;

// Tolerance on elapsed time (seconds) and on progress (fraction of a duration), so that frame
// times summing to an exact duration land on the frame where they reach it.
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh copy that can run on another node.
    virtual Action* clone() const = 0;
    // Called when the action starts on a node (and again when a repeat starts it over).
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is stopped; the action no longer touches its node.
    virtual void stop();
    // Advances by one frame's dt (top-level actions; composites use update instead).
    virtual void step(float dt) = 0;
    // Applies the state at progress t, from 0 (start) to 1 (end).
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one; a copy of it for actions without a meaningful reverse.
    virtual FiniteTimeAction* reverse() const;

protected:
    float duration_ = 0;
};

}  // namespace eng
