/*
 * Carries one phase of one touch to the callbacks; the touch is a raw pointer that the event does
 * not retain, so it must outlive the event.
 */
#pragma once
// A touch phase as an event.
#include "engine/scene/Event.h"

namespace eng {

class Touch;

class EventTouch : public Event {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    EventTouch(Phase phase, Touch* touch) : Event(Type::Touch), phase_(phase), touch_(touch) {}
    Phase getPhase() const { return phase_; }
    Touch* getTouch() const { return touch_; }

private:
    Phase phase_;
    Touch* touch_;
};

}  // namespace eng
