#pragma once
// The out-of-time offer: extra seconds for coins or for a reward video, or decline.
#include "src/session/LevelOffer.h"

class LayerOutOfTime : public LevelOffer {
public:
    static LayerOutOfTime* create();
    bool init() override;

    static constexpr int kVideoSeconds = 8;

protected:
    void grant(int amount) override;
    int videoReward() const override { return kVideoSeconds; }
};
