/*
 * Sells one catalogue item in three pack sizes. init() finds the item by name and fills in the
 * labels and buttons. buy() compares the saved coins with the pack's price, then either opens the
 * coin store or saves the purchase and closes. The caller's refresh function runs after the new
 * amounts are saved, so it can read them.
 */
#include "src/economy/LayerStoreItem.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreCoin.h"
#include "src/economy/StoreItem.h"
#include "src/online/Flurry.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

LayerStoreItem* LayerStoreItem::create(const std::string& name, Node* button, std::function<void()> refreshButton) {
    return eng::createAutoreleased<LayerStoreItem>(name, button, std::move(refreshButton));
}

bool LayerStoreItem::init(const std::string& name, Node* button, std::function<void()> refreshButton) {
    Def def;
    def.layout = "cos/mainUI/layer_storeitem.csb";
    def.name = ScreenNames::kStoreItem;
    def.sceneZ = kSceneZ;
    if (!initPopup(def)) return false;
    button_ = button;
    refreshButton_ = std::move(refreshButton);
    item_ = ItemConfig::getInstance()->getStoreItemByName(name);
    Node* main = find("mainNode");
    // With no item or no main node, the body is hidden and just the close button is connected. The
    // result is still true, so the caller gets a popup that can be closed.
    if (!item_ || !main) {
        logError("LayerStoreItem: no item \"%s\" in the catalogue; the store shows nothing", name.c_str());
        getBody()->setVisible(false);
        connectButton("btnClose", [this] { close(); });
        return true;
    }
    setText("text_ribbon", item_->displayName);
    if (auto* image = dynamic_cast<ui::ImageView*>(find("imgItem"))) {
        image->loadTexture(item_->picture, ui::TextureResType::PLIST);
    }
    setText("lbDesciption", item_->description);
    // Packs are numbered from 1, and the same number picks the button, the quantity and the price.
    // The lambda copies it, so each button keeps its own pack.
    for (int k = 1; k <= 3; ++k) {
        const std::string buttonName = "btnBuy" + std::to_string(k);
        ui::Widget* buyButton = connectButton(buttonName, [this, k] { buy(k); }, false);
        if (!buyButton) continue;
        if (auto* value = dynamic_cast<ui::Text*>(ui::seekNodeByName(buyButton, "lbItemValue"))) {
            // A quantity of 5 is shown as "x5".
            value->setString(std::string("x").append(std::to_string(item_->quantity(k))));
        }
        if (auto* price = dynamic_cast<ui::Text*>(ui::seekNodeByName(buyButton, "lbCoinValue"))) {
            price->setString(std::to_string(item_->price(k)));
        }
    }
    if (auto* first = dynamic_cast<ui::Button*>(find("btnBuy1"))) first->setScale9Enabled(true);
    connectButton("btnClose", [this] { close(); }, false);
    return true;
}

bool LayerStoreItem::addToCurrentScene() {
    // Showing waits until the popup is in the scene; a failed attach returns false and shows
    // nothing.
    if (!Popup::addToCurrentScene()) return false;
    show();
    return true;
}

void LayerStoreItem::buy(int pack) {
    // No purchase goes through while the game over screen is open, while this popup is closing, or
    // without an item.
    if (isOpen(ScreenNames::kGameOver) || isClosing() || !item_) return;
    const int coins = SaveLoadData::loadCoin(0);
    const int price = item_->price(pack);
    // Exactly enough coins will do: 50 coins buy a pack priced 50 and leave 0. With fewer, nothing
    // is bought and the player has to press again after getting coins.
    if (coins < price) {
        Sound::getInstance()->PlaySoundEffect(kClickSound);
        // The coin store opens on top; this store stays open underneath.
        if (LayerStoreCoin* store = LayerStoreCoin::create()) store->addToCurrentScene();
        return;
    }
    Sound::getInstance()->PlaySoundEffect("sfx/sound_buycomplete.mp3");
    const int quantity = item_->quantity(pack);
    SaveLoadData::addItemAmount(item_->id, quantity, false);
    // The daily total grows by the number of items, not by one per purchase; a pack of 5 adds 5.
    SaveLoadData::addTotalBuyItemDaily(quantity);
    SaveLoadData::addCoin(-price, false);
    // The refresh function is optional, and calling an empty std::function would throw.
    if (refreshButton_) refreshButton_();
    hide();
    Flurry::logEvent("LayerStoreItem", {{"buyItem", Value(item_->id)},
                                        {"Action", Value("press button buy " + std::to_string(pack))}});
}

void LayerStoreItem::close() {
    if (isOpen(ScreenNames::kGameOver) || isClosing()) return;
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    // Disabling the button stops further presses while the popup closes; a layout without it is
    // accepted.
    if (auto* closeButton = dynamic_cast<ui::Widget*>(find("btnClose"))) closeButton->setEnabled(false);
    hide();
    Flurry::logEvent("LayerStoreItem", {{"Action", Value("press button close")}});
}
