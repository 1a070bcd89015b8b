#pragma once
// What the daily kill test's child reports on its pipe, and the part of the saved data that a
// payout may change, read raw from the settings store (no side effects, no crediting, no draw).
#include <cstdint>

#include "engine/platform/UserDefault.h"
#include "src/daily/SlotSpinLedger.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"

namespace dailykill {

enum Payout : int32_t { kSignIn = 0, kMission = 1, kSpin = 2, kRaise = 3 };
enum Phase : int32_t { kBegin = 0, kDone = 1 };

constexpr int kItemIds[] = {1, 3, 4, 5, 6, 8};  // every item a sign-in step or a spin can give

struct Snapshot {
    int32_t coins = 0;
    int32_t items[6] = {};
    int32_t lifeMax = 0;
    int32_t signInDay = 0;
    int32_t spins = 0;    // the stored count of the last spin day
    int32_t claimed = 0;  // mission claimed flags, bit i for position i
    int32_t owed = 0;     // the slot prize owed, SlotSpinLedger::kNothingOwed when none

    bool operator==(const Snapshot& o) const {
        for (int i = 0; i < 6; ++i) {
            if (items[i] != o.items[i]) return false;
        }
        return coins == o.coins && lifeMax == o.lifeMax && signInDay == o.signInDay && spins == o.spins &&
               claimed == o.claimed && owed == o.owed;
    }
};

// One report: an action about to pay (kBegin, with the state just before it) or paid (kDone).
struct Record {
    int32_t phase = kBegin;
    int32_t action = kSignIn;
    int32_t arg = 0;       // sign-in: the step; mission: the kind; spin: the price
    int32_t position = 0;  // mission: the list position
    Snapshot state;
};

inline Snapshot readSnapshot() {
    auto& store = eng::UserDefault::getInstance();
    Snapshot s;
    s.coins = SaveLoadData::loadCoin(0);
    for (int i = 0; i < 6; ++i) s.items[i] = SaveLoadData::loadItemAmount(kItemIds[i], 0);
    s.lifeMax = store.getIntegerForKey("hods8k344cqDLaa9", 5);
    s.signInDay = store.getIntegerForKey("a8pvyeD637ac9ijw", 0);
    s.spins = store.getIntegerForKey("56Hkqpa79fda08lb", 0);
    for (int i = 0; i < DailyEvents::kMissionFlags; ++i) {
        if (store.getBoolForKey(std::to_string(i) + "65Afg347gkjdfhk", false)) s.claimed |= 1 << i;
    }
    s.owed = SlotSpinLedger::owedIndex();
    return s;
}

}  // namespace dailykill
