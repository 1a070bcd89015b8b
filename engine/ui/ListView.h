#pragma once
// A scroll view whose widgets (items) are laid out one after another, vertically or
// horizontally, with a margin between them and a gravity across.
#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace eng::ui {

class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    // Appends the item after the last one.
    void pushBackCustomItem(Widget* item);
    // Inserts the item before the one at `index`; an index past the end appends.
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indexes are logged and ignored.
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    // nullptr when out of range.
    Widget* getItem(ssize_t index) const;
    const RefVector<Widget*>& getItems() const { return items_; }
    // -1 when the widget is not an item of this list.
    ssize_t getIndex(Widget* item) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Lays the items out again (after an item changed its size by itself).
    void refreshView();
    // Also lays the items out for the new direction.
    void setDirection(Direction direction);

    ~ListView() override;

protected:
    Layout* createInnerContainer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* source) override;
    void copyClonedChildren(const Widget* source) override;

private:
    class Content;
    // The content lost a child (however it was removed): forget it if it was an item.
    void contentRemoved(Node* child);
    void doLayout();

    RefVector<Widget*> items_;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    float margin_ = 0;
};

}  // namespace eng::ui
