// Fuzzes the item catalogue reader: any text gives entries or an empty catalogue, never a crash,
// and every lookup by a loaded entry's name finds an entry of that name.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ItemConfig* config = ItemConfig::getInstance();
    const bool ok = config->loadFromText(fuzz::text(data, size));
    if (!ok && !config->getItems().empty()) std::abort();
    for (StoreItem* item : config->getItems()) {
        StoreItem* found = config->getStoreItemByName(item->name);
        if (!found || found->name != item->name) std::abort();
        (void)item->price(2);
    }
    config->loadFromText("[]");  // the entries go with the input, as a frame's pool would take them
    eng::AutoreleasePool::getInstance().clear();
    return 0;
}
