// One whole level through the real scenes: the briefing with two boosters, a loss, the
// out-of-moves offer bought with exactly its price, the win, the win popup and on to the map,
// checking the saved stock, lives, coins, stars and best score at every step.
#include <gtest/gtest.h>

#include <optional>

#include "engine/formats/TmxLoader.h"
#include "src/board/Pet.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerOutOfMove.h"
#include "src/session/LevelResult.h"
#include "src/session/MissionInfo.h"
#include "src/session/SelectBoosters.h"
#include "tests/src/game/FlowFixture.h"

using namespace eng;

namespace {

constexpr int kLevel = 4;
constexpr int kMovesId = 5;  // "+5 Moves"
constexpr int kBombId = 8;   // "bomb_s"

class LevelLoopTest : public gametest::FlowTest {
protected:
    // Three normal pets side by side on one row, made red with no red around them; dragged.
    bool playAChain() {
        h.colourApart();
        Level* level = h.level();
        for (int r = 0; r < level->height; ++r) {
            for (int c = 0; c + 2 < level->width; ++c) {
                bool normal = true;
                for (int k = 0; k < 3; ++k) {
                    Pet* pet = level->petAt(c + k, r);
                    normal = normal && pet && pet->isPetNormal();
                }
                if (!normal) continue;
                for (int k = 0; k < 3; ++k) h.setPet(c + k, r, 1);
                h.runUntil(h.drag({{c, r}, {c + 1, r}, {c + 2, r}}, h.frame() + 1));
                return true;
            }
        }
        return false;
    }
    // Runs frames until `done` holds (at most `limit`); whether it did.
    template <typename F>
    bool runUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            h.run(1);
        }
        return done();
    }
};

TEST_F(LevelLoopTest, BriefingTwoBoostersALossMovesBoughtAWinAndTheMap) {
    for (int id : {kMovesId, kBombId}) {
        SaveLoadData::saveUnclockItem(id, true);
        SaveLoadData::saveItemAmount(id, 1);
    }
    SaveLoadData::saveCoin(90);  // the offer's price
    const int lives = this->lives();

    const RefPtr<Level> map = Level::createWithMap(kLevel, TmxLoader::loadFile(hmtest::fixturePath("game/open_8x9.tmx")));
    ASSERT_TRUE(h.enter(map.get(), true));
    nav = std::make_unique<hmtest::RecordingNavigation>();
    auto* briefing = child<MissionInfo>(ScreenNames::kMissionInfo);
    ASSERT_NE(briefing, nullptr);
    h.run(31);

    // Briefing: both boosters, then play.
    press(briefing->getBoosters()->buttonFor("+5 Moves"));
    press(briefing->getBoosters()->buttonFor("bomb_s"));
    ASSERT_EQ(briefing->getBoosters()->getChosen().size(), 2u);
    press(briefing, "playBtn");
    h.run(40);
    ASSERT_FALSE(isOpen(ScreenNames::kMissionInfo));
    ASSERT_TRUE(runUntil([] { return SaveLoadData::loadItemAmount(kMovesId, -1) == 0; }, 300));
    EXPECT_EQ(SaveLoadData::loadItemAmount(kBombId, -1), 0);  // each spent once
    EXPECT_EQ(h.hud()->counters().moveLeft, 25);
    EXPECT_EQ(this->lives(), lives);
    ASSERT_TRUE(h.settle());

    // The last move scores 60 of the 100 needed: out of moves.
    h.hud()->setCounter(&HudCounters::moveLeft, 1);
    ASSERT_TRUE(playAChain());
    ASSERT_TRUE(runUntil([] { return isOpen(ScreenNames::kOutOfMove); }, 900));
    EXPECT_FALSE(isOpen(ScreenNames::kEndGame));
    EXPECT_EQ(this->lives(), lives);
    auto* offer = child<LayerOutOfMove>(ScreenNames::kOutOfMove);
    h.run(31);

    // Five moves for exactly the coins there are.
    press(offer, "btnYes");
    EXPECT_EQ(SaveLoadData::loadCoin(-1), 0);
    EXPECT_EQ(h.hud()->counters().moveLeft, 5);
    h.run(31);
    EXPECT_FALSE(isOpen(ScreenNames::kOutOfMove));
    EXPECT_FALSE(isOpen(ScreenNames::kGameOver));
    EXPECT_EQ(this->lives(), lives);
    ASSERT_TRUE(h.settle());

    // The next chain reaches the target; the moves left become bombs; the win popup.
    ASSERT_TRUE(playAChain());
    ASSERT_TRUE(runUntil([] { return isOpen(ScreenNames::kEndGame); }, 3000));
    auto* win = child<LayerEndGame>(ScreenNames::kEndGame);
    ASSERT_NE(win, nullptr);
    const int score = h.hud()->counters().score;
    const int stars = win->getStars();
    EXPECT_GE(score, 120);
    EXPECT_EQ(stars, LevelResult::starsForScore(*h.level(), score));
    EXPECT_EQ(SaveLoadData::loadNumberStar(kLevel, 0), stars);
    EXPECT_EQ(SaveLoadData::loadBestScore(kLevel, 0), score);
    EXPECT_GE(SaveLoadData::loadLevelComplete(0), kLevel);
    EXPECT_EQ(SaveLoadData::loadCoin(-1), stars * LevelResult::kCoinsPerNewStar);
    EXPECT_EQ(this->lives(), lives);

    // Next, once the score has counted up: the map.
    ASSERT_TRUE(runUntil([&] { return widget(win, "nextBtn")->isEnabled(); }, 120));
    h.run(30);  // the opening frames are over
    press(win, "nextBtn");
    h.run(31);
    EXPECT_EQ(nav->destinations(), std::vector<std::string>{"map"});
    EXPECT_EQ(this->lives(), lives);
}

}  // namespace
