/*
 * Runs one purchase at a time over the message bridge. payForProduct raises m_paying, keeps the
 * parameters, callback and asking node, sends the message and registers the reply on replyNode_.
 * onPayResult lowers the flag, empties the kept state and calls the callback only for result 0.
 * The flag is what makes a repeated or stray reply harmless.
 */
#include "src/online/KivIAPGooglePlay.h"

#include "engine/base/Log.h"
#include "src/online/NDKHelper.h"

namespace torvena {

namespace {

// Returns a pointer into `map`, valid only as long as that map is unchanged; null means not a map
// or no such member, which lets callers tell a missing value from an empty one.
const eng::Value* member(const eng::Value& map, const char* key) {
    if (map.getType() != eng::Value::Type::MAP) return nullptr;
    const auto& m = map.asValueMap();
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

KivIAPGooglePlay* KivIAPGooglePlay::getInstance() {
    static KivIAPGooglePlay instance;
    return &instance;
}

KivIAPGooglePlay::KivIAPGooglePlay() : replyNode_(eng::Node::create()) {
    replyNode_->setName("IAPGooglePlayReplies");
    replyNode_->onEnter();  // outside every scene, yet running: its actions are stepped
}

void KivIAPGooglePlay::loadIAP(const std::string& key) {
    if (key.empty()) return;
    sendMessageWithParams("loadIAP", eng::Value(eng::ValueMap{{"googlePlayAppKey", eng::Value(key)}}));
}

void KivIAPGooglePlay::payForProduct(eng::Node* node, const eng::Value& params, const PaidCallback& onPaid) {
    if (m_paying) {
        eng::log("purchase: one is under way; this one is dropped");
        return;
    }
    m_paying = true;
    params_ = params;
    onPaid_ = onPaid;
    // A counted reference: the asking node stays alive until the reply, even if its screen closes.
    asker_ = node;
    const eng::Value* sku = member(params, "sku");
    const eng::Value* extra = member(params, "extraData");
    const eng::Value* consume = member(params, "consume");
    // Missing members get defaults: empty text for "sku" and "extraData", and true for "consume".
    eng::ValueMap message{{"sku", eng::Value(sku ? sku->asString() : std::string())},
                          {"extraData", eng::Value(extra ? extra->asString() : std::string())},
                          {"consume", eng::Value(consume ? consume->asBool() : true)}};
    sendMessageWithParams("payForProductIAP", eng::Value(std::move(message)));
    // Clears what an earlier purchase left in the group, so that one reply does not run several
    // handlers.
    NDKHelper::removeSelectorsInGroup(kGroup);
    NDKHelper::addSelector(kGroup, kReply, [this](eng::Node*, const eng::Value& reply) { onPayResult(asker_.get(), reply); },
                           replyNode_.get());
}

void KivIAPGooglePlay::onPayResult(eng::Node* node, const eng::Value& reply) {
    if (!m_paying) {
        eng::logWarning("purchase: a reply with no purchase under way pays nothing");
        return;
    }
    m_paying = false;
    const eng::Value* result = member(reply, "payResult");
    // A missing or non-numeric result becomes -1 and so pays nothing; even the text "0" does not
    // count as success.
    const int payResult = result && result->isNumber() ? result->asInt() : -1;
    const eng::Value* message = member(reply, "message");
    eng::log("purchase: payResult %d (%s)", payResult, message ? message->asString().c_str() : "");
    // The state is emptied before the callback runs, so the callback may start the next purchase
    // without its new values being wiped. The local `asker` also keeps `node` alive during the
    // call, as the bridge handler passes it as a bare pointer.
    PaidCallback onPaid = std::move(onPaid_);
    eng::Value params = std::move(params_);
    eng::RefPtr<eng::Node> asker = std::move(asker_);
    onPaid_ = nullptr;
    params_ = eng::Value();
    if (payResult == 0 && onPaid) onPaid(node ? node : asker.get(), params);
}

void KivIAPGooglePlay::resetForTests() {
    m_paying = false;
    params_ = eng::Value();
    onPaid_ = nullptr;
    asker_ = nullptr;
    NDKHelper::removeSelectorsInGroup(kGroup);
}

}  // namespace torvena
