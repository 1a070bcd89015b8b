#include "engine/nodes/MenuItem.h"

#include "engine/base/RefPtr.h"

namespace eng {

MenuItem* MenuItem::create(const Callback& callback) {
    MenuItem* item = createAutoreleased<MenuItem>();
    if (item) item->initWithCallback(callback);
    return item;
}

bool MenuItem::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item (or its menu) from the tree.
    RefPtr<MenuItem> hold(this);
    Callback callback = callback_;
    callback(this);
}

}  // namespace eng
