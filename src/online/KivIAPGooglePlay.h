#pragma once
// The purchase wrapper: hands the store's public key to the application and asks it to pay for a
// product over the message bridge, one purchase at a time. The reply ("onPayResultIAP") ends the
// purchase under way; "payResult" 0 calls the kept success callback with the asking node and the
// kept parameters. A reply with no purchase under way, or a second reply for the same purchase,
// pays nothing.
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace torvena {

class KivIAPGooglePlay {
public:
    using PaidCallback = std::function<void(eng::Node* node, const eng::Value& params)>;
    static constexpr const char* kGroup = "IAPGooglePlay";
    static constexpr const char* kReply = "onPayResultIAP";

    static KivIAPGooglePlay* getInstance();

    // Sends "loadIAP" with the key; an empty key sends nothing.
    void loadIAP(const std::string& key);
    // Sends "payForProductIAP" ("sku", "extraData", "consume") for `params` (a map) unless a
    // purchase is under way (then the request is dropped and `onPaid` never called).
    void payForProduct(eng::Node* node, const eng::Value& params, const PaidCallback& onPaid);
    // The reply handler.
    void onPayResult(eng::Node* node, const eng::Value& reply);

    bool isPaying() const { return m_paying; }
    // Forgets the purchase under way (tests).
    void resetForTests();

private:
    KivIAPGooglePlay();

    bool m_paying = false;
    eng::Value params_;
    PaidCallback onPaid_;
    eng::RefPtr<eng::Node> asker_;
    // Replies are delivered here, a node that is always running, so that a purchase is paid even
    // when the screen that asked has closed meanwhile.
    eng::RefPtr<eng::Node> replyNode_;
};

}  // namespace torvena
