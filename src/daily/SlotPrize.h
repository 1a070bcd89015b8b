#pragma once
// What each result of the slot machine pays: three equal symbols pay that symbol's prize (coins
// or one item), anything else 10 coins.
#include <string>

struct SlotPrize {
    int coins = 0;
    int itemId = 0;  // one of this item when set
    std::string picture;  // shown on the win panel
    std::string text;     // "+150" or "+1 Hammer"

    static constexpr int kNoMatch = -1;
    static constexpr int kSymbols = 11;

    // The prize of a winning index (0 to 10), or of -1 (no match) and anything else.
    static SlotPrize of(int winningIndex);
    // The symbol frame of index k: "sm_item" + (k + 1) + ".png".
    static std::string symbolFrame(int k);
    // Pays the prize into the saved coins or items (inside the caller's flush batch).
    static void pay(int winningIndex);
};
