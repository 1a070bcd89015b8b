/*
 * Runs three reels through a spin and reports the outcome. start() draws all three targets and
 * sets the reels moving, update() moves them frame by frame until they rest, and stop() hands over
 * the targets and schedules the win or loss callback. The reels have to be built by initMachine()
 * before addItem(), which appends the same frame to each reel, so that equal indices in the result
 * mean equal pictures.
 */
#include "src/daily/KIVSlotMachine.h"

#include <ctime>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

using namespace eng;

KIVSlotMachine* KIVSlotMachine::getInstance() {
    // Kept for the process: its one reference is never given back.
    static KIVSlotMachine* machine = [] {
        auto* m = new KIVSlotMachine();
        m->init();
        return m;
    }();
    return machine;
}

KIVSlotMachine::KIVSlotMachine() { random_.seed(static_cast<long>(std::time(nullptr))); }

void KIVSlotMachine::initMachine() {
    // The old windows are still children of their layer, so replacing the reels alone would leave
    // them on screen beside the new ones.
    for (auto& slot : slots_) {
        if (slot && slot->getWindow()) slot->getWindow()->removeFromParent();
    }
    itemCount_ = 0;
    running_ = false;
    winningIndex_ = -1;
    unscheduleUpdate();
    unschedule("slotResult");
    for (int i = 0; i < kReels; ++i) {
        auto* slot = new KIVSlot(slotSize_);
        slots_[size_t(i)] = slot;
        slot->release();  // the array holds it
        slots_[size_t(i)]->setPostion(Vec2(150.0f * float(i), 100.0f));
        slots_[size_t(i)]->addToLayer(this);
    }
}

void KIVSlotMachine::setSlotPosition(int reel, const Vec2& position) {
    if (reel < 1 || reel > kReels || !slots_[size_t(reel - 1)]) {
        log("number slot is wrong");
        return;
    }
    slots_[size_t(reel - 1)]->setPostion(position);
}

void KIVSlotMachine::addItem(const std::string& frameName) {
    for (auto& slot : slots_) {
        if (slot) slot->addItem(Sprite::createWithSpriteFrameName(frameName));
    }
    ++itemCount_;
}

void KIVSlotMachine::addToLayer(Node* layer) {
    if (!layer) return;
    RefPtr<KIVSlotMachine> hold(this);
    removeFromParentAndCleanup(false);
    layer->addChild(this);
}

void KIVSlotMachine::drawResult() {
    // Without symbols the divisor becomes 1, which avoids a division by zero and makes each index
    // 0.
    const int n = itemCount_ > 0 ? itemCount_ : 1;
    forced_ = random_.nextLong() % kForcedMatchDivisor == 0;
    if (forced_) {
        const int index = int(random_.nextLong() % n);
        result_ = {index, index, index};
    } else {
        // Independent draws can still agree: with 5 symbols that is 1 in 25, so matches come up in
        // slightly more than the forced half of the spins.
        for (int& index : result_) index = int(random_.nextLong() % n);
    }
}

int KIVSlotMachine::getDrawnWinningIndex() const {
    return result_[0] >= 0 && result_[0] == result_[1] && result_[1] == result_[2] ? result_[0] : -1;
}

void KIVSlotMachine::start() {
    winningIndex_ = -1;
    // A result still pending from the last spin would otherwise be announced during this one, and
    // as a loss, because the index was just cleared.
    unschedule("slotResult");
    drawResult();
    for (auto& slot : slots_) {
        if (slot) slot->start(itemCount_ > 0 ? int(random_.nextLong() % itemCount_) : 0);
    }
    running_ = true;
    scheduleUpdate();
}

void KIVSlotMachine::stop() {
    for (int i = 0; i < kReels; ++i) {
        if (slots_[size_t(i)]) slots_[size_t(i)]->stopAtItem(result_[size_t(i)], kStopDelays[i]);
    }
    winningIndex_ = getDrawnWinningIndex();
    // Timed from this call, not from the reels coming to rest: at 0.9 s only the first reel's
    // delay of 0.8 s has run out.
    scheduleOnce([this](float) { announce(); }, kResultCallbackDelay, "slotResult");
}

void KIVSlotMachine::announce() {
    if (winningIndex_ >= 0) {
        if (rightCallback_) rightCallback_();
        else log("not set up for right call back");
    } else {
        if (wrongCallback_) wrongCallback_();
        else log("not set up for wrong call back");
    }
}

void KIVSlotMachine::update(float dt) {
    if (!running_) return;
    for (auto& slot : slots_) {
        if (slot) slot->spin(dt);
    }
    if (isResting()) running_ = false;
}

bool KIVSlotMachine::isResting() const {
    for (const auto& slot : slots_) {
        if (slot && !slot->isResting()) return false;
    }
    return true;
}

KIVSlot* KIVSlotMachine::getSlot(int reel) const {
    if (reel < 1 || reel > kReels) return nullptr;
    return slots_[size_t(reel - 1)].get();
}
