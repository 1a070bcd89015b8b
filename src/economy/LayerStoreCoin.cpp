/*
 * Sells coin packs and gives coins for a watched video. init() ties each pack's buy button to
 * buyCallback(), which reads the amount from the pack's label and starts the purchase; the result
 * comes back through payResut(), which saves the coins. The video button has its own path through
 * the ads manager. Both paths add to the saved balance, not to a copy held by the popup.
 */
#include "src/economy/LayerStoreCoin.h"

#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/online/Flurry.h"
#include "src/online/GameServerUI.h"
#include "src/online/KivAdsManager.h"
#include "src/online/MyPurchase.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

// The integer text of a label; 0 (logged) when it holds none.
int coinsOf(Node* pack) {
    auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(pack, "itemCoin"));
    // A pack with no such label gives 0 without a log line.
    if (!label) return 0;
    const std::string text = label->getString();
    char* end = nullptr;
    const long coins = std::strtol(text.c_str(), &end, 10);
    // The whole label has to be a number from 1 to 1000000. "500" gives 500, but "1,000" stops at
    // the comma and gives 0.
    if (text.empty() || *end || coins <= 0 || coins > 1000000) {
        logError("coin store: pack label \"%s\" is not a number of coins", text.c_str());
        return 0;
    }
    return int(coins);
}

}  // namespace

LayerStoreCoin* LayerStoreCoin::create() { return createAutoreleased<LayerStoreCoin>(); }

bool LayerStoreCoin::init() {
    Def def;
    def.layout = "cos/mainUI/layer_storecoin.csb";
    def.name = ScreenNames::kStoreCoin;
    // Opening plays frames 0 to 35 of the layout and closing plays 39 to 70.
    def.openStart = 0;
    def.openEnd = 35;
    def.closeStart = 39;
    def.closeEnd = 70;
    def.sceneZ = kSceneZ;
    if (!initPopup(def)) return false;
    setTag(kSceneTag);
    connectButton("backBtn", [this] { backCallback(); });
    connectButton("btnVideo", [this] { btnVideoCallback(); }, false);
    auto* list = dynamic_cast<ui::ListView*>(find("mylish"));
    if (!list) {
        logError("coin store: the layout has no pack list \"mylish\"");
        // Without the list the popup still opens, with its back and video buttons already
        // connected.
        return true;
    }
    for (Node* pack : list->getItems()) {
        auto* buy = ui::seekWidgetByName(pack, "buyBtn");
        if (!buy) continue;
        // The pack is held by the lambda, not as the button's user object: the pack owns the
        // button, so that would be a reference cycle.
        connect(buy, [this, pack] { buyCallback(pack); });
    }
    return true;
}

bool LayerStoreCoin::addToCurrentScene() {
    // The popup is shown only after it has been attached; on failure the caller gets false.
    if (!Popup::addToCurrentScene()) return false;
    show();
    return true;
}

std::vector<int> LayerStoreCoin::packCoins() const {
    std::vector<int> coins;
    if (auto* list = dynamic_cast<ui::ListView*>(find("mylish"))) {
        // A pack with an unreadable label adds a 0, so positions still match the list.
        for (Node* pack : list->getItems()) coins.push_back(coinsOf(pack));
    }
    return coins;
}

void LayerStoreCoin::buyCallback(Node* pack) {
    if (!pack || isClosing()) return;
    const int coins = coinsOf(pack);
    // A label that gives no amount ends here, before any purchase is started.
    if (coins <= 0) return;
    // The label decides both the amount and the product: "500" asks for "buy500coin". Changing the
    // number in the layout therefore also changes the product id.
    const std::string productId = "buy" + std::to_string(coins) + "coin";
    MyPurchase::getInstance()->buyCoin(coins, productId, this,
                                       [](Node* node, const Value& params) {
                                           // The popup is taken from the node handed to the
                                           // callback, and a node of another type is ignored.
                                           if (auto* store = dynamic_cast<LayerStoreCoin*>(node)) store->payResut(node, params);
                                       });
    Flurry::logAction("LayerStoreCoin", "press button buy coin " + std::to_string(coins));
}

void LayerStoreCoin::payResut(Node*, const Value& params) {
    int coins = 0;
    if (params.getType() == Value::Type::MAP) {
        const auto& map = params.asValueMap();
        auto it = map.find(MyPurchase::COIN_NAME);
        // The amount is taken only when the entry exists and is a number; otherwise it stays 0.
        if (it != map.end() && it->second.isNumber()) coins = it->second.asInt();
    }
    Sound::getInstance()->PlaySoundEffect(kBuySound);
    {
        // Coins and the ads-off slot are written together and pushed to the server once, with
        // both; then made durable at once, as money was spent.
        UserDefault::FlushBatch batch;
        SaveLoadData::saveItemAmount(kAdsOffItem, 1, true);
        KivAdsManager::getInstance()->setRemoveAds(true);
        SaveLoadData::saveCoin(SaveLoadData::loadCoin(0) + coins, false);
    }
    // The block above has ended by now, so its batch is closed before the data is synced.
    UserDefault::getInstance().sync();
    Flurry::logEvent("LayerStoreCoin", ValueMap{{"buy coin", Value(coins)}});
}

void LayerStoreCoin::alert(const std::string& text, float above) {
    Node* node = GameServerUI::getInstance()->creatAlertNode(text);
    if (!node) return;
    // The text sits the given height above the bottom centre of the visible area.
    node->setPosition(VisibleRect::bottom() + Vec2(0, above));
    addChild(node, 20);
}

void LayerStoreCoin::btnVideoCallback() {
    Sound::getInstance()->PlaySoundEffect(kClickSound);
    KivAdsManager* ads = KivAdsManager::getInstance();
    // False here means there is no video to offer, so the player gets a message and no coins.
    if (!ads->isVungleAdsPlayed()) {
        alert("No free coin at this time, try again later", 150);
        return;
    }
    // The callback holds a copy of this reference, so the popup object still exists when the video
    // ends, even if it has been closed meanwhile.
    RefPtr<LayerStoreCoin> keep(this);
    ads->showVungleAds([keep](bool watched, int reward) {
        if (!watched) {
            keep->alert("You haven't recieved coin because closed video soon!", 200);
            return;
        }
        keep->alert("You recieved " + std::to_string(reward) + " free coin", 200);
        // A negative reward counts as 0. With 120 coins saved and a reward of 50, the balance
        // becomes 170.
        SaveLoadData::saveCoin(SaveLoadData::loadCoin(0) + std::max(0, reward), false);
    });
}

void LayerStoreCoin::backCallback() { hide(); }
