#pragma once
// The item catalogue read once from "storeItem.json", entries in file order.
#include <string>
#include <string_view>

#include "engine/base/RefVector.h"

class StoreItem;

class ItemConfig {
public:
    // Loads the packaged catalogue on first call.
    static ItemConfig* getInstance();

    void load();
    // Reads "storeItem.json" through the file utilities; a missing or broken file leaves the
    // catalogue empty (logged).
    void loadStoreItem();
    // Replaces the entries with those of a JSON text (the loader's one parse; tests, fuzzing).
    // False, with a log line and no entries, when the text is not a JSON array.
    bool loadFromText(std::string_view text);

    // The first entry of that exact name, or null.
    StoreItem* getStoreItemByName(const std::string& name) const;
    StoreItem* getStoreItemById(int id) const;
    const eng::RefVector<StoreItem*>& getItems() const { return items_; }

private:
    ItemConfig() = default;
    eng::RefVector<StoreItem*> items_;
};
