// The slot machine through its popup: the free first spin and the rising price, the coin store
// when coins are short, prizes and the win panel, reels that settle exactly, the buttons and the
// prize that wait for the last reel, the free spin back after midnight, the "spin 4 time" mission,
// a spin cut off by a crash, and a seeded run of 10,000 spins.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <random>
#include <set>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "src/daily/DailyMissionKind.h"
#include "src/daily/KIVSlotMachine.h"
#include "src/daily/LayerSlotMachine.h"
#include "src/daily/SlotSpinLedger.h"
#include "src/progress/SaveLoadData.h"
#include "src/support/Sound.h"
#include "tests/src/daily/DailyFixture.h"

using namespace eng;

namespace {

namespace sld = SaveLoadData;

// What each result pays, as the prize table says: coins, or one of an item.
struct Paid {
    int coins;
    int itemId;
};
Paid expectedPrize(int winning) {
    static const Paid kTable[] = {{0, 1}, {20, 0}, {0, 3}, {40, 0}, {0, 4}, {0, 1},
                                  {20, 0}, {80, 0}, {40, 0}, {10, 0}, {150, 0}};
    return winning < 0 ? Paid{10, 0} : kTable[winning];
}

class SlotMachineTest : public dailytest::DailyTest {
protected:
    static KIVSlotMachine* machine() { return KIVSlotMachine::getInstance(); }
    LayerSlotMachine* openSlot() { return dynamic_cast<LayerSlotMachine*>(open(ScreenNames::kSlotMachine)); }
    // Seeds the machine so that its next spin draws `winning` (-1: no match).
    static long seedFor(int winning) {
        for (long seed = 1; seed < 100000; ++seed) {
            machine()->seedRandom(seed);
            machine()->start();
            if (machine()->getDrawnWinningIndex() == winning) {
                machine()->seedRandom(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed draws " << winning;
        return 0;
    }
    void finishSpin(LayerSlotMachine* popup) {
        const int ran = framesUntil([popup] { return !popup->isSpinning(); }, 1200);
        ASSERT_LE(ran, 1200) << "the spin never ended";
    }
    static bool enabled(Node* popup, const char* name) {
        auto* button = dynamic_cast<ui::Widget*>(child(popup, name));
        return button && button->isEnabled();
    }
    // Every reel at rest with its target at exactly H/2 and every other symbol on its own
    // multiple of H/2.
    static void expectExactRest() {
        for (int reel = 1; reel <= 3; ++reel) {
            KIVSlot* slot = machine()->getSlot(reel);
            ASSERT_NE(slot, nullptr);
            ASSERT_TRUE(slot->isResting()) << "reel " << reel;
            ASSERT_EQ(slot->symbolHeight(slot->getTarget()), 180.0) << "reel " << reel;
            std::set<double> heights;
            for (int k = 0; k < slot->getItemCount(); ++k) {
                const double h = slot->symbolHeight(k);
                ASSERT_EQ(std::fmod(h, 180.0), 0.0) << "reel " << reel << " symbol " << k << " at " << h;
                heights.insert(h);
            }
            ASSERT_EQ(heights.size(), size_t(slot->getItemCount())) << "two symbols share a place on reel " << reel;
            // The symbol below the target is the one before it on the strip.
            const int below = (slot->getTarget() + slot->getItemCount() - 1) % slot->getItemCount();
            ASSERT_EQ(slot->symbolHeight(below), 0.0);
        }
    }
};

TEST_F(SlotMachineTest, TheFirstSpinOfTheDayIsFreeThenTenThenTwenty) {
    sld::saveCoin(100);
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "spinValue"), "FREE");
    EXPECT_EQ(textOf(popup, "labelCoin"), "100");

    int coins = 100;
    for (const int cost : {0, 10, 20}) {
        tapOn(popup, "btnSpin");
        ASSERT_TRUE(popup->isSpinning());
        EXPECT_EQ(sld::loadCoin(0), coins - cost);
        EXPECT_EQ(textOf(popup, "labelCoin"), std::to_string(coins - cost));
        EXPECT_EQ(textOf(popup, "spinValue"), std::to_string(cost + 10));
        EXPECT_FALSE(enabled(popup, "btnSpin"));
        EXPECT_FALSE(enabled(popup, "btnBack"));
        const int winning = machine()->getDrawnWinningIndex();
        finishSpin(popup);
        const Paid prize = expectedPrize(winning);
        coins += prize.coins - cost;
        EXPECT_EQ(sld::loadCoin(0), coins);
        EXPECT_EQ(textOf(popup, "labelCoin"), std::to_string(coins));
        EXPECT_TRUE(enabled(popup, "btnSpin"));
        EXPECT_FALSE(SlotSpinLedger::isOwed());
    }
    EXPECT_EQ(events().getDailySpin(), 3);
}

TEST_F(SlotMachineTest, FifteenCoinsAtPriceTwentyOpenTheCoinStoreAndChangeNothing) {
    sld::saveCoin(15);
    events().setDailySpin(2);
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(textOf(popup, "spinValue"), "20");
    tapOn(popup, "btnSpin");
    EXPECT_EQ(coinStoreOpened, 1);
    EXPECT_FALSE(popup->isSpinning());
    EXPECT_EQ(sld::loadCoin(0), 15);
    EXPECT_EQ(events().getDailySpin(), 2);
    EXPECT_TRUE(enabled(popup, "btnBack"));
    // Coins bought in the store show up while the popup stays open.
    sld::saveCoin(500);
    frames(31);
    EXPECT_EQ(textOf(popup, "labelCoin"), "500");
}

struct PrizeCase {
    int winning;
    int coins;
    int itemId;
    const char* picture;
};

class SlotPrizeTest : public SlotMachineTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(SlotPrizeTest, APrizeIsPaidAndShownOnTheWinPanel) {
    const PrizeCase c = GetParam();
    sld::saveCoin(50);
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    seedFor(c.winning);
    tapOn(popup, "btnSpin");
    finishSpin(popup);
    EXPECT_EQ(machine()->getWinningIndex(), c.winning);
    EXPECT_EQ(sld::loadCoin(0), 50 + c.coins);
    if (c.itemId != 0) {
        EXPECT_EQ(sld::loadItemAmount(c.itemId, 0), 1);
    }
    Node* panel = popup->getChildByName("slotWin");
    ASSERT_NE(panel, nullptr);
    auto* item = dynamic_cast<ui::ImageView*>(child(panel, "item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTextureName(), c.picture);
    EXPECT_EQ(plays("sfx/sounds_spin_win.mp3"), 1);
    // The panel goes after 2.5 s.
    frames(151);
    EXPECT_EQ(popup->getChildByName("slotWin"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Prizes, SlotPrizeTest,
                         ::testing::Values(PrizeCase{10, 150, 0, "sm_item11.png"}, PrizeCase{-1, 10, 0, "sm_item12.png"},
                                           PrizeCase{0, 0, 1, "sm_item1.png"}, PrizeCase{5, 0, 1, "sm_item6.png"},
                                           PrizeCase{4, 0, 4, "sm_item5.png"}, PrizeCase{7, 80, 0, "sm_item8.png"}),
                         [](const ::testing::TestParamInfo<PrizeCase>& info) {
                             return info.param.winning < 0 ? std::string("NoMatch") : "Symbol" + std::to_string(info.param.winning);
                         });

TEST_F(SlotMachineTest, TheReelsShowTheSymbolsInOrder) {
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(machine()->getItemCount(), 11);
    // Each window's centre is its marker in the cabinet.
    for (int reel = 1; reel <= 3; ++reel) {
        Node* marker = child(popup, "slot" + std::to_string(reel));
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(machine()->getSlot(reel)->getWindow()->getPosition(), marker->getPosition() - Vec2(75, 180));
    }
}

TEST_F(SlotMachineTest, ThePrizeAndTheButtonsWaitForTheLastReel) {
    sld::saveCoin(1000);
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    // Spins until one whose last reel is still moving when the prize is due at 6.5 s.
    bool seen = false;
    for (long seed = 1; seed <= 60 && !seen; ++seed) {
        machine()->seedRandom(seed);
        const int coins = sld::loadCoin(0);
        const int cost = LayerSlotMachine::spinCost();
        popup->spinCallback();
        frames(390);
        if (!machine()->isResting()) {
            seen = true;
            EXPECT_TRUE(popup->isSpinning());
            EXPECT_FALSE(enabled(popup, "btnSpin"));
            EXPECT_EQ(sld::loadCoin(0), coins - cost) << "paid before the reel rests";
            EXPECT_TRUE(SlotSpinLedger::isOwed());
            const int spins = events().getDailySpin();
            popup->spinCallback();
            EXPECT_EQ(events().getDailySpin(), spins) << "a new spin started on a moving reel";
        }
        finishSpin(popup);
        expectExactRest();
        EXPECT_TRUE(enabled(popup, "btnSpin"));
        EXPECT_EQ(sld::loadCoin(0), coins - cost + expectedPrize(machine()->getWinningIndex()).coins);
    }
    EXPECT_TRUE(seen) << "no spin had its last reel still moving at 6.5 s";
}

TEST_F(SlotMachineTest, TheFreeSpinComesBackAfterMidnight) {
    clock->set(utcTime(2026, 5, 4, 23, 59));
    sld::saveCoin(40);
    LayerSlotMachine* popup = openSlot();
    tapOn(popup, "btnSpin");
    finishSpin(popup);
    EXPECT_EQ(textOf(popup, "spinValue"), "10");
    tapOn(popup, "btnBack");
    frames(40);
    ASSERT_FALSE(isOpen(ScreenNames::kSlotMachine));

    clock->set(utcTime(2026, 5, 5, 0, 0, 1));
    const int coins = sld::loadCoin(0);
    popup = openSlot();
    EXPECT_EQ(textOf(popup, "spinValue"), "FREE");
    tapOn(popup, "btnSpin");
    EXPECT_EQ(sld::loadCoin(0), coins);
    EXPECT_EQ(events().getDailySpin(), 1);
}

TEST_F(SlotMachineTest, TheSpinMissionSeesEachSpinAtOnce) {
    sld::saveCoin(100);
    LayerSlotMachine* popup = openSlot();
    for (int spin = 1; spin <= 4; ++spin) {
        tapOn(popup, "btnSpin");
        EXPECT_EQ(DailyMissionKind::remaining(10), 4 - spin) << "before the prize of spin " << spin;
        finishSpin(popup);
    }
}

TEST_F(SlotMachineTest, BackIsRefusedWhileTheReelsRun) {
    LayerSlotMachine* popup = openSlot();
    tapOn(popup, "btnSpin");
    tapOn(popup, "btnBack");
    frames(40);
    EXPECT_TRUE(isOpen(ScreenNames::kSlotMachine));
    finishSpin(popup);
    tapOn(popup, "btnBack");
    frames(40);
    EXPECT_FALSE(isOpen(ScreenNames::kSlotMachine));
}

TEST_F(SlotMachineTest, ASpinCutOffIsPaidOnceWhenTheMachineOpensAgain) {
    sld::saveCoin(100);
    events().setDailySpin(1);
    SlotSpinLedger::begin(10, 10);  // the game is killed here, with the reels running
    UserDefault::getInstance().setFilePath(UserDefault::getInstance().getFilePath());  // a restart
    restartDailyEvents();
    EXPECT_EQ(sld::loadCoin(0), 90);
    EXPECT_EQ(events().getDailySpin(), 2);
    ASSERT_TRUE(SlotSpinLedger::isOwed());

    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(sld::loadCoin(0), 240);
    EXPECT_EQ(textOf(popup, "labelCoin"), "240");
    EXPECT_FALSE(SlotSpinLedger::isOwed());
    EXPECT_EQ(SlotSpinLedger::settle(), SlotSpinLedger::kNothingOwed);
    EXPECT_EQ(sld::loadCoin(0), 240);
}

TEST_F(SlotMachineTest, ATamperedOwedPrizePaysNoMoreThanTheConsolation) {
    UserDefault::getInstance().setIntegerForKey(SlotSpinLedger::kKey, 999);
    EXPECT_EQ(SlotSpinLedger::settle(), -1);
    EXPECT_EQ(sld::loadCoin(0), 10);
    EXPECT_FALSE(SlotSpinLedger::isOwed());
}

// Spins through the popup with frames of random lengths: every prize is the table's and every
// reel rests exactly, however the frames fall.
TEST_F(SlotMachineTest, SpinsThroughThePopupWithRandomFrameTimes) {
    // Only the payouts matter here: effects off for the test, on again after it.
    struct EffectsOff {
        EffectsOff() { if (Sound::getInstance()->isSoundOn()) Sound::getInstance()->SoundOnOff(); }
        ~EffectsOff() { if (!Sound::getInstance()->isSoundOn()) Sound::getInstance()->SoundOnOff(); }
    } effectsOff;
    sld::saveCoin(1000000);
    LayerSlotMachine* popup = openSlot();
    ASSERT_NE(popup, nullptr);
    machine()->seedRandom(99);
    std::mt19937 frameTimes(7);
    std::uniform_real_distribution<float> dt(1.0f / 120.0f, 0.5f);
    for (int spin = 0; spin < 200; ++spin) {
        const int coins = sld::loadCoin(0);
        const int cost = LayerSlotMachine::spinCost();
        popup->spinCallback();
        ASSERT_TRUE(popup->isSpinning());
        for (int frame = 0; popup->isSpinning() && frame < 1000; ++frame) director()->mainLoop(dt(frameTimes));
        ASSERT_FALSE(popup->isSpinning()) << "spin " << spin << " never ended";
        expectExactRest();
        ASSERT_EQ(sld::loadCoin(0), coins - cost + expectedPrize(machine()->getWinningIndex()).coins) << "spin " << spin;
    }
}

// 10,000 spins of the real machine, nothing drawn, each frame of a random length, each paid
// through the spin record as the popup pays it: one spin in two is forced, every prize is the
// table's, every reel rests exactly.
TEST_F(SlotMachineTest, TenThousandSeededSpins) {
    constexpr int kSpins = 10000;
    ASSERT_NE(openSlot(), nullptr);  // sets the machine up with its eleven symbols
    machine()->seedRandom(20261225);
    std::mt19937 frameTimes(7);
    std::uniform_real_distribution<float> dt(1.0f / 120.0f, 0.5f);
    int forced = 0;
    int matches = 0;
    int byIndex[11] = {};
    int coins = 0;
    int items[5] = {};
    // The file is not what this run is about (the kill test is): one write at the end.
    UserDefault::FlushBatch batch;
    for (int spin = 0; spin < kSpins; ++spin) {
        machine()->start();
        forced += machine()->isForcedMatch() ? 1 : 0;
        SlotSpinLedger::begin(0, machine()->getDrawnWinningIndex());
        machine()->stop();
        for (int frame = 0; !machine()->isResting() && frame < 1000; ++frame) director()->mainLoop(dt(frameTimes));
        expectExactRest();
        const int winning = machine()->getWinningIndex();
        ASSERT_EQ(SlotSpinLedger::settle(), winning);
        const Paid prize = expectedPrize(winning);
        coins += prize.coins;
        items[prize.itemId] += prize.itemId != 0 ? 1 : 0;
        ASSERT_EQ(sld::loadCoin(0), coins) << "spin " << spin;
        for (int id : {1, 3, 4}) ASSERT_EQ(sld::loadItemAmount(id, 0), items[id]) << "spin " << spin;
        if (winning >= 0) {
            ++matches;
            ++byIndex[winning];
        }
    }
    std::cout << forced << " of " << kSpins << " spins forced, " << matches << " matched\n";
    EXPECT_NEAR(double(forced) / kSpins, 0.5, 0.01);
    // Forced matches plus the chance ones: about 0.504.
    EXPECT_NEAR(double(matches) / kSpins, 0.5 + 0.5 / 121.0, 0.015);
    for (int k = 0; k < 11; ++k) EXPECT_NEAR(double(byIndex[k]) / matches, 1.0 / 11.0, 0.02) << "symbol " << k;
}

}  // namespace
