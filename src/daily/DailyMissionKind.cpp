/*
 * Describes the daily missions through one constant table indexed by kind, where each row pairs
 * its text, target and reward with a function that fetches the current progress. The public
 * functions check the kind and then read that row, so they keep no state and a repeated call sees
 * fresh counters. remaining builds on progress, while of hands out only the fixed part.
 */
#include "src/daily/DailyMissionKind.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "src/online/GameServerRequest.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"

namespace {

namespace sld = SaveLoadData;

// A kind is simply its row's position in the table, so rows must not be reordered, and the
// play-time row must stay at kPlayTimeKind. Fewer rows than kKinds would still compile and leave
// null progress pointers at the end.
struct Row {
    const char* text;
    int target;
    // A plain function pointer: the entries must capture nothing, and the value is fetched at the
    // moment of the call.
    int (*progress)();
    int reward;
};

// These wrappers give the counters kept by singleton objects the same plain signature as the
// lambdas in the table.
int totalShare() { return DailyEvents::getInstance().getTotalShareToday(); }
int friendsInvited() { return GameServerRequest::getInstance()->getTotalFriendInviteDaily(); }
int spinsToday() { return DailyEvents::getInstance().getDailySpin(); }
int livesSent() { return GameServerRequest::getInstance()->getTotalGiftLiveSent(); }

// Kinds 0 and 4 join two pieces of text: "collect 120 red " + "fruits".
const std::array<Row, DailyMissionKind::kKinds> kRows{{
    {"collect 120 red fruits", 120, [] { return sld::loadCollectRedDaily(0); }, 10},
    {"get total 50,000 score", 50000, [] { return sld::loadTotalScoreDaily(0); }, 50},
    {"share your result (facebook)", 1, totalShare, 30},
    {"send 5 invites (facebook)", 5, friendsInvited, 20},
    {"get 10 combo fruits", 10, [] { return sld::loadTotalConboDaily(0); }, 60},
    {"get 3 stars three time", 3, [] { return sld::loadTotalPlayWith3StarDaily(0); }, 20},
    {"break 15 stumps", 15, [] { return sld::loadTotalBreakStumpsDaily(0); }, 20},
    {"break 30 muds", 30, [] { return sld::loadTotalBreakMudsDaily(0); }, 10},
    {"buy 1 item", 1, [] { return sld::loadTotalBuyItemDaily(0); }, 20},
    {"use 3 items", 3, [] { return sld::loadTotalUseItemDaily(0); }, 50},
    {"spin 4 time", 4, spinsToday, 30},
    {"use 2 booster", 2, [] { return sld::loadTotalUseBoostersDaily(0); }, 30},
    {"collect 10 special ingredient", 10, [] { return sld::loadCollectFlowerDaily(0); }, 30},
    {"use power 10 time", 10, [] { return sld::loadCollectPowerDaily(0); }, 30},
    {"break 200 oranges", 200, [] { return sld::loadTotalBreakOrangesDaily(0); }, 30},
    {"get new score of any level", 1, [] { return sld::loadTotalNewBestScoreDaily(0); }, 10},
    {"play game 30 minutes", 1800, [] { return sld::loadTotalTimePlayDaily(0); }, 30},
    {"send live to 5 friend (facebook)", 5, livesSent, 40},
    {"win mission remain 15 moves", 1, [] { return sld::loadTotalCompleteMissionRemain15MovesDaily(0); }, 30},
}};

// Must be asked before the table is indexed: cast to size_t, a kind of -1 would become a huge
// index.
bool known(int kind) { return kind >= 0 && kind < DailyMissionKind::kKinds; }

}  // namespace

DailyMissionKind DailyMissionKind::of(int kind) {
    if (!known(kind)) return {};
    const Row& row = kRows[static_cast<size_t>(kind)];
    // The values follow the field order of DailyMissionKind, not of Row. Kind 16 yields target
    // 1800, that is 30 minutes in seconds, with playTime true.
    return {row.text, row.target, row.reward, kind == kPlayTimeKind};
}

int DailyMissionKind::progress(int kind) {
    if (!known(kind)) return 0;
    return kRows[static_cast<size_t>(kind)].progress();
}

int DailyMissionKind::remaining(int kind) {
    if (!known(kind)) return 0;
    // The subtraction is done in 64 bits because a very negative counter would overflow an int:
    // 120 minus -2147483648 is 2147483768, which is then capped at INT32_MAX. Progress beyond the
    // target, such as 130 of 120, gives 0.
    const int64_t left = int64_t{kRows[static_cast<size_t>(kind)].target} - progress(kind);
    return static_cast<int>(std::clamp<int64_t>(left, 0, INT32_MAX));
}
