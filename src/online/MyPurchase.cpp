/*
 * Packs a product and its coins into the store plugin's purchase parameters, and loads that plugin
 * with the configured key.
 */
#include "src/online/MyPurchase.h"

#include "src/online/OnlineConfig.h"

MyPurchase* MyPurchase::getInstance() {
    static MyPurchase instance;
    return &instance;
}

void MyPurchase::loadIAPPlugin() { torvena::KivIAPGooglePlay::getInstance()->loadIAP(OnlineConfig::get().storePublicKey); }

void MyPurchase::buyCoin(int coins, const std::string& productId, eng::Node* node,
                         const torvena::KivIAPGooglePlay::PaidCallback& onPaid) {
    // 500 coins for "pack1" give {"sku": "pack1", "coinName": 500}.
    const eng::Value params(eng::ValueMap{{"sku", eng::Value(productId)}, {COIN_NAME, eng::Value(coins)}});
    torvena::KivIAPGooglePlay::getInstance()->payForProduct(node, params, onPaid);
}
