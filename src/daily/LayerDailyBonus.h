#pragma once
// The daily sign-in popup: the month's ladder of 25 steps as a grid, the claimed steps covered,
// and today's step paid once. The bookkeeping (which step is next, whether today's claim is still
// open, the monthly restart) is DailyEvents'.
#include "src/support/Popup.h"

class LayerDailyBonus : public Popup {
public:
    // Built, with its opening frames started; the opener adds it (under "LayerDailyBonus", z 10).
    static LayerDailyBonus* create();
    bool init() override;

    // Builds the 25 tiles in five rows of five, step 0 at the top left.
    void createDailyNode();
    // Dresses one tile for step n: item picture and mark, "x amount".
    void setButtonAndValueByDay(eng::Node* tile, int n);
    // Pays step n (coins or an item pack); nothing outside the ladder.
    static void reward(int n);
    void setSignInNumber(int count);
    // The claim button: pays today's step when a claim is open.
    void claimBtnCallBack();
    // Today's tile: the same claim, for that step.
    void tileCallBack(int n);
    void backCallback();
    void showAction();
    void hideAction();

    // The tile of step n (0 to 24), or null.
    eng::Node* getTile(int n) const;

    static constexpr int kTileSize = 120;
    static constexpr int kPulseTag = 5101;

private:
    // Stores step n as claimed today and pays it, all in one flush.
    void claim(int n);
    void markClaimed(int n);

    eng::Node* scrollView_ = nullptr;
    eng::Node* tiles_[25] = {};
    float buttonScale_ = 1.0f;  // today's tile button at rest
};
