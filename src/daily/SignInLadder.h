#pragma once
// The sign-in ladder: 25 steps a month, mostly coins growing from 20 to 800, with item packs on
// steps 6, 12, 18 and 24 (0-based 5, 11, 17, 23).
#include <string>

struct SignInReward {
    int coins = 0;
    int itemId = 0;  // 0: no item
    int amount = 0;  // items given when itemId is set
};

class SignInLadder {
public:
    static constexpr int kSteps = 25;

    // The reward of step n (0-based); steps outside the ladder pay nothing.
    static SignInReward rewardAt(int n);
    // The tile picture of an item step ("btnDailyItem1.png" for step 5 ...), "" for coin steps.
    static std::string itemPicture(int n);
    // Pays step n into the saved coins or items. Callers write it inside the flush batch of the
    // claim it belongs to.
    static void pay(int n);
};
