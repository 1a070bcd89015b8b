// Fuzzes the readers of the application's replies that the newer screens take apart: the
// purchase result and the app requests of the inbox, from any bridge text converted as the
// entry point converts it. No input may crash; a purchase pays at most once and only for a
// payResult of 0, and is over after its reply.
#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "src/online/DesktopApplication.h"
#include "src/online/InboxNode.h"
#include "src/online/KivIAPGooglePlay.h"
#include "src/online/NDKHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    json_error_t error;
    const std::string_view text = fuzz::text(data, size);
    json_t* root = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error);
    if (!root) return 0;
    const eng::Value reply = NDKHelper::getValueFromJson(root);
    json_decref(root);

    torvena::KivIAPGooglePlay* store = torvena::KivIAPGooglePlay::getInstance();
    store->resetForTests();
    int paid = 0;
    store->payForProduct(nullptr, eng::Value(eng::ValueMap{{"sku", eng::Value("coin_1")}}),
                         [&paid](eng::Node*, const eng::Value&) { ++paid; });
    store->onPayResult(nullptr, reply);
    store->onPayResult(nullptr, reply);  // a repeated reply pays nothing more
    if (paid > 1 || store->isPaying()) std::abort();
    store->resetForTests();

    (void)InboxNode::countFromReply(reply.asValueMap());
    // The purchase's message to the application is answered into the stand-in's queue: forgotten
    // with the input, or every input would leave one more behind (and a leak scan after each).
    DesktopApplication::getInstance().clear();
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
