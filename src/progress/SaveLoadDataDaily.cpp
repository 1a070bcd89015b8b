// The daily counters of SaveLoadData: packed, default 0, every save flushed.
#include <algorithm>
#include <cstdint>

#include "engine/platform/UserDefault.h"
#include "src/progress/PackedInt.h"
#include "src/progress/SaveLoadData.h"

namespace SaveLoadData {

namespace {

// The key text differs from the function name in several rows; the key is what is stored.
constexpr const char* kCollectRed = "CollectJewelRedDaily";
// Changing a key's text would abandon the count saved under it, and the counter would read as its
// default.
constexpr const char* kCollectFlower = "CollectJewel8Daily";
constexpr const char* kCollectPower = "CollectJewelAllDaily";
constexpr const char* kTotalScore = "TotalScoreDaily";
constexpr const char* kPlayWith3Star = "TotalPlayWith3StarDaily";
constexpr const char* kBuyItem = "TotalBuyItemDaily";
constexpr const char* kUseItem = "TotalUseItemDaily";
// Oranges, stumps and muds are stored under Glass, Cage and Box; the three pairs must not be
// swapped.
constexpr const char* kBreakOranges = "TotalBreakGlassDaily";
constexpr const char* kBreakStumps = "TotalBreakCageDaily";
constexpr const char* kBreakMuds = "TotalBreakBoxDaily";
constexpr const char* kRemain15Moves = "TotalCompleteMissionRemain15MovesDaily";
constexpr const char* kNewBestScore = "TotalNewScoreDaily";
constexpr const char* kTimePlay = "TotalTimePlayDaily";
constexpr const char* kUseBoosters = "TotalUseBoostersDaily";
// A new counter also needs an entry in the reset list below, or its value carries over into the
// next day.
constexpr const char* kConbo = "TotalConboDaily";

// The daily reset's order; the last two are reset too since they are now raised (see docs).
constexpr const char* kResetOrder[] = {
    kCollectRed, kTotalScore, kPlayWith3Star, kBreakStumps, kBreakMuds, kBuyItem, kUseItem, kCollectFlower,
    kCollectPower, kBreakOranges, kNewBestScore, kTimePlay, kRemain15Moves, kUseBoosters, kConbo,
};

// A day's play time worth more than a day is not play time.
constexpr int kMaxSecondsPerCall = 24 * 3600;

// The default is returned both for a key never written and for a stored value that cannot be
// unpacked.
int load(const char* key, int def) { return PackedInt::read(key, def); }

// Replaces the stored value rather than adding to it, and flushes at once, so each call costs a
// flush.
void save(const char* key, int value) {
    PackedInt::write(key, value);
    eng::UserDefault::getInstance().flush();
}

// Widening to 64 bits before adding keeps the sum exact until it is clamped: 2147483640 + 10 gives
// 2147483647 instead of wrapping to a negative number.
int saturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// Reads, adds and saves in one step, with a missing counter starting at 0: 12 stored and an amount
// of 3 leave 15.
void add(const char* key, int amount) { save(key, saturatingAdd(load(key, 0), amount)); }

}  // namespace

int loadCollectRedDaily(int def) { return load(kCollectRed, def); }
// Sets the counter outright. To count further items, addCollectRedDaily does the reading and the
// capped sum itself.
void saveCollectRedDaily(int value) { save(kCollectRed, value); }
int loadCollectFlowerDaily(int def) { return load(kCollectFlower, def); }
void saveCollectFlowerDaily(int value) { save(kCollectFlower, value); }
int loadCollectPowerDaily(int def) { return load(kCollectPower, def); }
void saveCollectPowerDaily(int value) { save(kCollectPower, value); }
int loadTotalScoreDaily(int def) { return load(kTotalScore, def); }
// The daily score has no adding function here, so the caller passes the complete new total, not
// the points just earned.
void saveTotalScoreDaily(int value) { save(kTotalScore, value); }
int loadTotalPlayWith3StarDaily(int def) { return load(kPlayWith3Star, def); }
// This takes the new total too, as no adding function exists for three-star plays.
void saveTotalPlayWith3StarDaily(int value) { save(kPlayWith3Star, value); }
int loadTotalBuyItemDaily(int def) { return load(kBuyItem, def); }
void saveTotalBuyItemDaily(int value) { save(kBuyItem, value); }
int loadTotalUseItemDaily(int def) { return load(kUseItem, def); }
void saveTotalUseItemDaily(int value) { save(kUseItem, value); }
int loadTotalBreakOrangesDaily(int def) { return load(kBreakOranges, def); }
void saveTotalBreakOrangesDaily(int value) { save(kBreakOranges, value); }
int loadTotalBreakStumpsDaily(int def) { return load(kBreakStumps, def); }
void saveTotalBreakStumpsDaily(int value) { save(kBreakStumps, value); }
int loadTotalBreakMudsDaily(int def) { return load(kBreakMuds, def); }
void saveTotalBreakMudsDaily(int value) { save(kBreakMuds, value); }
int loadTotalCompleteMissionRemain15MovesDaily(int def) { return load(kRemain15Moves, def); }
// Also set as a whole value: a caller counting one more must load, add and save.
void saveTotalCompleteMissionRemain15MovesDaily(int value) { save(kRemain15Moves, value); }
int loadTotalNewBestScoreDaily(int def) { return load(kNewBestScore, def); }
void saveTotalNewBestScoreDaily(int value) { save(kNewBestScore, value); }
int loadTotalTimePlayDaily(int def) { return load(kTimePlay, def); }
void saveTotalTimePlayDaily(int value) { save(kTimePlay, value); }
int loadTotalUseBoostersDaily(int def) { return load(kUseBoosters, def); }
void saveTotalUseBoostersDaily(int value) { save(kUseBoosters, value); }
int loadTotalConboDaily(int def) { return load(kConbo, def); }
void saveTotalConboDaily(int value) { save(kConbo, value); }

// saveBestScore relies on the flush made here to store the best score it has just written, so this
// call must keep flushing.
void addTotalNewBestScoreDaily() { add(kNewBestScore, 1); }
void addTotalTimePlayDaily(int seconds) {
    // Zero or negative time writes nothing and causes no flush. A call with 90000 seconds adds
    // 86400, but several calls can still add up to more than that.
    if (seconds > 0) add(kTimePlay, std::min(seconds, kMaxSecondsPerCall));
}
void addTotalUseBoostersDaily(int count) {
    // A level entered without boosters leaves the counter untouched and avoids a flush.
    if (count > 0) add(kUseBoosters, count);
}
void addTotalConboDaily() { add(kConbo, 1); }
// Unlike play time and boosters, the amount is not filtered: 0 still writes and flushes, and a
// negative amount lowers the counter. The same holds for the seven functions that follow.
void addCollectRedDaily(int n) { add(kCollectRed, n); }
void addCollectFlowerDaily(int n) { add(kCollectFlower, n); }
void addCollectPowerDaily(int n) { add(kCollectPower, n); }
void addTotalBuyItemDaily(int n) { add(kBuyItem, n); }
void addTotalUseItemDaily(int n) { add(kUseItem, n); }
void addTotalBreakOrangesDaily(int n) { add(kBreakOranges, n); }
void addTotalBreakStumpsDaily(int n) { add(kBreakStumps, n); }
void addTotalBreakMudsDaily(int n) { add(kBreakMuds, n); }

// Writes through PackedInt directly, since save would flush after each of the 15 counters. The
// zeros are stored as values, so later loads return 0 whatever default they are given.
void resetDailyCounters() {
    for (const char* key : kResetOrder) PackedInt::write(key, 0);
    eng::UserDefault::getInstance().flush();
}

}  // namespace SaveLoadData
