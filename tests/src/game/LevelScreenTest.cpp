// What a player sees and touches in a packaged level, through the headless host: the pause
// buttons, the board between the bars, the tutorial boxes and taught paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ScriptEvent.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/board/Tile1.h"
#include "src/game/MainGame.h"
#include "src/game/ObstacleEffects.h"
#include "src/game/PetRemoval.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/session/Hud.h"
#include "src/session/TutorialNode.h"
#include "src/support/ScreenNames.h"
#include "GameHarness.h"

namespace {

using gametest::GameHarness;

// The design point at the centre of a node's content.
eng::Vec2 centreOf(const eng::Node* node) {
    // The centre is taken in the node's own coordinates and then converted, so the positions and
    // scales of its parents are included and the result can be used directly as a touch point.
    const eng::Size size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

TEST(LevelScreenTest, BothPauseButtonsPressAndOpenThePause) {
    for (const char* name : {"btnPause", "menuBtn"}) {
        SCOPED_TRACE(name);
        // A new harness for each button, so the second one is tried on a level that has not been
        // paused yet.
        GameHarness h;
        ASSERT_TRUE(h.openPackaged(80));
        h.runUntil(149);
        // The two buttons sit on different bars, btnPause on the bottom one and menuBtn on the top
        // one, and the search covers just the bar it is given.
        eng::Node* bars = std::string(name) == "btnPause" ? h.hud()->getBottomBar() : h.hud()->getTopBar();
        auto* button = dynamic_cast<eng::ui::Widget*>(eng::ui::seekNodeByName(bars, name));
        ASSERT_NE(button, nullptr);
        const eng::Vec2 at = centreOf(button);
        // The touch is held from frame 150 to 153. Frame 151 falls inside it, where the button
        // must look pressed without having opened anything; frame 154 comes after the release,
        // which is what opens the pause.
        h.script({{150, eng::ScriptEvent::TouchBegan, at}, {153, eng::ScriptEvent::TouchEnded, at}});
        h.runUntil(151);
        EXPECT_TRUE(button->isHighlighted()) << "the button shows it is pressed";
        EXPECT_FALSE(isOpen(ScreenNames::kPause));
        h.runUntil(154);
        EXPECT_TRUE(isOpen(ScreenNames::kPause));
    }
}

// The world box of a node's content.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    // Two opposite corners are enough as long as the node is not rotated. The minimum and the
    // absolute difference keep the size positive when a negative scale swaps the corners.
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

TEST(LevelScreenTest, EveryPackagedBoardFitsBetweenTheBars) {
    for (int number = 1; number <= 80; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        // Levels are opened one at a time in a harness of their own, so no board or bar position
        // carries over to the next number.
        GameHarness h;
        ASSERT_TRUE(h.openPackaged(number));
        h.run(20);  // the bars slide in
        const eng::Rect top = worldBox(eng::ui::seekNodeByName(h.hud()->getTopBar(), "bg"));
        const eng::Rect bottom = worldBox(eng::ui::seekNodeByName(h.hud()->getBottomBar(), "bg"));
        const eng::Rect visible(eng::Director::getInstance()->getVisibleOrigin(),
                                eng::Director::getInstance()->getVisibleSize());
        // Exact equality shows that the bars have come to rest at the screen's edges. These are
        // hard stops, because measuring the board against a bar still on its way would mean
        // nothing.
        ASSERT_EQ(top.getMaxY(), visible.getMaxY()) << "the top bar is in place";
        ASSERT_EQ(bottom.getMinY(), visible.getMinY()) << "the item bar is in place";

        eng::Node* board = h.game()->getBoardNode();
        const eng::Size cells = h.game()->getBoardSize();
        const float outline = MainGame::kOutline;
        // The board's origin is the lower left corner of its cells, and the drawn frame reaches
        // kOutline beyond them on each side. Both corners are moved outwards by that much, so the
        // frame is checked and not just the cells.
        const eng::Vec2 low = board->convertToWorldSpace(eng::Vec2(-outline, -outline));
        const eng::Vec2 high = board->convertToWorldSpace(eng::Vec2(cells.width + outline, cells.height + outline));
        // Touching is allowed: a frame whose lower edge lies exactly on the bar's upper edge
        // passes.
        EXPECT_GE(low.y, bottom.getMaxY()) << "the bottom row and the frame's bottom edge clear the item bar";
        EXPECT_LE(high.y, top.getMinY()) << "the top row and the frame's top edge clear the top bar";
        EXPECT_GE(low.x, visible.getMinX());
        EXPECT_LE(high.x, visible.getMaxX());
    }
}

// Runs until the board tutorial shows a step with cells (at most `limit` frames).
bool untilStepShown(GameHarness& h, int limit = 600) {
    TutorialNode* tutorial = h.game()->getTutorialNode();
    for (int i = 0; i < limit; ++i) {
        // A visible tutorial is not enough, since a step may be a box of text without cells.
        // Callers go on to drag along the step's cells, so they need one that has some.
        if (tutorial->isVisible() && tutorial->currentStepSize() > 0) return true;
        h.run(1);
    }
    return false;
}

// Gives the cells the colour of the first one.
void oneColour(GameHarness& h, const std::vector<BoardCell>& cells) {
    // The first cell must exist and hold a pet, because its colour is the one copied. Recolouring
    // makes the path a valid chain whatever pets the board has there at the moment.
    const int id = h.pet(cells.front().col, cells.front().row)->id;
    for (const BoardCell& cell : cells) h.setPet(cell.col, cell.row, id);
}

TEST(LevelScreenTest, ATaughtPathIsAcceptedInEitherDirection) {
    GameHarness h;
    ASSERT_TRUE(h.openPackaged(1));
    const std::vector<std::vector<BoardCell>> steps = h.level()->loadTutorial();
    ASSERT_GE(steps.size(), 2u);
    ASSERT_EQ(steps[1].size(), 4u) << "level 1's second step teaches four birds";

    // The first step the hand's way, the second against it (top to bottom).
    ASSERT_TRUE(untilStepShown(h));
    oneColour(h, steps[0]);
    h.drag(steps[0], h.frame() + 1);
    h.run(int(steps[0].size()) + 3);
    // One move fewer shows that the drag was accepted as a chain and not merely drawn.
    EXPECT_EQ(h.hud()->counters().moveLeft, h.level()->move - 1);
    // The board has to come to rest before the next step is looked for: pets are still falling
    // into the emptied cells, and a recolouring made now could be undone by them.
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(untilStepShown(h));
    ASSERT_EQ(h.game()->getTutorialNode()->currentStep(), steps[1]);

    oneColour(h, steps[1]);
    // The same cells from last to first, so only the direction differs from what the hand shows.
    const std::vector<BoardCell> reversed(steps[1].rbegin(), steps[1].rend());
    const int release = h.drag(reversed, h.frame() + 1);
    // The chain is read in the frame before the release, while the finger is still down. After the
    // release it has been played, which the move counter then shows.
    h.runUntil(release - 1);
    EXPECT_EQ(h.game()->getConnect()->getChain().size(), 4u) << "every taught bird lights";
    h.runUntil(release + 1);
    EXPECT_EQ(h.hud()->counters().moveLeft, h.level()->move - 2) << "the chain is played";
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so rectangles that merely share an edge do not overlap. A box
    // that ends at y = 100 is clear of a cell that begins at y = 100.
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

TEST(LevelScreenTest, TutorialBoxesCoverNeitherTheTaughtCellsNorTheBars) {
    int steps = 0;
    for (int number = 1; number <= 80; ++number) {
        GameHarness h;
        ASSERT_TRUE(h.openPackaged(number));
        const std::vector<std::vector<BoardCell>> taught = h.level()->loadTutorial();
        // Levels that teach nothing are passed over, which is why the steps are counted: the check
        // after the loop fails if hardly any tutorial was found, where the loop alone would pass
        // without testing a thing.
        if (taught.empty()) continue;
        h.run(20);
        const eng::Rect top = worldBox(eng::ui::seekNodeByName(h.hud()->getTopBar(), "bg"));
        const eng::Rect bottom = worldBox(eng::ui::seekNodeByName(h.hud()->getBottomBar(), "bg"));
        TutorialNode* tutorial = h.game()->getTutorialNode();
        for (size_t i = 0; i < taught.size(); ++i) {
            SCOPED_TRACE("level " + std::to_string(number) + " step " + std::to_string(i + 1));
            // The step is set alone with a line of its own, so the box is placed for these cells
            // without playing the steps before it.
            tutorial->setTutorial({taught[i]}, {"A line of text"});
            ASSERT_TRUE(tutorial->show());
            const eng::Rect box = worldBox(eng::ui::seekNodeByName(tutorial->getTextPanel(), "level1"));
            EXPECT_GE(box.getMinY(), bottom.getMaxY()) << "the box stays off the item bar";
            EXPECT_LE(box.getMaxY(), top.getMinY()) << "the box stays off the top bar";
            for (const BoardCell& cell : taught[i]) {
                eng::Node* board = h.game()->getBoardNode();
                // The last argument picks the point within the cell: {0, 0} is its lower left
                // corner and {1, 1} its upper right one. Together they give the whole cell in
                // world coordinates, where the box was measured too.
                const eng::Vec2 a = board->convertToWorldSpace(h.game()->pointForCoord(cell.col, cell.row, {0, 0}));
                const eng::Vec2 b = board->convertToWorldSpace(h.game()->pointForCoord(cell.col, cell.row, {1, 1}));
                EXPECT_FALSE(overlap(box, eng::Rect(a, eng::Size(b.x - a.x, b.y - a.y))))
                    << "the box covers the taught cell (" << cell.col << ", " << cell.row << ")";
            }
            ASSERT_NE(tutorial->getCue(), nullptr);
            // A step without cells has no path to drag, so it shows the cue; a step with cells
            // must not, as there the player is meant to draw the chain.
            EXPECT_EQ(tutorial->getCue()->isVisible(), taught[i].empty()) << "\"tap to continue\" only where a tap closes";
            tutorial->hide();
            ++steps;
        }
    }
    EXPECT_GT(steps, 10) << "the packaged tutorials were looked at";
}

TEST(LevelScreenTest, ADragClosesATextBoxAndPlaysItsChain) {
    GameHarness h;
    ASSERT_TRUE(h.openPackaged(20));
    TutorialNode* tutorial = h.game()->getTutorialNode();
    // The box comes up some frames after the level opens. The loop waits for it for at most 300
    // frames, and the check below reports if it never came.
    for (int i = 0; i < 300 && !tutorial->isVisible(); ++i) h.run(1);
    ASSERT_TRUE(tutorial->isVisible());
    ASSERT_EQ(tutorial->currentStepSize(), 0u) << "level 20 opens with a box of text only";
    EXPECT_TRUE(tutorial->getCue()->isVisible());

    // Three pets of one colour in the bottom row, nothing else matching.
    h.colourApart();
    const std::vector<BoardCell> chain{{0, 0}, {1, 0}, {2, 0}};
    for (const BoardCell& cell : chain) h.setPet(cell.col, cell.row, 1);
    const int moves = h.hud()->counters().moveLeft;
    // A single drag has to do both jobs: its touch dismisses the box and the same movement
    // collects the three pets. No separate tap is scripted before it.
    const int release = h.drag(chain, h.frame() + 1);
    h.runUntil(release - 1);
    EXPECT_EQ(h.game()->getConnect()->getChain().size(), 3u) << "the drag that closed the box draws the chain";
    h.runUntil(release + 1);
    EXPECT_EQ(h.hud()->counters().moveLeft, moves - 1) << "and the chain is played";
    // The box is given half a second to disappear, so its visibility is checked after that and not
    // in the frame of the release.
    h.run(30);
    EXPECT_FALSE(tutorial->isVisible());
}

TEST(LevelScreenTest, CellsNoPetCanReachAreDrawnClosedUntilTheFenceBreaks) {
    GameHarness h;
    ASSERT_TRUE(h.openPackaged(20));
    h.run(30);
    // The three cells under the middle of the wide fence (on the bottom edge of row 4) emptied
    // as a blast from below would: a chain beside the fence would break it.
    const std::vector<BoardCell> under{{2, 3}, {3, 3}, {4, 3}};
    for (const BoardCell& cell : under) {
        // Confirms the premise on the packaged map: the tile in row 4 above must be cut off at its
        // bottom edge, or pets would simply fall in and no cell would stay empty.
        ASSERT_FALSE(h.level()->tileAt(cell.col, cell.row + 1)->isConnectPetBottom()) << "the fence stands above";
        Pet* pet = h.pet(cell.col, cell.row);
        // Both halves are needed: the sprite goes from the screen and the pet leaves the grid.
        // With the grid left alone the cell would still count as filled.
        pet->removeSprite();
        PetRemoval::leaveGrid(*h.level(), pet);
    }
    // No chain was played, so the falling has to be started by hand. The 60 frames let the pets
    // that can move fill what they can reach, leaving just the closed cells empty.
    h.game()->turn().fallingStarted = true;
    h.run(60);

    // Held by reference, so the lookups made after the fence breaks see the marks as they are then
    // and not a copy from now.
    const auto& marks = h.game()->turn().closedMarks;
    // Rows are kMaxCols apart whatever the level's width, so cell (2, 3) is at 3 * kMaxCols + 2.
    // Using the width instead would read other cells' marks.
    auto markAt = [&](int col, int row) { return marks[size_t(row * Board::kMaxCols + col)]; };
    int closed = 0;
    for (int col = 0; col < h.level()->width; ++col) {
        for (int row = 0; row < h.level()->height; ++row) {
            const Tile1* tile = h.level()->tileAt(col, row);
            // Empty means a tile that can hold a pet but has none. Holes in the map and tiles that
            // take no pet are not closed cells and must carry no mark.
            const bool empty = tile && tile->containPet() && !h.pet(col, row);
            // Checked both ways over the whole board: an empty cell without a mark fails, and so
            // does a mark on a cell that is filled or cannot hold a pet.
            EXPECT_EQ(markAt(col, row) != nullptr, empty) << "cell (" << col << ", " << row << ")";
            closed += empty ? 1 : 0;
        }
    }
    for (const BoardCell& cell : under) {
        ASSERT_NE(markAt(cell.col, cell.row), nullptr) << "(" << cell.col << ", " << cell.row << ") is shown closed";
        EXPECT_EQ(markAt(cell.col, cell.row)->getParent(), h.game()->getBackLayer());
    }
    // For people to look at: build/<dir>/level20_closed_cells.png.
    eng::SceneRenderer renderer;
    // The renderer is installed for a single frame, the one that ends up in the picture, and
    // removed again before the test goes on.
    renderer.install();
    h.run(1);
    renderer.uninstall();
    EXPECT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / "level20_closed_cells.png").string()));

    // The fence above them breaks: pets fall in again and the cells open.
    eng::RefVector<Tile1*> fence;
    // The whole of row 4 is searched, because the fence may be wider than the three cells under
    // test and has to break as one piece.
    for (int col = 0; col < h.level()->width; ++col) {
        Tile1* tile = h.level()->tileAt(col, 4);
        if (tile && tile->barrierHori) {
            // The strength is brought to 0 before the barriers are handed over for removal, the
            // state of a fence that has been broken.
            tile->barrierHori.strength = 0;
            fence.pushBack(tile);
        }
    }
    ASSERT_FALSE(fence.empty());
    ObstacleEffects::removeBarriers(*h.game(), fence, true);
    ASSERT_TRUE(h.settle());
    h.run(2);
    // Once pets have fallen in and the board has settled, a mark still in place would show a
    // filled cell as closed.
    for (const BoardCell& cell : under) EXPECT_EQ(markAt(cell.col, cell.row), nullptr) << "(" << cell.col << ", " << cell.row << ") opens";
}

}  // namespace
