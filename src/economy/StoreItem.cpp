/*
 * Makes catalogue entries that the autorelease pool frees unless a caller retains them.
 */
#include "src/economy/StoreItem.h"

StoreItem* StoreItem::create() {
    auto* item = new StoreItem();
    item->autorelease();
    return item;
}
