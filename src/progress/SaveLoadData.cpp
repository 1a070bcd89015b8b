/*
 * Maps the player's progress to keys in the settings store, where a write stays pending until a
 * flush. Ordinary saves write first, then push or flush, because the pushes read their values back
 * from the store. Deferred and forced saves leave the flush to a later call, so many values can be
 * written in a row. Online calls are made only when logged in, and each hook is tested before use
 * because calling an empty std::function throws.
 */
#include "src/progress/SaveLoadData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "src/progress/PackedInt.h"
#include "src/progress/ProgressHooks.h"

namespace SaveLoadData {

namespace {

eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
void flush() { store().flush(); }

// The number is appended without padding: "itemgame" and 3 give "itemgame3".
std::string keyOf(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

int loadCoin(int def) { return PackedInt::read("coin", def); }

// The new value must be written before saveUserInfo, which loads the coins from the store. The
// flush happens whether or not anyone is logged in.
void saveCoin(int value, bool deferred) {
    PackedInt::write("coin", value);
    if (deferred) return;
    saveUserInfo();
    flush();
}

namespace {
// Stored values can be tampered with: a sum never wraps.
int saturatingSum(int a, int b) { return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX)); }
}  // namespace

// The sum is made in 64 bits and clamped: 2147483647 coins plus 1 stays 2147483647. A balance
// never saved counts as 0.
void addCoin(int delta, bool deferred) { saveCoin(saturatingSum(loadCoin(0), delta), deferred); }

void addItemAmount(int id, int delta, bool deferred) {
    saveItemAmount(id, saturatingSum(loadItemAmount(id, 0), delta), deferred);
}

int loadItemAmount(int id, int def) { return PackedInt::read(keyOf("itemgame", id), def); }

// Deferring skips only the flush; the server's list is still updated when logged in.
void saveItemAmount(int id, int amount, bool deferred) {
    PackedInt::write(keyOf("itemgame", id), amount);
    if (!deferred) flush();
    if (!ProgressHooks::get().loggedIn() || !ProgressHooks::get().serverItemList) return;
    std::vector<int>* items = ProgressHooks::get().serverItemList();
    // The server's list starts empty and holds only the 20 slots it knows.
    if (!items || id < 1 || id > kItemSlots) return;
    // Ids start at 1 and the list at 0. Saving id 5 into an empty list grows it to five entries,
    // four zeros and then the amount at index 4.
    if (items->size() < static_cast<size_t>(id)) items->resize(static_cast<size_t>(id), 0);
    (*items)[static_cast<size_t>(id - 1)] = amount;
}

int loadBestScore(int level, int def) { return PackedInt::read(keyOf("bestscore", level), def); }
int loadNumberStar(int level, int def) { return PackedInt::read(keyOf("missionnumberstar", level), def); }

// Forcing can lower the stars, which the ordinary path never does.
void saveNumberStar(int level, int stars, bool force) {
    const std::string key = keyOf("missionnumberstar", level);
    if (force) {
        PackedInt::write(key, stars);
        return;
    }
    // A level without a record reads as 0, so saving 0 stars here stores nothing.
    if (stars <= PackedInt::read(key, 0)) return;
    PackedInt::write(key, stars);
    flush();
}

void saveBestScore(int level, int score, bool force) {
    const std::string key = keyOf("bestscore", level);
    if (force) {
        PackedInt::write(key, score);
        return;
    }
    // An equal score is not a new best: it is neither counted for the day nor pushed.
    if (PackedInt::read(key, 0) >= score) return;
    PackedInt::write(key, score);
    addTotalNewBestScoreDaily();  // flushes the best score with it
    // The stars come from the store at this moment, so a level's new stars must be saved before
    // its score to be part of this push.
    const ProgressHooks& hooks = ProgressHooks::get();
    if (hooks.loggedIn() && hooks.saveScoreAndStarAtLevel)
        hooks.saveScoreAndStarAtLevel(level, score, loadNumberStar(level, 0));
}

// This level is a plain integer, not a packed one, so it must not be read through PackedInt.
int loadLevelComplete(int def) { return store().getIntegerForKey("missioncomplete", def); }

// The map page is that of the level after the one won: level 39 gives 40 / 40, page 1, and level
// 40 gives 41 / 40, rounded up to page 2.
void saveLevelComplete(int level, bool force) {
    // Single precision as the map always computed it; 40 levels per page.
    saveMapNumber(static_cast<int>(std::ceil(static_cast<float>(level + 1) / static_cast<float>(kLevelsPerMapPage))));
    store().setBoolForKey("CompleteNewMission", true);
    store().setIntegerForKey("CurrentMissionPlaying", level + 1);
    if (force) {
        store().setIntegerForKey("missioncomplete", level);
        return;
    }
    // Replaying level 3 when 10 is saved stops here. The page, flag and level to centre on are
    // already written, and reach the file with a later flush.
    if (loadLevelComplete(0) >= level) return;
    store().setIntegerForKey("missioncomplete", level);
    store().setBoolForKey("isNextMission", true);
    flush();
}

int getTotalScore() {
    // A tampered "missioncomplete" must not make this loop for minutes or overflow.
    const int last = std::clamp(loadLevelComplete(0), 0, kLevelCount);
    // Eighty scores of at most INT_MAX each fit easily in 64 bits; only the final result is
    // capped. Negative scores count as 0, so 300 and -50 total 300.
    int64_t total = 0;
    for (int level = 1; level <= last; ++level) total += std::max(0, loadBestScore(level, 0));
    return static_cast<int>(std::min<int64_t>(total, INT32_MAX));
}

int loadMapNumber(int def) { return PackedInt::read("MapNumber", def); }
void saveMapNumber(int value) { PackedInt::write("MapNumber", value); }

int loadCurrentMissionPlaying(int def) { return store().getIntegerForKey("CurrentMissionPlaying", def); }
void saveCurrentMissionPlaying(int level) {
    store().setIntegerForKey("CurrentMissionPlaying", level);
    flush();
}

bool loadCompleteNewMission(bool def) { return store().getBoolForKey("CompleteNewMission", def); }
void saveCompleteNewMission(bool flag) {
    store().setBoolForKey("CompleteNewMission", flag);
    flush();
}

// Set by saveLevelComplete only when an unforced save raises the highest level, unlike
// "CompleteNewMission", which it sets on each call.
bool loadNextMission(bool def) { return store().getBoolForKey("isNextMission", def); }
void saveNextMission(bool flag) {
    store().setBoolForKey("isNextMission", flag);
    flush();
}

bool loadBonusItemNumber(int level, bool def) { return store().getBoolForKey(keyOf("BonusItemNumber", level), def); }
void saveBonusItemNumber(int level, bool flag) { store().setBoolForKey(keyOf("BonusItemNumber", level), flag); }

bool loadTutBoosters(int level, bool def) { return store().getBoolForKey(keyOf("TutBoosters", level), def); }
void saveTutBoosters(int level, bool flag) {
    store().setBoolForKey(keyOf("TutBoosters", level), flag);
    flush();
}

bool loadTutItem(int level, bool def) { return store().getBoolForKey(keyOf("TutItem", level), def); }
void saveTutItem(int level, bool flag) {
    store().setBoolForKey(keyOf("TutItem", level), flag);
    flush();
}

// The spelling "UnclockItem" is part of the stored key; changing it would make flags already saved
// read as the default.
bool loadUnclockItem(int id, bool def) { return store().getBoolForKey(keyOf("UnclockItem", id), def); }
void saveUnclockItem(int id, bool flag) {
    store().setBoolForKey(keyOf("UnclockItem", id), flag);
    flush();
}

// Everything is read from the store, so callers must write their changes first, flushed or not.
void saveUserInfo() {
    const ProgressHooks& hooks = ProgressHooks::get();
    if (!hooks.loggedIn()) return;
    const int coins = loadCoin(0);
    const int levelComplete = loadLevelComplete(0);
    std::vector<int> items;
    items.reserve(kItemSlots);
    // Id 1 goes to index 0, and an item never saved is sent as 0, so the list has all 20 entries.
    for (int id = 1; id <= kItemSlots; ++id) {
        items.push_back(loadItemAmount(id, 0));
        eng::logAt(eng::LogLevel::Debug,
                   "itemId = " + std::to_string(id) + ", itemAmount = " + std::to_string(items.back()));
    }
    if (hooks.saveUserInfo) hooks.saveUserInfo(coins, levelComplete, items);
}

void deleteAllLocalData() {
    // Here and now: the application's wipe is a message handled some time later, so leaving the
    // wipe to it would erase the server's copy that the caller writes right after this.
    store().clear();
    if (ProgressHooks::get().sendDeleteAllLocalData) ProgressHooks::get().sendDeleteAllLocalData();
}

}  // namespace SaveLoadData
