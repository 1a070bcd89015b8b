/*
 * Sizes a layer to the window and turns key events into calls of its virtual handlers through a
 * listener it creates on demand. The layer holds its own reference to that listener, so the
 * pointer stays valid after cleanup has unregistered it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerKeyboard.h"

namespace eng {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer() {
    if (keyboardListener_) keyboardListener_->release();
}

bool Layer::isKeyboardEnabled() const { return keyboardListener_ && keyboardListener_->isRegistered(); }

// Compares with the real registration, not the pointer: after cleanup, enabling again drops the
// old listener and builds a new one.
void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (keyboardListener_) {
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_->release();
        keyboardListener_ = nullptr;
    }
    if (!enabled) return;
    keyboardListener_ = EventListenerKeyboard::create();
    // The listener comes back autoreleased, so this reference keeps it alive for the layer.
    keyboardListener_->retain();
    keyboardListener_->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* event) { onKeyPressed(key, event); };
    keyboardListener_->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

}  // namespace eng
