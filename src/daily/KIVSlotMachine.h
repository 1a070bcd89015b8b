#pragma once
// The three-reel slot machine, kept for the whole process: picks each spin's result (one spin in
// two is forced to three equal symbols), starts and stops the reels and drives them every frame.
// The result is drawn when the spin starts, so the popup can store it with the spin's price.
#include <array>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "src/daily/KIVSlot.h"
#include "src/support/Rand48.h"

class KIVSlotMachine : public eng::Layer {
public:
    static constexpr int kReels = 3;
    static constexpr int kForcedMatchDivisor = 2;
    static constexpr float kStopDelays[kReels] = {0.8f, 2.0f, 3.5f};
    static constexpr float kResultCallbackDelay = 0.9f;

    // The machine, created on first use (reels of 150 x 360, no callbacks).
    static KIVSlotMachine* getInstance();

    void setSlotSize(const eng::Size& size) { slotSize_ = size; }
    const eng::Size& getSlotSize() const { return slotSize_; }
    // Three new empty reels of the reel size, at (0, 100), (150, 100) and (300, 100).
    void initMachine();
    // Reel 1 to 3; any other number is logged and ignored.
    void setSlotPosition(int reel, const eng::Vec2& position);
    // One sprite of the frame on each reel.
    void addItem(const std::string& frameName);
    // Moves the machine onto `layer` (from wherever it was).
    void addToLayer(eng::Node* layer);

    // Draws the result, starts the reels and drives them every frame from now on.
    void start();
    // Sends the drawn result to the reels (released after 0.8, 2.0 and 3.5 s).
    void stop();
    void update(float dt) override;

    void setUpRightCallBack(std::function<void()> callback) { rightCallback_ = std::move(callback); }
    void setUpWrongCallBack(std::function<void()> callback) { wrongCallback_ = std::move(callback); }

    // The winning symbol of the last stopped spin, -1 when the reels did not match.
    int getWinningIndex() const { return winningIndex_; }
    // The winning symbol the running spin will show (known from its start), -1 for no match.
    int getDrawnWinningIndex() const;
    const std::array<int, kReels>& getResult() const { return result_; }
    // Whether the last drawn result was forced to match.
    bool isForcedMatch() const { return forced_; }
    // True when every reel rests (or none was started).
    bool isResting() const;
    KIVSlot* getSlot(int reel) const;  // 1 to 3
    int getItemCount() const { return itemCount_; }
    // Seeds the machine's own generator (tests and replays).
    void seedRandom(long seed) { random_.seed(seed); }

private:
    KIVSlotMachine();
    void drawResult();
    void announce();

    eng::Size slotSize_{150, 360};
    std::array<eng::RefPtr<KIVSlot>, kReels> slots_;
    std::array<int, kReels> result_{{-1, -1, -1}};
    int itemCount_ = 0;
    int winningIndex_ = -1;
    bool forced_ = false;
    bool running_ = false;
    Rand48 random_;
    std::function<void()> rightCallback_;
    std::function<void()> wrongCallback_;
};
