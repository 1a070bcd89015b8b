#pragma once
// The purchase front: names the product and the coins it gives, and hands the store's public key
// over at start-up. The purchase itself goes through torvena::KivIAPGooglePlay.
#include <string>

#include "src/online/KivIAPGooglePlay.h"

class MyPurchase {
public:
    // The key of the coins a purchase gives, in the purchase parameters.
    static constexpr const char* COIN_NAME = "coinName";

    static MyPurchase* getInstance();

    // "loadIAP" with the configured store key (nothing when none is configured).
    void loadIAPPlugin();
    // Buys `productId` for `coins` coins: {"sku": productId, "coinName": coins}.
    void buyCoin(int coins, const std::string& productId, eng::Node* node,
                 const torvena::KivIAPGooglePlay::PaidCallback& onPaid);
};
