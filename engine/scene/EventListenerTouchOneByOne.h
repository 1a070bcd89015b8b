#pragma once
// A touch listener that takes touches one at a time: a touch it claims in onTouchBegan (by
// returning true) reaches it again when it moves, ends or is cancelled.
#include <functional>
#include <vector>

#include "engine/scene/EventListener.h"

namespace eng {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // A swallowing listener that claims a touch hides it from the listeners behind it.
    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Needs onTouchBegan.
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    // Same callbacks and swallowing, no claimed touches, not registered.
    EventListenerTouchOneByOne* clone() const override;

    // The ids of the touches this listener claimed and that have not ended.
    bool hasClaimed(int touchId) const;
    void claim(int touchId);
    void unclaim(int touchId);

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool swallowTouches_ = false;
    std::vector<int> claimed_;
};

}  // namespace eng
