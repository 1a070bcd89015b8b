/*
 * Looks up sign-in rewards in a fixed table and pays them into the saved progress.
 */
#include "src/daily/SignInLadder.h"

#include <array>

#include "src/progress/SaveLoadData.h"

namespace {

// Columns are coins, item id and item amount; {0, 1, 6} at index 5 gives six of item 1. Rows with
// an item id need a matching case in itemPicture().
constexpr std::array<SignInReward, SignInLadder::kSteps> kLadder{{
    {20, 0, 0},  {40, 0, 0},  {60, 0, 0},  {80, 0, 0},  {100, 0, 0}, {0, 1, 6},  {140, 0, 0},
    {160, 0, 0}, {180, 0, 0}, {200, 0, 0}, {220, 0, 0}, {0, 6, 5},   {260, 0, 0}, {280, 0, 0},
    {300, 0, 0}, {320, 0, 0}, {340, 0, 0}, {0, 5, 4},   {400, 0, 0}, {460, 0, 0}, {500, 0, 0},
    {600, 0, 0}, {700, 0, 0}, {0, 8, 4},   {800, 0, 0},
}};

}  // namespace

SignInReward SignInLadder::rewardAt(int n) {
    if (n < 0 || n >= kSteps) return {};
    return kLadder[static_cast<size_t>(n)];
}

std::string SignInLadder::itemPicture(int n) {
    switch (n) {
    case 5: return "btnDailyItem1.png";
    case 11: return "btnDailyItem2.png";
    case 17: return "btnDailyItem3.png";
    case 23: return "btnDailyItem4.png";
    default: return "";
    }
}

void SignInLadder::pay(int n) {
    const SignInReward reward = rewardAt(n);
    // An item takes precedence over coins. A step outside the ladder has item id 0, so it ends up
    // adding 0 coins.
    if (reward.itemId != 0) SaveLoadData::addItemAmount(reward.itemId, reward.amount);
    else SaveLoadData::addCoin(reward.coins);
}
