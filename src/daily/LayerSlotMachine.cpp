/*
 * Runs one slot machine spin at a time, from payment to prize. init() settles a spin left over
 * from before and sets up the reels. spinCallback() takes the price, records the drawn result in
 * the ledger and queues a timed sequence that stops the reels and ends in prizeDue(). Once the
 * reels rest, rewardEffect() calls winSpin(), which pays from the ledger, and then showWinPanel().
 * spinning_ is set when a spin starts and cleared in winSpin(); in between it blocks both button
 * callbacks.
 */
#include "src/daily/LayerSlotMachine.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/daily/KIVSlotMachine.h"
#include "src/daily/SlotPrize.h"
#include "src/daily/SlotSpinLedger.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {
constexpr const char* kWinLayout = "cos/addonUI/slotmachine_win.csb";
constexpr const char* kWinPanel = "slotWin";
constexpr const char* kCoinRefresh = "slotCoinRefresh";
constexpr const char* kWaitForRest = "slotWaitForRest";
}  // namespace

LayerSlotMachine* LayerSlotMachine::create() { return eng::createAutoreleased<LayerSlotMachine>(); }

int LayerSlotMachine::spinCost() { return DailyEvents::getInstance().getDailySpin() * 10; }

bool LayerSlotMachine::init() {
    Def def;
    def.layout = "cos/addonUI/layer_slotmachine.csb";
    def.name = ScreenNames::kSlotMachine;
    def.sceneZ = 10;
    if (!initPopup(def)) return false;
    connectButton("btnSpin", [this] { spinCallback(); }, false);
    connectButton("btnBack", [this] { backCallback(); });
    // Settling has to come before updateCoin() below, so that the coin label includes the prize
    // just paid. A result of -1 also means a payment, the one for no match; kNothingOwed (-2)
    // means there was none.
    const int owed = SlotSpinLedger::settle();
    if (owed != SlotSpinLedger::kNothingOwed) log("slot machine: the prize of a spin cut short was paid (%d)", owed);
    showPrice();

    machine_ = KIVSlotMachine::getInstance();
    machine_->setSlotSize(Size(150, 360));
    machine_->initMachine();
    for (int k = 0; k < SlotPrize::kSymbols; ++k) machine_->addItem(SlotPrize::symbolFrame(k));
    Node* machineNode = find("machineNode");
    for (int reel = 1; reel <= KIVSlotMachine::kReels; ++reel) {
        Node* marker = machineNode ? machineNode->getChildByName("slot" + std::to_string(reel)) : nullptr;
        // 75 and 180 are half of the 150 by 360 slot size set above, so a marker at (300, 400)
        // gives the slot position (225, 220).
        if (marker) machine_->setSlotPosition(reel, marker->getPosition() - Vec2(75, 180));
    }
    Node* layer = machineNode ? machineNode->getChildByName("layer") : nullptr;
    if (layer) machine_->addToLayer(layer);
    else logError("LayerSlotMachine: the layout has no \"machineNode\"/\"layer\"; the reels are not shown");
    updateCoin(0);
    show();
    return true;
}

void LayerSlotMachine::showPrice() {
    const int used = DailyEvents::getInstance().getDailySpin();
    setText("spinValue", used == 0 ? "FREE" : std::to_string(used * 10));
}

void LayerSlotMachine::updateCoin(float) { setText("labelCoin", std::to_string(SaveLoadData::loadCoin(0))); }

void LayerSlotMachine::setButtonsEnabled(bool enabled) {
    for (const char* name : {"btnSpin", "btnBack"}) {
        if (auto* button = ui::seekWidgetByName(getBody(), name)) {
            button->setEnabled(enabled);
            button->setBright(enabled);
        }
    }
}

void LayerSlotMachine::spinCallback() {
    // The flag turns away another press until winSpin() clears it, so a running spin is not
    // charged a second time.
    if (spinning_ || isClosing()) return;
    // The price is read before begin() raises the day's count; after that, spinCost() gives the
    // price of the following spin.
    const int cost = spinCost();
    const int coins = SaveLoadData::loadCoin(0);
    // Having exactly the price is enough, so a spin at price 0 starts with no coins at all. On a
    // shortfall nothing is charged and spinning_ stays false, while the label refreshes every half
    // second until the next paid spin or the back button.
    if (coins < cost) {
        PopupOpeners::open(ScreenNames::kStoreCoin);
        // A purchase made in the store shows up here.
        schedule([this](float dt) { updateCoin(dt); }, 0.5f, kCoinRefresh);
        return;
    }
    unschedule(kCoinRefresh);
    spinning_ = true;
    // The reels start first because the ledger entry below needs the index drawn for this spin.
    machine_->start();
    // The price, the spin's count and the prize it owes reach the file together.
    SlotSpinLedger::begin(cost, machine_->getDrawnWinningIndex());
    setText("labelCoin", std::to_string(coins - cost));
    setButtonsEnabled(false);
    log("spin start");

    auto* sound = RepeatForever::create(Sequence::create(
        CallFunc::create([] { Sound::getInstance()->PlaySoundEffect("sfx/sounds_spin.wav"); }), DelayTime::create(0.1f)));
    sound->setTag(kSpinSoundTag);
    runAction(sound);
    // The delays add up: the reels are told to stop at 2.0 s, the sound ends at 5.8 s and the
    // prize is due at 6.5 s.
    auto* timeline = Sequence::create(DelayTime::create(kStopAt), CallFunc::create([this] { machine_->stop(); }),
                                      DelayTime::create(kSoundStopAfter), CallFunc::create([this] { stopActionByTag(kSpinSoundTag); }),
                                      DelayTime::create(kPrizeAfter), CallFunc::create([this] { prizeDue(); }));
    timeline->setTag(kSpinTimelineTag);
    runAction(timeline);
    // begin() has already counted this spin, so the next one costs 10 more: with 2 spins used
    // before, this one cost 20 and the label now shows 30.
    setText("spinValue", std::to_string(cost + 10));
    Sound::getInstance()->PlaySoundEffect(kClickSound);
}

void LayerSlotMachine::prizeDue() {
    // The last reel can still be settling at this time; the prize (and the buttons) wait for it,
    // so a new spin never starts on a reel that has not come to rest.
    if (machine_->isResting()) {
        rewardEffect();
        return;
    }
    schedule([this](float) {
        if (!machine_->isResting()) return;
        // The poll is removed before the reward, so the reward runs once per spin.
        unschedule(kWaitForRest);
        rewardEffect();
    }, kWaitForRest);
}

void LayerSlotMachine::rewardEffect() {
    Sound::getInstance()->PlaySoundEffect("sfx/sounds_spin_win.mp3");
    // The payout comes before the panel, so a panel that cannot be shown does not hold back the
    // prize.
    winSpin();
    showWinPanel(machine_->getWinningIndex());
}

void LayerSlotMachine::winSpin() {
    log("win item %d", machine_->getWinningIndex());
    // The amount comes from the index saved by begin(), and settling also clears that record, so
    // the next init() finds nothing left to pay for this spin.
    SlotSpinLedger::settle();
    updateCoin(0);
    setButtonsEnabled(true);
    spinning_ = false;
}

void LayerSlotMachine::showWinPanel(int winningIndex) {
    // One panel at a time: a second call while the named panel is still there shows nothing new.
    if (getChildByName(kWinPanel)) return;
    Node* panel = ui::LayoutReader::createNode(kWinLayout);
    if (!panel) return;
    panel->setPosition(VisibleRect::center());
    addChild(panel, 1, kWinPanel);
    ui::ActionTimeline* timeline = ui::LayoutReader::createTimeline(kWinLayout);
    if (timeline) {
        panel->runAction(timeline);
        timeline->gotoFrameAndPlay(0, 30, false);
    }
    const SlotPrize prize = SlotPrize::of(winningIndex);
    if (auto* item = dynamic_cast<ui::ImageView*>(ui::seekNodeByName(panel, "item")))
        item->loadTexture(prize.picture, ui::TextureResType::PLIST);
    if (auto* text = dynamic_cast<ui::Text*>(ui::seekNodeByName(panel, "lbPrize"))) text->setString(prize.text);
    if (auto* title = dynamic_cast<ui::Text*>(ui::seekNodeByName(panel, "lbWin")))
        title->setString(winningIndex == SlotPrize::kNoMatch ? "Better luck next time!" : "You win!");
    if (Node* glow = ui::seekNodeByName(panel, "glow")) glow->runAction(RepeatForever::create(RotateBy::create(3.0f, 360.0f)));
    // Frames 0 to 30 play on opening. After 2 seconds frames 30 to 60 play, and half a second
    // later the panel removes itself.
    panel->runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([timeline] {
                                          if (timeline) timeline->gotoFrameAndPlay(30, 60, false);
                                      }),
                                      DelayTime::create(0.5f), RemoveSelf::create()));
}

void LayerSlotMachine::backCallback() {
    // Leaving is refused during a spin, so the popup is not hidden before the prize step has run.
    if (spinning_ || isClosing()) return;
    unschedule(kCoinRefresh);
    hide();
}
