#pragma once
// The slot machine popup: spin and back buttons, the price of the next spin (the first of the day
// is free, then 10, 20, 30 ...), the coins, and the prize with its win panel once every reel rests.
#include "src/support/Popup.h"

namespace eng::ui {
class Widget;
}

class KIVSlotMachine;

class LayerSlotMachine : public Popup {
public:
    // Built with the machine on it, its opening frames started; the opener adds it
    // (under "LayerSlotMachine", z 10). A spin the game was killed in is paid first.
    static LayerSlotMachine* create();
    bool init() override;

    // Pays for and starts a spin, or opens the coin store when the coins do not reach the price.
    void spinCallback();
    void backCallback();
    // Shows the saved coins.
    void updateCoin(float dt);
    // The prize: the win sound, the payout, the win panel.
    void rewardEffect();
    // Pays the prize of the spin and gives the buttons back.
    void winSpin();

    bool isSpinning() const { return spinning_; }
    // The price of the next spin: the spins used today x 10.
    static int spinCost();

    static constexpr float kStopAt = 2.0f;         // the result goes to the reels
    static constexpr float kSoundStopAfter = 3.8f;  // then the spin sound stops
    static constexpr float kPrizeAfter = 0.7f;      // then the prize, once every reel rests
    static constexpr int kSpinSoundTag = 7301;
    static constexpr int kSpinTimelineTag = 7302;

private:
    void setButtonsEnabled(bool enabled);
    void prizeDue();
    void showWinPanel(int winningIndex);
    void showPrice();

    KIVSlotMachine* machine_ = nullptr;
    bool spinning_ = false;
};
