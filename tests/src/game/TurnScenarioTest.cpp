// Turns played through the headless host with scripted touches and exact frame counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/ui/CustomProperty.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/StoreItem.h"
#include "src/game/FindPets.h"
#include "src/game/HintShuffle.h"
#include "src/game/MainGame.h"
#include "src/progress/SaveLoadData.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/Profile.h"
#include "src/support/ScreenNames.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

// Plays turns on a real board and checks the counters and pets on exact frames. A test opens a
// level through the harness, recolours the board so that the wanted chain is on it, scripts
// touches for a coming frame and runs up to the frame the touch helper returns. Moves and score
// are read on that release frame, while checks on replaced pets wait until the board has settled.
// The board must be laid after the level opens and before the touches are scripted, and the
// counters to compare with are read in between.
std::vector<BoardCell> bottomRow(int count) {
    std::vector<BoardCell> cells;
    // The cells run left to right from column 0, and the order matters: it is the path of the
    // finger, so the last cell is where the chain ends.
    for (int c = 0; c < count; ++c) cells.push_back({c, 0});
    return cells;
}

// Gives the cells one colour on a board where nothing else matches.
void layChain(GameHarness& h, const std::vector<BoardCell>& cells, int id = 1) {
    // This recolours the whole board, so it has to come before the chain is set or it would wipe
    // the chain out.
    h.colourApart();
    for (const BoardCell& cell : cells) h.setPet(cell.col, cell.row, id);
    // Keep the chain's neighbours off its colour.
    for (const BoardCell& cell : cells) {
        // The nine offsets include the cell itself and reach past the board's edge for row 0 or
        // column 0; the chain test and the null test below sort those out.
        for (int dc = -1; dc <= 1; ++dc)
            for (int dr = -1; dr <= 1; ++dr) {
                Pet* pet = h.pet(cell.col + dc, cell.row + dr);
                bool inChain = false;
                // Membership is looked up by position, so chain cells that touch each other keep
                // their colour.
                for (const BoardCell& other : cells) inChain = inChain || (other.col == cell.col + dc && other.row == cell.row + dr);
                // The substitute is 2, or 3 when the chain itself is 2, so it never equals the
                // chain's colour. With bottomRow(3) and id 1, cell (3,1) starts as 1 + (3 + 2) % 5
                // = 1 and touches (2,0); it becomes 2, and the chain cannot grow through it.
                if (pet && !inChain && pet->id == id) h.setPet(cell.col + dc, cell.row + dr, id == 2 ? 3 : 2);
            }
    }
}

// Fixture for turns that can share one level. GoogleTest builds a new fixture for each test, so no
// board or counter carries over.
class TurnScenarioTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the board
    // without checking that it opened.
    void SetUp() override { ASSERT_TRUE(h.open("open_8x9.tmx", 4)); }
    GameHarness h;
};

// Three is the shortest chain played here that counts, at 20 points a pet. The longer chains below
// pay more for each pet: four give 100, or 25 each, and five give 150, or 30 each.
TEST_F(TurnScenarioTest, ChainOfThreeScoresSixtyAndSpendsAMove) {
    const std::vector<BoardCell> chain = bottomRow(3);
    layChain(h, chain);
    // The references keep eaten pets alive after the board lets go of them. Without them the later
    // pointer comparison could meet a new pet allocated at an old address.
    std::vector<eng::RefPtr<Pet>> eaten;
    for (const BoardCell& cell : chain) eaten.emplace_back(h.pet(cell.col, cell.row));
    const int moves = h.hud()->counters().moveLeft;
    // The drag is scripted to begin on the next frame, and its return value is the frame on which
    // the finger lifts.
    const int released = h.drag(chain, h.frame() + 1);
    h.runUntil(released);
    // Score and move are booked on the release frame itself, before the pops have played.
    EXPECT_EQ(h.hud()->counters().score, 60);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves - 1);
    EXPECT_TRUE(h.game()->turn().moveMade);
    ASSERT_TRUE(h.settle());
    // Each eaten pet still carries its last column and row, which says where to look; identity is
    // compared by pointer because a refill may have the same colour.
    for (const auto& pet : eaten) EXPECT_NE(h.pet(pet->col, pet->row), pet.get()) << "an eaten pet is still on the board";
    h.run(5);
    EXPECT_TRUE(h.boardFull());
}

// One pet short of a move: the chain is let go with no score, no spent move and no fall.
TEST_F(TurnScenarioTest, ChainOfTwoIsDroppedAndSpendsNothing) {
    const std::vector<BoardCell> chain = bottomRow(2);
    layChain(h, chain);
    const int moves = h.hud()->counters().moveLeft;
    Pet* first = h.pet(0, 0);
    const int released = h.drag(chain, h.frame() + 1);
    // Half a second of extra frames gives a wrongly started pop or fall time to show itself.
    h.runUntil(released + 30);
    EXPECT_EQ(h.hud()->counters().score, 0);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves);
    EXPECT_FALSE(h.game()->turn().fallingStarted);
    // The same object must still be there, which is stricter than finding a pet of the same
    // colour.
    EXPECT_EQ(h.pet(0, 0), first);
    // Both the selected pets and the line drawn through them must be cleared, or the next touch
    // would start on leftovers.
    EXPECT_TRUE(h.game()->getConnect()->getChain().empty());
    EXPECT_EQ(h.game()->getConnect()->lineCount(), 0u);
}

TEST_F(TurnScenarioTest, PopsOfAChainOfFiveStartATenthOfASecondApart) {
    const std::vector<BoardCell> chain = bottomRow(5);
    layChain(h, chain);
    // The sprites are held on their own because they are inspected while their pets are being
    // removed.
    std::vector<eng::RefPtr<eng::Sprite>> sprites;
    for (const BoardCell& cell : chain) sprites.emplace_back(h.pet(cell.col, cell.row)->sprite);
    const int released = h.drag(chain, h.frame() + 1);
    h.runUntil(released);
    // Actions started on the release frame first advance on the next one; 0.1 s is six frames.
    for (size_t i = 0; i < sprites.size(); ++i) {
        // Pet 0 pops on released + 1, pet 1 on released + 7 and pet 4 on released + 25.
        const int popFrame = released + 6 * int(i) + 1;
        // Stopping one frame short pins the start from both sides: scale still 1 here, above 1 a
        // frame later. For pet 0 this is the release frame, which has already been reached.
        h.runUntil(popFrame - 1);
        EXPECT_FLOAT_EQ(sprites[i]->getScale(), 1.0f) << "pet " << i << " popped early";
        h.runUntil(popFrame);
        EXPECT_GT(sprites[i]->getScale(), 1.0f) << "pet " << i << " did not pop on frame " << popFrame;
    }
    EXPECT_EQ(h.hud()->counters().score, 150);
}

TEST_F(TurnScenarioTest, TappingAColumnBombRemovesItsColumnAndSpendsAMove) {
    h.colourApart();
    // The bomb is placed before the column is collected, so the list below holds the bomb as well
    // as the eight pets around it.
    h.setPet(3, 4, PetId::kBombColumn);
    std::vector<eng::RefPtr<Pet>> column;
    for (int r = 0; r < h.level()->height; ++r) column.emplace_back(h.pet(3, r));
    const int moves = h.hud()->counters().moveLeft;
    // A bomb goes off on a single tap and needs no chain, yet it costs a move like one.
    const int released = h.tap({3, 4}, h.frame() + 1);
    h.runUntil(released);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves - 1);
    // Every pet of the column shares it with the first: 10 + 20 + ... + 90.
    EXPECT_EQ(h.hud()->counters().score, 450);
    ASSERT_TRUE(h.settle());
    for (const auto& pet : column) EXPECT_NE(h.pet(3, pet->row), pet.get());
    for (int c = 0; c < h.level()->width; ++c) {
        if (c == 3) continue;
        // This is the pattern the board was given, for example 1 + (0 + 8) % 5 = 4 at (0,4). A
        // step to any of the eight neighbours shifts the sum by 1, 2, 3 or 4 modulo 5, so touching
        // cells always differ. Finding it unchanged shows that the blast stayed in column 3.
        for (int r = 0; r < h.level()->height; ++r) EXPECT_EQ(h.pet(c, r)->id, 1 + (c + 2 * r) % 5) << c << "," << r;
    }
}

// A bomb without a direction yet must ignore the tap: it neither spends the move nor turns into
// another kind.
TEST_F(TurnScenarioTest, TappingAnUnsetBombDoesNothing) {
    h.colourApart();
    h.setPet(3, 4, PetId::kBombUnset);
    const int moves = h.hud()->counters().moveLeft;
    h.runUntil(h.tap({3, 4}, h.frame() + 1) + 10);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves);
    EXPECT_EQ(h.hud()->counters().score, 0);
    EXPECT_EQ(h.pet(3, 4)->id, PetId::kBombUnset);
}

TEST_F(TurnScenarioTest, BackKeyOpensAndClosesThePause) {
    h.backKey(h.frame() + 1);
    h.run(2);
    EXPECT_TRUE(isOpen(ScreenNames::kPause));
    // With the pause up the board must not take touches; the listener is checked again after
    // closing, since a board left disabled could not be played.
    EXPECT_FALSE(h.game()->getTouchListener()->isEnabled());
    h.backKey(h.frame() + 1);
    h.run(40);  // the closing frames, then 0.6 s and the Hud slides back
    EXPECT_FALSE(isOpen(ScreenNames::kPause));
    EXPECT_TRUE(h.game()->getTouchListener()->isEnabled());
}

TEST_F(TurnScenarioTest, BackKeyHidesTheItemStoreBeforeThePause) {
    h.backKey(h.frame() + 1);
    h.run(2);
    ASSERT_TRUE(isOpen(ScreenNames::kPause));
    // A bare node under the store's name is enough here, because the store is looked for by name
    // in the running scene.
    eng::Director::getInstance()->getRunningScene()->addChild(eng::Node::create(), 30, ScreenNames::kStoreItem);
    h.backKey(h.frame() + 1);
    h.run(2);
    // One press takes away one layer: the store goes and the pause beneath it stays.
    EXPECT_FALSE(isOpen(ScreenNames::kStoreItem));
    EXPECT_TRUE(isOpen(ScreenNames::kPause));
}

TEST_F(TurnScenarioTest, HintAppearsAfterOneHundredEightyStillFrames) {
    const std::vector<BoardCell> chain = bottomRow(3);
    layChain(h, chain);
    // A real move comes first, because hints depend on the board having fallen once; the tutorial
    // test below sets that flag by hand.
    h.runUntil(h.drag(chain, h.frame() + 1));
    ASSERT_TRUE(h.settle());
    h.run(2);
    // One chain for the hint to find; a touch that selects nothing lasting (a chain of one)
    // restarts the still time.
    layChain(h, bottomRow(3));
    // Drops a hint that may already have been found on the earlier board, so the empty check below
    // starts from nothing.
    HintShuffle::unHint(*h.game());
    const int released = h.tap({5, 5}, h.frame() + 1);
    // The release frame counts as the first still frame, so released + 178 is the 179th and
    // released + 179 the 180th.
    h.runUntil(released + 178);
    EXPECT_TRUE(h.game()->turn().hintPets.empty()) << "hint before 180 still frames";
    h.runUntil(released + 179);
    EXPECT_FALSE(h.game()->turn().hintPets.empty()) << "no hint on the 180th still frame";
}

// Opens no level of its own, since whether a long chain leaves a bomb depends on the level number
// each test picks.
class BombScenarioTest : public ::testing::Test {
protected:
    GameHarness h;
};

TEST_F(BombScenarioTest, ChainOfSevenOnLevelTwoScores210AndLeavesAnUnsetBombOnItsLastCell) {
    ASSERT_TRUE(h.open("open_8x9.tmx", 2));
    const std::vector<BoardCell> chain = bottomRow(7);
    layChain(h, chain);
    // Cell (6,0) is the seventh and last of the path, the one that turns into the bomb instead of
    // being removed.
    eng::RefPtr<Pet> last(h.pet(6, 0));
    const int released = h.drag(chain, h.frame() + 1);
    h.runUntil(released);
    EXPECT_EQ(h.hud()->counters().score, 210);
    EXPECT_EQ(h.pet(6, 0), last.get());
    // The id changes at the release while the picture follows later, so for 42 frames the pet is a
    // bomb by id and still busy.
    EXPECT_EQ(last->id, PetId::kBombUnset);
    EXPECT_TRUE(last->busy) << "the kept pet waits for the flying bomb";
    // The bomb lands 0.7 s (42 frames) after the release.
    h.runUntil(released + 41);
    EXPECT_TRUE(last->busy);
    h.runUntil(released + 42);
    EXPECT_FALSE(last->busy);
    EXPECT_EQ(h.pet(6, 0), last.get());
    ASSERT_TRUE(last->sprite);
    // The pet must show the undirected bomb's frame once the flying one has landed.
    EXPECT_TRUE(last->sprite->isFrameDisplayed(Profile::getInstance()->spriteFrameForKey("bomb", "bomb_w", "")));
    // The flying bomb has to be let go after landing, or the turn would still hold one in the air.
    EXPECT_EQ(h.game()->turn().newBomb.get(), nullptr);
}

// The same seven-pet chain on level one: the last pet is eaten too, and 280 points make 40 a pet.
TEST_F(BombScenarioTest, ChainOfSevenOnLevelOneScores280AndLeavesNoBomb) {
    ASSERT_TRUE(h.open("open_8x9.tmx", 1));
    const std::vector<BoardCell> chain = bottomRow(7);
    layChain(h, chain);
    h.runUntil(h.drag(chain, h.frame() + 1));
    EXPECT_EQ(h.hud()->counters().score, 280);
    EXPECT_EQ(h.game()->turn().newBomb.get(), nullptr);
    ASSERT_TRUE(h.settle());
    EXPECT_TRUE(h.level()->getBombs().empty());
    for (int c = 0; c < h.level()->width; ++c) EXPECT_NE(h.pet(c, 0)->id, PetId::kBombUnset);
}

TEST(TutorialScenarioTest, AStepOfFourCellsDropsACorrectChainOfThree) {
    GameHarness h;
    ASSERT_TRUE(h.open("tutorial_four.tmx", 5));
    TutorialNode* tutorial = h.game()->getTutorialNode();
    ASSERT_TRUE(tutorial->isVisible());
    ASSERT_EQ(tutorial->currentStepSize(), 4u);
    // A copy is taken because the step is emptied once the move is made, and the path is needed
    // for two drags.
    std::vector<BoardCell> path = tutorial->currentStep();
    layChain(h, path);
    const int moves = h.hud()->counters().moveLeft;
    // The first three cells follow the taught path in order, so length is the one thing wrong with
    // this chain.
    const std::vector<BoardCell> three(path.begin(), path.begin() + 3);
    h.runUntil(h.drag(three, h.frame() + 1) + 5);
    // Off the tutorial a chain of three would score 60 and spend a move, so zero shows that the
    // step refused it.
    EXPECT_EQ(h.hud()->counters().score, 0);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves);
    EXPECT_TRUE(tutorial->isVisible());
    const int released = h.drag(path, h.frame() + 1);
    h.runUntil(released);
    EXPECT_EQ(h.hud()->counters().score, 100);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves - 1);
    EXPECT_EQ(tutorial->currentStepSize(), 0u) << "the move hides the step";
    // 0.3 s is 18 frames, plus one because the fade first advances on the frame after the release.
    h.runUntil(released + 19);  // the overlay fades out over 0.3 s
    EXPECT_FALSE(tutorial->isVisible());
}

TEST(TutorialScenarioTest, NoHintWhileTheTutorialShowsOrHasSteps) {
    GameHarness h;
    ASSERT_TRUE(h.open("tutorial_four.tmx", 5));
    TutorialNode* tutorial = h.game()->getTutorialNode();
    layChain(h, tutorial->currentStep());
    // No move is made in this test, so the flag is set by hand; otherwise the missing hint could
    // be due to the board never having fallen.
    h.game()->turn().fallingStarted = true;  // as after a first move
    // 240 frames is well past the 180 that bring a hint on a free board.
    h.run(240);
    EXPECT_TRUE(h.game()->turn().hintPets.empty());
    tutorial->hide();
    h.run(20);  // the overlay fades out; no step is left to show
    ASSERT_FALSE(tutorial->isVisible());
    ASSERT_FALSE(tutorial->hasStepsLeft());
    // The same board now gives a hint after 200 frames, which proves that the tutorial was what
    // held it back.
    h.run(200);
    EXPECT_FALSE(h.game()->turn().hintPets.empty());
}

// The same seed and the same touches give the same board: replays and bug reports rely on it.
std::vector<int> playSeededTurn() {
    GameHarness h;
    // Fatal assertions need a function returning void, so failure is reported as an empty list and
    // checked by the caller.
    if (!h.open("open_8x9.tmx", 4)) return {};
    const std::vector<BoardCell> chain = bottomRow(4);
    layChain(h, chain);
    h.runUntil(h.drag(chain, h.frame() + 1));
    if (!h.settle()) return {};
    std::vector<int> ids;
    for (int c = 0; c < h.level()->width; ++c)
        for (int r = 0; r < h.level()->height; ++r) ids.push_back(h.pet(c, r) ? h.pet(c, r)->id : 0);
    // The frame count joins the 72 ids of the 8 by 9 board, so a turn that ends alike but settles
    // at another time also counts as different.
    ids.push_back(h.frame());
    return ids;
}

TEST(DeterminismTest, ASeededTurnReplaysToTheSameBoard) {
    const std::vector<int> first = playSeededTurn();
    // Two failed plays would both be empty and compare equal, so the first must hold something.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(playSeededTurn(), first);
}

TEST(BonusScenarioTest, TwelveMovesLeftConvertTenPetsThenTwoThenTheLevelEnds) {
    GameHarness h;
    ASSERT_TRUE(h.open("easy_target.tmx", 4));
    const std::vector<BoardCell> chain = bottomRow(3);
    layChain(h, chain);
    // Thirteen, because the winning chain itself spends one and leaves the twelve that the bonus
    // converts.
    h.hud()->setCounter(&HudCounters::moveLeft, 13);
    h.runUntil(h.drag(chain, h.frame() + 1));
    ASSERT_EQ(h.hud()->counters().moveLeft, 12);
    std::vector<int> moveSteps{12};
    int mostBombs = 0;
    std::vector<int> bombPeaks;
    bool backIgnored = false;
    // The limit of 2400 frames, 40 s, keeps a bonus that never ends from hanging the test.
    for (int i = 0; i < 60 * 40 && !isOpen(ScreenNames::kEndGame); ++i) {
        h.run(1);
        const int moves = h.hud()->counters().moveLeft;
        if (moves != moveSteps.back()) {
            // The drop from 12 to 2 stores nothing, since the peak so far belongs to the time
            // before the bonus. The drop from 2 to 0 stores the first round's 10, and the second
            // round's 2 is stored after the loop.
            if (moveSteps.size() > 1) bombPeaks.push_back(mostBombs);
            mostBombs = 0;
            moveSteps.push_back(moves);
        }
        int bombs = 0;
        for (int c = 0; c < h.level()->width; ++c)
            for (int r = 0; r < h.level()->height; ++r)
                if (const Pet* pet = h.pet(c, r); pet && pet->haveBomb() >= 1 && pet->haveBomb() <= 4) ++bombs;
        // The highest count is kept because bombs go off one after another, and a single sample
        // could miss the full number.
        mostBombs = std::max(mostBombs, bombs);
        if (h.game()->turn().preWin && !backIgnored) {
            // The back key does nothing during the bonus.
            h.backKey(h.frame() + 1);
            h.run(2);
            EXPECT_FALSE(isOpen(ScreenNames::kPause));
            backIgnored = true;
        }
    }
    bombPeaks.push_back(mostBombs);
    // Makes sure the back key was really tried; without a bonus phase the check inside the loop
    // would be skipped silently.
    EXPECT_TRUE(backIgnored);
    EXPECT_TRUE(isOpen(ScreenNames::kEndGame));
    // Moves are taken ten at a time and then the rest: 12 - 10 = 2, then 2 - 2 = 0.
    EXPECT_EQ(moveSteps, (std::vector<int>{12, 2, 0}));
    ASSERT_EQ(bombPeaks.size(), 2u);
    EXPECT_EQ(bombPeaks[0], 10);
    EXPECT_EQ(bombPeaks[1], 2);
    EXPECT_TRUE(h.level()->getBombs().empty());
}

}  // namespace

namespace {

TEST(ItemScenarioTest, DraggingBombROverAPetPreviewsItsRowAndDroppingItBlastsTheRow) {
    GameHarness h;  // the start-up sets the search paths the catalogue is read through
    StoreItem* item = ItemConfig::getInstance()->getStoreItemByName("bomb_r");
    ASSERT_NE(item, nullptr);
    // The unlock and the amount are saved before the level opens, because the item button gets its
    // touch handlers while the item board is built.
    SaveLoadData::saveUnclockItem(item->id, true);
    SaveLoadData::saveItemAmount(item->id, 2);
    ASSERT_TRUE(h.open("open_8x9.tmx", 4));
    h.colourApart();
    h.run(30);  // the bars slide in
    eng::Node* button = nullptr;
    for (eng::Node* child : h.hud()->getItemContainer()->getChildren())
        if (eng::ui::CustomProperty::of(child) == "bomb_r") button = child;
    ASSERT_NE(button, nullptr);
    const eng::Rect box = button->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its centre into the
    // world point a touch needs.
    const eng::Vec2 from = button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    std::vector<eng::RefPtr<Pet>> row;
    for (int c = 0; c < h.level()->width; ++c) row.emplace_back(h.pet(c, 4));
    const int moves = h.hud()->counters().moveLeft;
    const int start = h.frame() + 1;
    // The finger passes over row 3 before it reaches row 4, so the preview has to follow the
    // finger and leave the earlier row.
    h.script({{start, eng::ScriptEvent::TouchBegan, from},
              {start + 1, eng::ScriptEvent::TouchMoved, h.cellPoint({2, 3})},
              {start + 2, eng::ScriptEvent::TouchMoved, h.cellPoint({2, 4})},
              {start + 3, eng::ScriptEvent::TouchEnded, h.cellPoint({2, 4})}});
    h.runUntil(start + 2);
    EXPECT_EQ(h.game()->getFindPets()->boxCount(), size_t(h.level()->width)) << "the preview shows the whole row";
    h.runUntil(start + 3);
    EXPECT_EQ(h.game()->getFindPets()->boxCount(), 0u);
    // Two were saved before the level opened, and the drop uses up one.
    EXPECT_EQ(SaveLoadData::loadItemAmount(item->id, 0), 1);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves) << "an item spends no move";
    // Each pet of the row adds 10 more than the one before, which gives 360 for eight.
    EXPECT_EQ(h.hud()->counters().score, 10 + 20 + 30 + 40 + 50 + 60 + 70 + 80);
    ASSERT_TRUE(h.settle());
    for (const auto& pet : row) EXPECT_NE(h.pet(pet->col, 4), pet.get());
}

// The item board button of an item, as the Hud built it.
eng::Vec2 itemButtonPoint(GameHarness& h, const std::string& name) {
    for (eng::Node* child : h.hud()->getItemContainer()->getChildren()) {
        if (eng::ui::CustomProperty::of(child) != name) continue;
        const eng::Rect box = child->getBoundingBox();
        return child->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }
    // Records the failure without stopping, as a fatal assertion cannot be used in a function that
    // returns a point; the caller goes on with the zero point.
    ADD_FAILURE() << "no button for " << name;
    return {};
}

// A level that teaches an item: the item is unlocked before the item board is built (else its
// button has no touch handlers), and using it ends the lesson.
class ItemTutorialTest : public ::testing::Test {
protected:
    // Puts the save back to a player who has not met the item: locked, none owned, lesson not yet
    // seen. Saved values would otherwise decide whether the lesson appears.
    bool open(const std::string& item, int number) {
        if (StoreItem* entry = ItemConfig::getInstance()->getStoreItemByName(item)) {
            SaveLoadData::saveUnclockItem(entry->id, false);
            SaveLoadData::saveItemAmount(entry->id, 0);
        }
        SaveLoadData::saveTutItem(number, false);
        return h.open("item_" + item + ".tmx", number);
    }
    GameHarness h;
};

TEST_F(ItemTutorialTest, TheTaughtHammerIsDraggedOntoItsCell) {
    ASSERT_TRUE(open("breakpet", 31));
    TutorialUseItem* tutorial = h.game()->getTutorialUseItem();
    ASSERT_TRUE(tutorial->isVisible());
    const BoardCell target = tutorial->getTargetCell();
    EXPECT_EQ(target, (BoardCell{3, 4}));
    h.colourApart();
    h.run(30);
    // The board refuses chains while the lesson shows.
    layChain(h, bottomRow(3));
    h.runUntil(h.drag(bottomRow(3), h.frame() + 1));
    // The three-pet chain would have brought the counter to 19, so 20 means it was refused.
    EXPECT_EQ(h.hud()->counters().moveLeft, 20);
    // Taken after the chain is laid, because laying it recolours the board and this must be the
    // pet the hammer will strike.
    eng::RefPtr<Pet> hit(h.pet(3, 4));
    const int start = h.frame() + 1;
    h.script({{start, eng::ScriptEvent::TouchBegan, itemButtonPoint(h, "breakpet")},
              {start + 1, eng::ScriptEvent::TouchMoved, h.cellPoint(target)},
              {start + 2, eng::ScriptEvent::TouchEnded, h.cellPoint(target)}});
    h.runUntil(start + 2);
    EXPECT_EQ(h.hud()->counters().score, 10);
    EXPECT_TRUE(hit->busy);
    h.run(10);
    EXPECT_FALSE(tutorial->isVisible());
}

TEST_F(ItemTutorialTest, TheTaughtShuffleEndsTheLessonAndTheBoardPlaysOn) {
    ASSERT_TRUE(open("refresh", 32));
    TutorialUseItem* tutorial = h.game()->getTutorialUseItem();
    ASSERT_TRUE(tutorial->isVisible());
    h.run(30);
    const int tapped = h.frame() + 1;
    const eng::Vec2 button = itemButtonPoint(h, "refresh");
    // Began and ended at the same point on successive frames make a tap, unlike the hammer, which
    // is dragged to a cell.
    h.script({{tapped, eng::ScriptEvent::TouchBegan, button}, {tapped + 1, eng::ScriptEvent::TouchEnded, button}});
    h.runUntil(tapped + 12);
    EXPECT_FALSE(tutorial->isVisible());
    ASSERT_TRUE(h.settle());
    // The chain is laid after the shuffle has settled; laid earlier, it would have been mixed up
    // with the rest.
    layChain(h, bottomRow(3));
    h.runUntil(h.drag(bottomRow(3), h.frame() + 1));
    EXPECT_EQ(h.hud()->counters().moveLeft, 19);
    EXPECT_EQ(h.hud()->counters().score, 60);
}

}  // namespace
