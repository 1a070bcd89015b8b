#pragma once
// The out-of-moves offer: extra moves for coins or for a reward video, or decline.
#include "src/session/LevelOffer.h"

class LayerOutOfMove : public LevelOffer {
public:
    static LayerOutOfMove* create();
    bool init() override;

    static constexpr int kVideoMoves = 2;

protected:
    void grant(int amount) override;
    int videoReward() const override { return kVideoMoves; }
};
