/*
 * Turns the JSON item catalogue into StoreItem objects and finds them by name or id. The first
 * getInstance() call loads the file, and loadFromText() does the parsing and fills items_.
 * Failures are logged and leave the list empty, so lookups return null instead of stopping the
 * game.
 */
#include "src/economy/ItemConfig.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "src/economy/StoreItem.h"

using eng::log;
using eng::logError;

namespace {

constexpr const char* kCatalogueFile = "storeItem.json";

// A missing or mistyped member reads as 0 / "" so one bad entry cannot take the catalogue down.
int readInt(const rapidjson::Value& object, const char* key, bool& complete) {
    // The flag is only ever cleared here, so one flag can be passed through all the reads of an
    // entry and ends up false if any of them failed.
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsInt()) return it->value.GetInt();
    complete = false;
    return 0;
}

std::string readString(const rapidjson::Value& object, const char* key, bool& complete) {
    auto it = object.FindMember(key);
    if (it != object.MemberEnd() && it->value.IsString()) {
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }
    complete = false;
    return {};
}

}  // namespace

ItemConfig* ItemConfig::getInstance() {
    // The static local is initialised once, on the first call, so the file is not read again by
    // later calls.
    static ItemConfig* instance = [] {
        auto* config = new ItemConfig();
        config->load();
        return config;
    }();
    return instance;
}

void ItemConfig::load() { loadStoreItem(); }

void ItemConfig::loadStoreItem() {
    bool ok = false;
    const std::string text = eng::FileUtils::getInstance().getStringFromFile(kCatalogueFile, eng::FileUtils::kDefaultMaxFileBytes, &ok);
    // The flag separates a failed read from a file that is merely empty; an empty text goes on to
    // the parser and is reported there as not being JSON.
    if (!ok) {
        logError("ItemConfig: cannot read \"%s\"; the item catalogue is empty", kCatalogueFile);
        items_.clear();
        return;
    }
    loadFromText(text);
}

bool ItemConfig::loadFromText(std::string_view text) {
    // Clearing comes before parsing, so a failed load leaves no entries from an earlier one.
    items_.clear();
    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        logError("ItemConfig: \"%s\" is not JSON (%s at %zu); the item catalogue is empty", kCatalogueFile,
                 rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return false;
    }
    if (!document.IsArray()) {
        logError("ItemConfig: \"%s\" is not a JSON array; the item catalogue is empty", kCatalogueFile);
        return false;
    }
    size_t index = 0;
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsObject()) {
            logError("ItemConfig: entry %zu is not an object; skipped", index);
            // Skipped entries are counted too, so the number in the log is the position in the
            // file, starting at 0.
            ++index;
            continue;
        }
        bool complete = true;
        StoreItem* item = StoreItem::create();
        item->id = readInt(element, "Item_id", complete);
        item->name = readString(element, "Item_Name", complete);
        item->picture = readString(element, "Item_Img", complete);
        item->description = readString(element, "des", complete);
        // Only the integer 1 marks a booster; 0, 2 or a JSON true all give false, and the last
        // also marks the entry as incomplete.
        item->booster = readInt(element, "booster", complete) == 1;
        item->quantity1 = readInt(element, "quantity1", complete);
        item->price1 = readInt(element, "price1", complete);
        item->quantity2 = readInt(element, "quantity2", complete);
        item->price2 = readInt(element, "price2", complete);
        item->quantity3 = readInt(element, "quantity3", complete);
        item->price3 = readInt(element, "price3", complete);
        item->displayName = readString(element, "name disPlay", complete);
        if (!complete) log("ItemConfig: entry %zu (\"%s\") lacks members or has mistyped ones; they read as 0 or \"\"",
                           index, item->name.c_str());
        // An incomplete entry is still added, with 0 or "" in the places it lacks.
        items_.pushBack(item);
        ++index;
    }
    return true;
}

StoreItem* ItemConfig::getStoreItemByName(const std::string& name) const {
    for (StoreItem* item : items_) {
        if (item->name == name) return item;
    }
    return nullptr;
}

// The first entry with the id wins. Entries without a readable "Item_id" have id 0, so a search
// for 0 can find one of them.
StoreItem* ItemConfig::getStoreItemById(int id) const {
    for (StoreItem* item : items_) {
        if (item->id == id) return item;
    }
    return nullptr;
}
