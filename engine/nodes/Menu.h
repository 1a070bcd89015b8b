#pragma once
// A layer of menu items that takes touches: an item is selected when a touch begins on it and
// activated when the touch ends on it.
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

namespace eng {

// The menu sits at the centre of the design area with its origin there, so items placed at (0, 0)
// are centred. Its swallowing touch listener has scene-graph priority. While a touch is tracked,
// moving off the item unselects it and moving onto another selects that one; a touch that ends off
// every item activates nothing. Disabled menus and disabled or hidden items take no touch.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Items in order; null entries (a trailing nullptr included) are ignored.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Lays the items out in a column (row) centred on the origin, `padding` apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onEnter() override;
    void cleanup() override;

    // The front-most enabled, visible item under a touch point (world units), or nullptr.
    MenuItem* itemAt(const Vec2& worldPoint) const;

private:
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);

    EventListenerTouchOneByOne* listener_ = nullptr;  // held by the dispatcher while registered
    RefPtr<MenuItem> selectedItem_;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace eng
