#pragma once
// The item store popup: sells one item in three packs for coins. Opens over everything (z 30)
// when the player touches an item or booster of which none is held.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "src/support/Popup.h"

class StoreItem;

class LayerStoreItem : public Popup {
public:
    // The store for the named item; `button` is the item button that opened it (not owned), or
    // null. `refreshButton`, if set, is called after a pack is bought, for the opener to show the
    // new stock on its button. An unknown name gives an empty store. Call addToCurrentScene()
    // and it opens.
    static LayerStoreItem* create(const std::string& name, eng::Node* button,
                                  std::function<void()> refreshButton = {});
    bool init(const std::string& name, eng::Node* button, std::function<void()> refreshButton);

    bool addToCurrentScene();
    // Buys pack k (1 to 3): coins for stock, or the coin store when the coins do not reach.
    void buy(int pack);
    void close();

    StoreItem* getItem() const { return item_.get(); }

    static constexpr int kSceneZ = 30;

    eng::Node* getButton() const { return button_; }

private:
    eng::RefPtr<StoreItem> item_;
    eng::Node* button_ = nullptr;  // the opener's button; it outlives the popup
    std::function<void()> refreshButton_;
};
