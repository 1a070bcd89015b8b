#pragma once
// What the out-of-moves and out-of-time offers share: the amount and price read from their
// layout, the coins shown every frame, buying with coins (or the coin store when they do not
// reach), the reward video, and declining, which leads to the lose popup. Each offer says only
// what it grants.
#include "engine/base/RefPtr.h"
#include "src/board/Level.h"
#include "src/support/Popup.h"

class Hud;

class LevelOffer : public Popup {
public:
    ~LevelOffer() override;
    // Adds the offer to the running scene and plays its opening frames.
    bool open(Hud* hud, Level* level);

    // Decline: closing frames, then the lose popup over this offer (which stays under it).
    void hide() override;
    void btnYes();
    void btnWatch();

    int getAmount() const { return amount_; }
    float getPrice() const { return price_; }

    static constexpr const char* kVideoClosedEarly = "You haven't recieved bonus because closed video soon!";
    static constexpr const char* kNoVideo = "No video at this time, try again later";

protected:
    // `amountLabel` is "lbMove" or "lbTime".
    bool initOffer(const char* layout, const char* name, const char* amountLabel);
    // Gives what was bought (the amount) or what the video earned.
    virtual void grant(int amount) = 0;
    virtual int videoReward() const = 0;

    Hud* hud_ = nullptr;
    eng::RefPtr<Level> level_;

private:
    void granted(int amount);
    void alert(const char* text);
    void update(float dt) override;

    int amount_ = 0;
    float price_ = 0;
};
