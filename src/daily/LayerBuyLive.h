#pragma once
// The buy-lives popup: one more life at most (200 coins, up to 10, where lives never run out) or
// a refill to the maximum (150 coins). Each purchase and its price are written together.
#include <functional>

#include "src/support/Popup.h"

class LayerBuyLive : public Popup {
public:
    // Built with its opening frames started; added by the map HUD (z 10) or onto the
    // out-of-lives popup.
    static LayerBuyLive* create();
    bool init() override;

    // Writes "lives/max" before and after each offer (crediting lives that came due).
    void updateUI(float dt);
    // Raises the maximum by one.
    void btnBuy1CallBack();
    // Refills the lives to the maximum.
    void btnBuy2CallBack();
    void btnCloseCallBack();
    void hide() override;

private:
    // One of the two offers: refused (with an alert) or too dear (the coin store), else bought.
    struct Offer {
        bool refused;
        const char* refusedAlert;
        const char* refusedEvent;
        int price;
        const char* shortEvent;
        const char* boughtEvent;
        std::function<void()> give;
    };
    void buy(const Offer& offer);

public:
    static constexpr int kRaisePrice = 200;
    static constexpr int kRefillPrice = 150;
    static constexpr float kAlertAboveBottom = 100.0f;
    static constexpr int kAlertZ = 40;
};
