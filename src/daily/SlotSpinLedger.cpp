/*
 * Keeps the prize of a running spin in the user defaults until it is paid. begin() writes the
 * record, and settle() pays and deletes it.
 */
#include "src/daily/SlotSpinLedger.h"

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "src/daily/SlotPrize.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"

namespace {
eng::UserDefault& store() { return eng::UserDefault::getInstance(); }
}  // namespace

void SlotSpinLedger::begin(int cost, int winningIndex) {
    // The batch groups the price, the count and the record, so they are not flushed one by one.
    eng::UserDefault::FlushBatch batch;
    SaveLoadData::addCoin(-cost);
    DailyEvents::getInstance().setDailySpin(DailyEvents::getInstance().getDailySpin() + 1);
    store().setIntegerForKey(kKey, winningIndex);
    store().flush();
}

int SlotSpinLedger::owedIndex() {
    if (!store().hasKey(kKey)) return kNothingOwed;
    // An absent key means nothing is owed (-2). A stored value outside -1 to 10 becomes -1 and
    // pays the no-match prize.
    const int index = store().getIntegerForKey(kKey, kNothingOwed);
    // A tampered record still pays no more than one result's prize.
    if (index < SlotPrize::kNoMatch || index >= SlotPrize::kSymbols) return SlotPrize::kNoMatch;
    return index;
}

bool SlotSpinLedger::isOwed() { return owedIndex() != kNothingOwed; }

int SlotSpinLedger::settle() {
    const int index = owedIndex();
    if (index == kNothingOwed) return kNothingOwed;
    eng::UserDefault::FlushBatch batch;
    SlotPrize::pay(index);
    store().deleteValueForKey(kKey);
    store().flush();
    return index;
}
