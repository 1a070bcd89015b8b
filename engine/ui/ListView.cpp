/*
 * Keeps an ordered list of items beside the scroll view's inner container and places them one
 * after another. Adding an item puts it in both the list and the container; removal goes the other
 * way, through the container, whose Content class tells the list which child it lost. That way a
 * child taken out directly is forgotten too. Changes to the items, gravity, margin, direction or
 * view size end in doLayout, which recomputes the inner size and the position of each item.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/NodeCopy.h"

namespace eng::ui {

// The list's content: reports every child it loses, so the items always match the content.
class ListView::Content : public Layout {
public:
    static Content* create(ListView* owner) {
        Content* content = createAutoreleased<Content>();
        content->owner_ = owner;
        return content;
    }
    // The child is held during the call because leaving the container may drop its last reference,
    // and the owner still has to look at it afterwards. The owner is told last, when the child is
    // already out, so its new layout sees the final state.
    void removeChild(Node* child, bool cleanup = true) override {
        if (!child || child->getParent() != this) return;
        RefPtr<Node> hold(child);
        Layout::removeChild(child, cleanup);
        if (owner_) owner_->contentRemoved(child);
    }
    // Works on a copy, as each removal changes the child list. Going through removeChild one by
    // one is what lets the owner hear of each loss.
    void removeAllChildrenWithCleanup(bool cleanup) override {
        RefVector<Node*> children = getChildren();
        for (Node* child : children) removeChild(child, cleanup);
    }
    // Not owned; the list clears it in its destructor.
    ListView* owner_ = nullptr;
};

ListView* ListView::create() { return createAutoreleased<ListView>(); }

// The content may outlive the list if something else holds it, or lose children while the list is
// torn down. Without this it would call back into a destroyed owner.
ListView::~ListView() {
    if (auto* content = dynamic_cast<Content*>(getInnerContainer())) content->owner_ = nullptr;
}

Layout* ListView::createInnerContainer() { return Content::create(this); }

// Children that are not items, widgets or otherwise, give -1 and cause no new layout.
void ListView::contentRemoved(Node* child) {
    auto* widget = dynamic_cast<Widget*>(child);
    const ssize_t index = widget ? getIndex(widget) : -1;
    if (index < 0) return;
    items_.erase(size_t(index));
    doLayout();
}

bool ListView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, ssize_t(items_.size())); }

void ListView::insertCustomItem(Widget* item, ssize_t index) {
    if (!item) {
        logError("ListView \"%s\": a null item, ignored", getName().c_str());
        return;
    }
    if (item->getParent()) {
        logError("ListView \"%s\": item \"%s\" already has a parent, ignored", getName().c_str(), item->getName().c_str());
        return;
    }
    // Clamps to the ends: with 3 items, index -2 inserts at 0 and index 7 at 3.
    const size_t at = index < 0 ? 0 : std::min(size_t(index), items_.size());
    items_.insert(at, item);
    getInnerContainer()->addChild(item);
    doLayout();
}

void ListView::removeItem(ssize_t index) {
    if (index < 0 || size_t(index) >= items_.size()) {
        logWarning("ListView \"%s\": no item %zd to remove (%zu items)", getName().c_str(), index, items_.size());
        return;
    }
    getInnerContainer()->removeChild(items_.at(size_t(index)), true);  // contentRemoved forgets it
}

void ListView::removeLastItem() {
    if (!items_.empty()) removeItem(ssize_t(items_.size()) - 1);
}

void ListView::removeAllItems() {
    // A copy, because each removal erases from items_ through contentRemoved. It also keeps the
    // items alive until the loop ends.
    RefVector<Widget*> items = items_;
    for (Widget* item : items) getInnerContainer()->removeChild(item, true);
}

Widget* ListView::getItem(ssize_t index) const {
    if (index < 0 || size_t(index) >= items_.size()) return nullptr;
    return items_.at(size_t(index));
}

ssize_t ListView::getIndex(Widget* item) const {
    const auto& data = items_.data();
    const auto it = std::find(data.begin(), data.end(), item);
    return it == data.end() ? -1 : ssize_t(it - data.begin());
}

void ListView::setGravity(Gravity gravity) {
    gravity_ = gravity;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    // A NaN or infinite margin would spread through the running sums below into the inner size and
    // the item positions.
    margin_ = std::isfinite(margin) ? margin : 0.0f;
    doLayout();
}

void ListView::setDirection(Direction direction) {
    ScrollView::setDirection(direction);
    doLayout();
}

void ListView::refreshView() { doLayout(); }

void ListView::onSizeChanged() {
    ScrollView::onSizeChanged();
    doLayout();
}

// Measures first, then places. For a vertical list with items 50 and 30 high and margin 10, the
// length is 90. If the inner container is 300 high, the first item spans 250 to 300 and, with
// anchor 0.5, gets y = 275; the cursor drops to 240, and the second gets y = 225.
void ListView::doLayout() {
    Layout* inner = getInnerContainer();
    if (!inner) return;
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    const Size view = getContentSize();
    float length = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Size s = items_[i]->getContentSize();
        length += horizontal ? s.width * std::fabs(items_[i]->getScaleX()) : s.height * std::fabs(items_[i]->getScaleY());
        if (i + 1 < items_.size()) length += margin_;
    }
    setInnerContainerSize(horizontal ? Size(length, view.height) : Size(view.width, length));
    // Read back rather than assumed equal to the size just requested, so the items line up with
    // the container's actual top and sides.
    const Size innerSize = inner->getContentSize();
    float cursor = horizontal ? 0.0f : innerSize.height;  // horizontal lists grow rightward, vertical ones downward
    for (Widget* item : items_) {
        const Vec2 anchor = item->getAnchorPoint();
        const float w = item->getContentSize().width * std::fabs(item->getScaleX());
        const float h = item->getContentSize().height * std::fabs(item->getScaleY());
        Vec2 position;
        if (horizontal) {
            position.x = cursor + anchor.x * w;
            cursor += w + margin_;
            switch (gravity_) {
                case Gravity::TOP: position.y = innerSize.height - h + anchor.y * h; break;
                case Gravity::BOTTOM: position.y = anchor.y * h; break;
                default: position.y = (innerSize.height - h) * 0.5f + anchor.y * h; break;
            }
        } else {
            position.y = cursor - h + anchor.y * h;
            cursor -= h + margin_;
            switch (gravity_) {
                case Gravity::LEFT: position.x = anchor.x * w; break;
                case Gravity::RIGHT: position.x = innerSize.width - w + anchor.x * w; break;
                default: position.x = (innerSize.width - w) * 0.5f + anchor.x * w; break;
            }
        }
        item->setPosition(position);
    }
}

Widget* ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget* source) {
    ScrollView::copySpecialProperties(source);
    auto* list = static_cast<const ListView*>(source);
    gravity_ = list->gravity_;
    margin_ = list->margin_;
}

// Children that are not items are copied first, with their z-order. Items then follow in items_
// order through pushBackCustomItem, which registers them with the new list; adding them as plain
// children would leave them out of its layout.
void ListView::copyClonedChildren(const Widget* source) {
    auto* list = static_cast<const ListView*>(source);
    for (Node* child : list->getInnerContainer()->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && list->getIndex(widget) >= 0) continue;  // items follow, in item order
        if (Node* copy = cloneNodeTree(child)) getInnerContainer()->addChild(copy, child->getLocalZOrder());
    }
    for (Widget* item : list->items_)
        if (Widget* copy = item->clone()) pushBackCustomItem(copy);
}

}  // namespace eng::ui
