#pragma once
// The coin store popup: packs of coins bought with money through the purchase front, and free
// coins for a rewarded video. Opens over everything in the running scene (z 31, tag 1116), or in
// an opener's node tree (z 10), under the name "LayerStoreCoin".
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "src/support/Popup.h"

class LayerStoreCoin : public Popup {
public:
    static constexpr int kSceneZ = 31;
    static constexpr int kSceneTag = 1116;
    static constexpr const char* kBuySound = "sfx/sound_buycomplete.mp3";
    static constexpr int kAdsOffItem = 18;  // the item slot that carries "ads off" to the server

    static LayerStoreCoin* create();
    bool init() override;

    bool addToCurrentScene();

    // The pack's coins are the integer text of its "itemCoin"; product "buy%dcoin".
    void buyCallback(eng::Node* pack);
    void btnVideoCallback();
    void backCallback();
    // A paid purchase: the coins (params["coinName"]), ads off, all written at once and made
    // durable. Runs whether or not the popup is still on screen.
    void payResut(eng::Node* node, const eng::Value& params);

    // The coins of each pack in list order (read from the layout).
    std::vector<int> packCoins() const;

private:
    void alert(const std::string& text, float above);
};
