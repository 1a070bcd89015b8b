#pragma once
// A key listener; every enabled one gets each key event (unless one stops its propagation).
#include <functional>

#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventListener.h"

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }
    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace eng
