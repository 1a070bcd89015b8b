#pragma once
// The player's progress in the settings store: the one place that knows its keys, value forms and
// defaults. Coins, item stock, scores, stars, the map page and the daily counters are packed
// integers (PackedInt); flags and a few levels are plain values. Each save says whether it
// flushes; the online services are reached only through ProgressHooks.
#include <string>

namespace SaveLoadData {

constexpr int kLevelsPerMapPage = 40;
constexpr int kLevelCount = 80;  // levels packaged with the game: two map pages
constexpr int kItemSlots = 20;   // "itemgame1" to "itemgame20", the list the game server keeps

// Coins and items.
int loadCoin(int def = 0);
// Stores the coins. Unless deferred (the server import): pushes the user info and flushes.
void saveCoin(int value, bool deferred = false);
// Adds `delta` (a prize, or minus a price) to the saved coins, saturating: saveCoin of the sum.
void addCoin(int delta, bool deferred = false);
int loadItemAmount(int id, int def = 0);
// Stores an item's stock, flushes unless deferred, and when logged in mirrors it into the game
// server's item list (ids 1 to kItemSlots only).
void saveItemAmount(int id, int amount, bool deferred = false);
// Adds `delta` to an item's stock, saturating: saveItemAmount of the sum.
void addItemAmount(int id, int delta, bool deferred = false);

// Scores, stars and progress.
int loadBestScore(int level, int def = 0);
int loadNumberStar(int level, int def = 0);
// Forced: stored as given, no flush. Otherwise stored and flushed only when above the saved one.
void saveNumberStar(int level, int stars, bool force = false);
// Forced: stored as given, no flush, no push. Otherwise, only when above the saved best: stored,
// counted as a new best of the day, flushed, and pushed with the level's stars when logged in.
void saveBestScore(int level, int score, bool force = false);
int loadLevelComplete(int def = 0);
// A won level: map page, "just won" flag, level to centre on, then the highest completed level
// (forced: set even if lower, no flush; otherwise raised, flagged and flushed only if higher).
void saveLevelComplete(int level, bool force = false);
// Sum of the best scores of levels 1 to the highest completed one (bounded by kLevelCount).
int getTotalScore();
int loadMapNumber(int def = 1);
void saveMapNumber(int value);  // no flush
int loadCurrentMissionPlaying(int def = 1);
void saveCurrentMissionPlaying(int level);
bool loadCompleteNewMission(bool def = false);
void saveCompleteNewMission(bool flag);
bool loadNextMission(bool def = false);
void saveNextMission(bool flag);

// Flags.
bool loadBonusItemNumber(int level, bool def = false);
void saveBonusItemNumber(int level, bool flag);  // no flush
// Whether the booster tutorial of a level was shown; saved and flushed so it is offered once.
bool loadTutBoosters(int level, bool def = false);
void saveTutBoosters(int level, bool flag);
bool loadTutItem(int level, bool def = false);
void saveTutItem(int level, bool flag);
bool loadUnclockItem(int id, bool def = false);
void saveUnclockItem(int id, bool flag);

// Daily counters: each save stores the new value and flushes.
int loadCollectRedDaily(int def = 0);
void saveCollectRedDaily(int value);
int loadCollectFlowerDaily(int def = 0);
void saveCollectFlowerDaily(int value);
int loadCollectPowerDaily(int def = 0);
void saveCollectPowerDaily(int value);
int loadTotalScoreDaily(int def = 0);
void saveTotalScoreDaily(int value);
int loadTotalPlayWith3StarDaily(int def = 0);
void saveTotalPlayWith3StarDaily(int value);
int loadTotalBuyItemDaily(int def = 0);
void saveTotalBuyItemDaily(int value);
int loadTotalUseItemDaily(int def = 0);
void saveTotalUseItemDaily(int value);
int loadTotalBreakOrangesDaily(int def = 0);
void saveTotalBreakOrangesDaily(int value);
int loadTotalBreakStumpsDaily(int def = 0);
void saveTotalBreakStumpsDaily(int value);
int loadTotalBreakMudsDaily(int def = 0);
void saveTotalBreakMudsDaily(int value);
int loadTotalCompleteMissionRemain15MovesDaily(int def = 0);
void saveTotalCompleteMissionRemain15MovesDaily(int value);
int loadTotalNewBestScoreDaily(int def = 0);
void saveTotalNewBestScoreDaily(int value);
int loadTotalTimePlayDaily(int def = 0);
void saveTotalTimePlayDaily(int value);
int loadTotalUseBoostersDaily(int def = 0);
void saveTotalUseBoostersDaily(int value);
int loadTotalConboDaily(int def = 0);
void saveTotalConboDaily(int value);

// Where the four counters that the daily missions read are raised (docs/saved-data.md). Each
// adds to today's counter (saturating) and flushes.
void addTotalNewBestScoreDaily();           // by saveBestScore, for every new best score
void addTotalTimePlayDaily(int seconds);    // by the gameplay scene: seconds spent in a level
void addTotalUseBoostersDaily(int count);   // by the turn controller: boosters taken into a level
void addTotalConboDaily();                  // by the turn controller: each chain of kComboChain+
// The counters the level raises as things happen; stored values may be tampered with, so each
// adds saturating (never `save(load() + n)`) and flushes.
void addCollectRedDaily(int n);
void addCollectFlowerDaily(int n);
void addCollectPowerDaily(int n);
void addTotalBuyItemDaily(int n);
void addTotalUseItemDaily(int n);
void addTotalBreakOrangesDaily(int n);
void addTotalBreakStumpsDaily(int n);
void addTotalBreakMudsDaily(int n);
constexpr int kComboChain = 7;              // the chain length that leaves a bomb

// Sets every daily counter to 0 with one flush (the daily reset).
void resetDailyCounters();

// Server and wipe.
// When logged in: pushes coins, highest completed level and items 1 to 20 to the game server.
void saveUserInfo();
// Wipes the whole settings store here and now (so the server's copy written next survives), then
// asks the application half to wipe what it keeps. Does not flush: the wipe reaches the file
// together with the writes that follow it.
void deleteAllLocalData();

}  // namespace SaveLoadData
