/*
 * Maps a slot result to its prize, picture and text, and pays it. The panel and the payout both go
 * through of(), so they share one table.
 */
#include "src/daily/SlotPrize.h"

#include <array>

#include "src/progress/SaveLoadData.h"

namespace {

struct Row {
    int coins;
    int itemId;
    const char* text;
};

// Symbol 6 (index 5) gives a hammer, item id 1, as its picture shows.
constexpr std::array<Row, SlotPrize::kSymbols> kPrizes{{
    {0, 1, "+1 Hammer"}, {20, 0, "+20"},  {0, 3, "+1 Column Bomb"}, {40, 0, "+40"},
    {0, 4, "+1 Row Bomb"}, {0, 1, "+1 Hammer"}, {20, 0, "+20"}, {80, 0, "+80"},
    {40, 0, "+40"},      {10, 0, "+10"},  {150, 0, "+150"},
}};

}  // namespace

std::string SlotPrize::symbolFrame(int k) { return "sm_item" + std::to_string(k + 1) + ".png"; }

SlotPrize SlotPrize::of(int winningIndex) {
    // No match pays 10 coins with picture 12, one past the last symbol: index 10 uses
    // "sm_item11.png".
    if (winningIndex < 0 || winningIndex >= kSymbols) return {10, 0, "sm_item12.png", "+10"};
    const Row& row = kPrizes[static_cast<size_t>(winningIndex)];
    return {row.coins, row.itemId, symbolFrame(winningIndex), row.text};
}

void SlotPrize::pay(int winningIndex) {
    // Index 10 adds 150 coins, while index 2 adds one of item 3.
    const SlotPrize prize = of(winningIndex);
    if (prize.itemId != 0) SaveLoadData::addItemAmount(prize.itemId, 1);
    else SaveLoadData::addCoin(prize.coins);
}
