#pragma once
// A full-screen node with optional key input delivered to virtual handlers.
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace eng {

class Event;
class EventListenerKeyboard;

// Like a scene, a layer covers the design area and is positioned by its bottom-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Registers (or removes) a key listener that calls onKeyPressed / onKeyReleased below.
    void setKeyboardEnabled(bool enabled);
    // The same; the name mobile code uses for the device's back and menu keys.
    void setKeypadEnabled(bool enabled) { setKeyboardEnabled(enabled); }
    // False again once the layer's cleanup has removed the listener.
    bool isKeyboardEnabled() const;

    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

private:
    EventListenerKeyboard* keyboardListener_ = nullptr;
};

}  // namespace eng
