/*
 * Turns touches into selection and activation of child items, and lays those items out in a column
 * or row. A touch that begins on an item starts tracking; moves shift the selection, and the end
 * or a cancel clears it. The tracking flag and the selected item are shared by the four touch
 * handlers, and cleanup resets both along with the listener pointer.
 */
#include "engine/nodes/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Touch.h"

namespace eng {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = createAutoreleased<Menu>();
    if (menu) menu->initWithArray(items);
    return menu;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(win);
    setPosition(Vec2(win.width / 2, win.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    int z = 0;
    // Later items get a higher z and so lie in front; nulls use up no z, so {a, null, b} gives a 0
    // and b 1.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    // Entering again without a cleanup between keeps the existing listener instead of registering
    // a second one.
    if (listener_) return;
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    listener_ = listener;
}

void Menu::cleanup() {
    // The node's cleanup removes its listeners from the dispatcher; register anew on the next entry.
    listener_ = nullptr;
    selectedItem_ = nullptr;
    // Left set, this flag would make onTouchBegan refuse every touch after the menu is entered
    // again.
    tracking_ = false;
    Layer::cleanup();
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
    const auto& children = getChildren();
    // Walks from the last child to the first so that the front-most of overlapping items wins; the
    // test before the decrement keeps the unsigned index valid for an empty list.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size& size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    // A second finger is refused while one is tracked, so only one item is selected at a time.
    if (!enabled_ || !isVisible() || tracking_) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemAt(touch->getLocation());
    // The selection may be null while tracking goes on, so a finger that slid off can come back
    // and select again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (item) item->selected();
}

void Menu::onTouchEnded(Touch*) {
    if (!tracking_) return;
    // Tracking and selection are cleared before the callback runs, so it finds the menu idle; the
    // local reference keeps the item alive meanwhile.
    tracking_ = false;
    RefPtr<MenuItem> item = selectedItem_;
    selectedItem_ = nullptr;
    if (item) {
        item->unselected();
        RefPtr<Menu> hold(this);  // the callback may remove the menu
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Two items 40 high with padding
    // 5 give 85, so their centres land at 22.5 and -22.5, the first child on top.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // Widths 30 and 50 with padding 10 give 90 in all, so x starts at -45 and the centres are -30
    // and 20.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace eng
