#pragma once
// Makes a spin of the slot machine all or nothing across a crash. Starting a spin writes its
// price, the day's spin count and the prize it will pay in one flush; paying the prize clears
// that record in the prize's own flush. A spin cut off between the two (the game was killed
// while the reels ran) is paid when the game next starts or opens the machine: never twice,
// and never coins taken without the prize.
class SlotSpinLedger {
public:
    // Takes `cost` coins, counts the spin and records `winningIndex` as owed: one flush.
    static void begin(int cost, int winningIndex);
    // Pays the owed prize, if any, and clears the record: one flush. Returns the index paid, or
    // kNothingOwed.
    static int settle();
    static bool isOwed();
    // The owed index, or kNothingOwed.
    static int owedIndex();

    static constexpr int kNothingOwed = -2;
    static constexpr const char* kKey = "slotOwedPrize";
};
