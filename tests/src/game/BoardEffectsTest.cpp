// The board's effects on a fixture with obstacles and a power capacity of 60: blast sounds,
// barriers weakening, chains falling off gold first, and the power sweep.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/MotionStreak.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/ui/Text.h"
#include "src/board/Factory.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/game/BombEffects.h"
#include "src/game/ItemUse.h"
#include "src/game/MainGame.h"
#include "src/game/ObstacleEffects.h"
#include "src/game/PetRemoval.h"
#include "src/game/PowerSweep.h"
#include "src/progress/SaveLoadData.h"
#include "src/rules/AlgorithmGame.h"
#include "src/session/Hud.h"
#include "src/session/HudTargets.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

int plays(const std::string& file) {
    auto* backend = dynamic_cast<eng::SilentAudioBackend*>(&eng::AudioEngine::getInstance().getBackend());
    if (!backend) return -1;
    int count = 0;
    for (const std::string& call : backend->calls())
        if (call.rfind("playEffect ", 0) == 0 && call.find(file) != std::string::npos) ++count;
    return count;
}

void clearCalls() {
    if (auto* backend = dynamic_cast<eng::SilentAudioBackend*>(&eng::AudioEngine::getInstance().getBackend())) {
        backend->setRecordingCalls(true);
        backend->clearCalls();
    }
}

class BoardEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.open("obstacles_8x9.tmx", 4));
        h.colourApart();
    }
    GameHarness h;
};

TEST_F(BoardEffectsTest, ABlastOfTwoRowBombsAndASurroundingBombSoundsEachKindOnce) {
    h.setPet(1, 2, PetId::kBombRow);
    h.setPet(1, 6, PetId::kBombRow);
    h.setPet(5, 4, PetId::kBombAround);
    const eng::RefVector<Pet*> blast{h.pet(1, 2), h.pet(1, 6), h.pet(5, 4), h.pet(6, 6)};
    clearCalls();
    PetRemoval::removeByBomb(*h.game(), blast);
    EXPECT_EQ(plays("sfx/elec.mp3"), 1);
    EXPECT_EQ(plays("sfx/bomb.mp3"), 1);
    // (1, 2) 10; (1, 6) shares its column: 20; (5, 4) shares neither: 10 and the new reference;
    // (6, 6) shares nothing with (5, 4): 10.
    EXPECT_EQ(h.hud()->counters().score, 10 + 20 + 10 + 10);
    for (Pet* pet : blast) EXPECT_TRUE(pet->busy);
}

TEST_F(BoardEffectsTest, ABlastScoresUpAlongARowAndRestartsOffIt) {
    const eng::RefVector<Pet*> blast{h.pet(2, 5), h.pet(3, 5), h.pet(4, 5), h.pet(4, 1), h.pet(4, 2)};
    PetRemoval::removeByBomb(*h.game(), blast);
    // Along row 5 from the reference (2, 5): 10, 20, 30; (4, 1) is off it: 10 and the new
    // reference; (4, 2) shares its column: 20.
    EXPECT_EQ(h.hud()->counters().score, 10 + 20 + 30 + 10 + 20);
}

TEST_F(BoardEffectsTest, ABarrierOfStrengthTwoWeakensThenGoes) {
    Tile1* tile = h.level()->tileAt(0, 0);
    ASSERT_TRUE(tile->barrierHori);
    ASSERT_EQ(tile->barrierHori.strength, 2);
    eng::RefPtr<eng::Sprite> sprite = tile->barrierHori.sprite;
    ASSERT_TRUE(sprite && sprite->getParent());
    tile->reduceBarrierHori();
    ObstacleEffects::removeBarriers(*h.game(), eng::RefVector<Tile1*>{tile}, true);
    h.run(14);  // random delay of at most 0.2 s
    EXPECT_TRUE(tile->barrierHori);
    EXPECT_TRUE(sprite->isFrameDisplayed(Tile1::barrierFrame(1)));
    tile->reduceBarrierHori();
    ObstacleEffects::removeBarriers(*h.game(), eng::RefVector<Tile1*>{tile}, true);
    h.run(14);
    EXPECT_FALSE(tile->barrierHori);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

TEST_F(BoardEffectsTest, ACellWithBothChainsLosesTheGoldOneFirst) {
    Tile1* tile = h.level()->tileAt(3, 0);
    ASSERT_TRUE(tile->chainGold && tile->chainSilver);
    eng::RefPtr<eng::Sprite> gold = tile->chainGold.sprite;
    ObstacleEffects::removeChains(*h.game(), eng::RefVector<Tile1*>{tile});
    EXPECT_FALSE(tile->chainGold);
    EXPECT_TRUE(tile->chainSilver);
    h.run(30);
    EXPECT_EQ(gold->getParent(), nullptr) << "the gold chain's sprite fades out and goes";
    ObstacleEffects::removeChains(*h.game(), eng::RefVector<Tile1*>{tile});
    EXPECT_FALSE(tile->chainSilver);
    EXPECT_TRUE(tile->isSelectPet());
}

TEST_F(BoardEffectsTest, FullPowerSweepsAwayEveryPetOfTheChainsColour) {
    h.game()->turn().chainId = 3;
    h.hud()->setCounter(&HudCounters::power, 60);
    h.hud()->setCounter(&HudCounters::powerShown, 60);
    std::vector<eng::RefPtr<Pet>> reds;
    for (Pet* pet : h.game()->getGame()->matchesRemovePetWithId(3)) reds.emplace_back(pet);
    ASSERT_GT(reds.size(), 5u);
    const int daily = SaveLoadData::loadCollectPowerDaily(0);
    clearCalls();
    ASSERT_TRUE(PowerSweep::fire(*h.game()));
    EXPECT_EQ(h.hud()->counters().power, 0);
    EXPECT_EQ(h.hud()->counters().powerShown, 0);
    EXPECT_EQ(SaveLoadData::loadCollectPowerDaily(0), daily + 1);
    EXPECT_EQ(plays("sfx/sound_eat_all.mp3"), 1);
    // 10 + 20 + ... for n pets, and no power for it.
    const int n = int(reds.size());
    EXPECT_EQ(h.hud()->counters().score, 10 * n * (n + 1) / 2);
    EXPECT_FALSE(PowerSweep::fire(*h.game())) << "an empty bar does not fire again";
    ASSERT_TRUE(h.settle());
    for (const auto& pet : reds) EXPECT_NE(h.pet(pet->col, pet->row), pet.get());
}

TEST_F(BoardEffectsTest, ThePowerSweepIsItsColourOverTheBoardOnly) {
    for (int id : {1, 3, 5}) {
        SCOPED_TRACE("pet kind " + std::to_string(id));
        ASSERT_TRUE(h.settle());
        h.run(180);  // the last kind's trails and wash are gone
        ASSERT_TRUE(h.game()->getSweepLayer()->getChildren().empty());
        h.game()->turn().chainId = id;
        h.hud()->setCounter(&HudCounters::power, 60);
        h.hud()->setCounter(&HudCounters::powerShown, 60);
        eng::RefPtr<Pet> sample(Factory::createPet(id, -1, -1));
        const eng::Color3B colour = sample->getColor();
        ASSERT_TRUE(PowerSweep::fire(*h.game()));

        // Trails and the wash are in the sweep layer, whose stencil is the board: nothing of the
        // sweep is drawn over the bars. Each is the swept kind's colour.
        eng::ClippingNode* layer = h.game()->getSweepLayer();
        ASSERT_NE(layer->getStencil(), nullptr);
        EXPECT_EQ(layer->getStencil()->getBoundingBox().size, h.game()->getBoardSize());
        EXPECT_EQ(layer->getParent(), h.game()->getBoardNode());
        int trails = 0;
        for (eng::Node* child : layer->getChildren()) {
            if (auto* trail = dynamic_cast<eng::MotionStreak*>(child)) {
                ++trails;
                EXPECT_EQ(trail->getColor(), colour);
            }
        }
        EXPECT_GT(trails, 0);
        for (eng::Node* child : h.hud()->getChildren()) EXPECT_EQ(dynamic_cast<eng::MotionStreak*>(child), nullptr);
        eng::Node* wash = layer->getChildByTag(PowerSweep::kTagWash);
        ASSERT_NE(wash, nullptr);
        EXPECT_EQ(wash->getColor(), colour);

        // No dark flash: the overlay stays clear, and the wash rises over 15 frames, never jumping.
        int last = wash->getOpacity();
        for (int frame = 0; frame < 20; ++frame) {
            h.run(1);
            EXPECT_EQ(h.game()->getOverlay()->getOpacity(), 0);
            EXPECT_LE(std::abs(int(wash->getOpacity()) - last), 8) << "frame " << frame;
            last = wash->getOpacity();
        }
        EXPECT_EQ(last, PowerSweep::kWashOpacity);
    }
}

TEST_F(BoardEffectsTest, BonusTailsWaitQuietlyOnTheMoveCounter) {
    ASSERT_TRUE(h.settle());
    eng::RefVector<Pet*> pets;
    for (int col = 0; col < 3; ++col) pets.pushBack(h.pet(col, 0));
    BombEffects::convert(*h.game(), pets, true);
    auto tails = [&] {
        std::vector<eng::ParticleSystem*> out;
        for (eng::Node* child : h.hud()->getChildren())
            if (auto* tail = dynamic_cast<eng::ParticleSystem*>(child)) out.push_back(tail);
        return out;
    };
    ASSERT_EQ(tails().size(), 3u);
    for (eng::ParticleSystem* tail : tails()) EXPECT_FALSE(tail->isActive()) << "no glow piles up on the moves number";
    h.run(13);  // the first leaves after 0.2 s, the next 0.2 s later
    const std::vector<eng::ParticleSystem*> now = tails();
    EXPECT_TRUE(now[0]->isActive());
    EXPECT_FALSE(now[1]->isActive());
    EXPECT_FALSE(now[2]->isActive());
}

TEST_F(BoardEffectsTest, AFlowerAtTheBottomIsCollected) {
    h.setPet(5, 0, PetId::kFlower);
    eng::RefPtr<Pet> flower(h.pet(5, 0));
    h.game()->turn().fallingStarted = true;
    h.run(1);
    EXPECT_TRUE(flower->busy);
    EXPECT_FALSE(flower->sprite) << "its sprite flies in the effect layer";
    h.run(13);  // it leaves the grid 0.2 s later
    EXPECT_NE(h.pet(5, 0), flower.get());
    ASSERT_TRUE(h.settle());
    EXPECT_NE(h.pet(5, 0), nullptr) << "the column refilled";
}


// A target of two pets of colour 1 met by three of them, by each way pets leave the board: the
// third pet's flight is cut (the target is already met), so the label and the sound must wait
// for the second flight to land, not follow the cut one.
TEST(TargetFlightTest, TheTargetTicksWhenTheLastCountedFlightLands) {
    enum class Route { Chain, ChainFillingThePower, Blast, Sweep };
    struct Case {
        Route route;
        const char* name;
        int earliestTick;  // frames after the removal began
    } cases[] = {{Route::Chain, "chain", 60},
                 // The chain's 60 power fills the bar: the sweep fires as the board settles, finds
                 // no pet of the colour, and must still not refresh before the chain's pets land.
                 {Route::ChainFillingThePower, "chain filling the power", 60},
                 {Route::Blast, "blast", 60},
                 {Route::Sweep, "power sweep", 60}};
    for (const Case& c : cases) {
        GameHarness h;
        ASSERT_TRUE(h.open("eat_two.tmx", 4)) << c.name;
        h.colourApart();
        // Nothing else of colour 1 on the board. The chain runs down from the top, so each later
        // pop also flies further and no two flights land on one frame.
        for (int col = 0; col < h.level()->width; ++col)
            for (int row = 0; row < h.level()->height; ++row)
                if (Pet* pet = h.pet(col, row); pet && pet->id == 1) h.setPet(col, row, col % 2 ? 2 : 4);
        const std::vector<BoardCell> cells{{0, 2}, {0, 1}, {0, 0}};
        for (const BoardCell& cell : cells) h.setPet(cell.col, cell.row, 1);
        eng::ui::Text* label = h.hud()->getTargetLabel(HudTargets::petIndex(1));
        ASSERT_NE(label, nullptr) << c.name;
        ASSERT_EQ(label->getString(), "2") << c.name;
        clearCalls();

        int start = h.frame();
        switch (c.route) {
            case Route::Chain: start = h.drag(cells, h.frame() + 1); h.runUntil(start); break;
            case Route::ChainFillingThePower:
                h.level()->power = 60;
                start = h.drag(cells, h.frame() + 1);
                h.runUntil(start);
                break;
            case Route::Blast: PetRemoval::removeByBomb(*h.game(), eng::RefVector<Pet*>{h.pet(0, 2), h.pet(0, 1), h.pet(0, 0)}); break;
            case Route::Sweep:
                h.game()->turn().chainId = 1;
                h.hud()->setCounter(&HudCounters::power, int(h.level()->power));
                h.hud()->setCounter(&HudCounters::powerShown, int(h.level()->power));
                ASSERT_TRUE(PowerSweep::fire(*h.game())) << c.name;
                break;
        }
        int oneAt = 0, tickAt = 0, soundAt = 0;
        for (int f = 1; f <= 300 && !tickAt; ++f) {
            h.run(1);
            if (!oneAt && label->getString() == "1") oneAt = f;
            if (label->getString() == " ") tickAt = f;
            if (!soundAt && plays("sfx/sound_target_full.mp3") > 0) soundAt = f;
        }
        h.run(120);
        EXPECT_GT(oneAt, 0) << c.name << ": the first landing shows 1";
        EXPECT_GT(tickAt, oneAt) << c.name;
        EXPECT_GE(tickAt, c.earliestTick) << c.name << ": the tick came before the second flight landed";
        EXPECT_EQ(soundAt, tickAt) << c.name << ": the sound comes with the tick";
        EXPECT_EQ(plays("sfx/sound_target_full.mp3"), 1) << c.name;
    }
}

// Tampered counters and stocks on the board's side: the power's daily count and the items used
// saturate, and an item dropped with a huge negative stock leaves 0, not a huge positive stock.
TEST_F(BoardEffectsTest, TamperedCountersAndStocksSaturateOnTheBoard) {
    struct Case {
        const char* what;
        std::function<void(int)> store;
        std::function<int()> read;
        std::function<void()> act;
        int64_t atMax, atMin;  // what is read after the act, for INT_MAX and INT_MIN stored
    };
    namespace S = SaveLoadData;
    const int rowBomb = 4;  // "bomb_r" in the catalogue
    auto dropRowBomb = [this] { ItemUse::eatItem(*h.game(), "bomb_r", nullptr, 3, 4); };
    auto firePower = [this] {
        h.game()->turn().chainId = 3;
        h.hud()->setCounter(&HudCounters::power, 60);
        h.hud()->setCounter(&HudCounters::powerShown, 60);
        PowerSweep::fire(*h.game());
    };
    const Case cases[] = {
        {"power used", S::saveCollectPowerDaily, [] { return S::loadCollectPowerDaily(0); }, firePower,
         INT_MAX, int64_t{INT_MIN} + 1},
        {"items used", S::saveTotalUseItemDaily, [] { return S::loadTotalUseItemDaily(0); },
         [&] {
             S::saveItemAmount(rowBomb, 5);
             dropRowBomb();
         },
         INT_MAX, int64_t{INT_MIN} + 1},
        {"row bomb stock", [&](int v) { S::saveItemAmount(rowBomb, v); }, [&] { return S::loadItemAmount(rowBomb, 0); },
         dropRowBomb, int64_t{INT_MAX} - 1, 0},
    };
    // A store of its own for the tampered values: the tests of this binary run side by side on
    // the shared default store, and one reading it meanwhile would find INT_MAX there.
    struct OwnStore {
        hmtest::TempDir dir;
        std::string shared = eng::UserDefault::getInstance().getFilePath();
        OwnStore() { eng::UserDefault::getInstance().setFilePath(dir.file("tampered.store")); }
        ~OwnStore() { eng::UserDefault::getInstance().setFilePath(shared); }
    } ownStore;
    for (const Case& c : cases) {
        for (const int stored : {INT_MAX, INT_MIN}) {
            ASSERT_TRUE(h.settle()) << c.what;
            h.colourApart();
            c.store(stored);
            c.act();
            EXPECT_EQ(c.read(), stored == INT_MAX ? c.atMax : c.atMin) << c.what << " stored as " << stored;
        }
    }
}

}  // namespace
