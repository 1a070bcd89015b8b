// The board and item tutorial overlays: holes, hand, text panel and the chain they accept.
#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "src/board/BoardCell.h"
#include "src/board/Factory.h"
#include "src/board/Pet.h"
#include "src/economy/ItemConfig.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/HudBoard.h"
#include "src/session/TutorialNode.h"
#include "src/session/TutorialUseItem.h"
#include "src/support/VisibleRect.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// A board node of plain 90-unit cells, as the Hud's tutorials see a board; nothing else of a
// board is asked for.
class PlainBoard : public HudBoard {
public:
    // The RefPtr keeps the node alive by itself, so getBoardNode stays valid before a test adds
    // the node to a scene.
    PlainBoard() : node_(Node::create()) {}
    Node* getBoardNode() const override { return node_.get(); }
    // Answers (-1, -1) for every point, which is no cell because columns and rows count from 0.
    Vec2 convertPointToCoord(Vec2, bool) const override { return Vec2(-1, -1); }
    // The one answer with real geometry: it forwards to Board's own formula, so a cell's centre
    // here is col x 90 + 45, row x 90 + 45. Cell (2, 1) with a middle anchor gives (225, 135).
    Vec2 pointForCoord(int col, int row, Vec2 anchor) const override { return Board::pointForCoord(col, row, anchor); }
    TutorialNode* getTutorialNode() const override { return nullptr; }
    TutorialUseItem* getTutorialUseItem() const override { return nullptr; }
    bool isShuffle() const override { return false; }
    void shuffle(bool) override {}
    void animateEatItem(const std::string&, Node*, Vec2) override {}
    void previewItem(const std::string&, Vec2) override {}
    void clearItemPreview() override {}
    void dropChain() override {}
    bool isMoveMade() const override { return false; }

private:
    RefPtr<Node> node_;
};

class TutorialTest : public sessiontest::SessionTest {
protected:
    // The stencil has one child for each uncovered spot. Their positions come back in child order
    // and in the stencil's own coordinates, so a comparison with a list checks the order of the
    // holes as well as their places.
    std::vector<Vec2> holes(TutorialOverlay* overlay) const {
        std::vector<Vec2> out;
        for (Node* hole : overlay->getStencil()->getChildren()) out.push_back(hole->getPosition());
        return out;
    }
    // Note the argument order: the factory takes the column before the row, after the leading 1.
    // The returned RefPtr is a temporary that lives to the end of the calling expression, long
    // enough for checkPetInTut to use the raw pointer taken from it.
    static RefPtr<Pet> petAt(int col, int row) {
        RefPtr<Pet> pet(Factory::createPet(1, col, row));
        return pet;
    }
};

TEST_F(TutorialTest, StepUncoversItsCellsAndAcceptsOnlyThatChainInEitherDirection) {
    Node* board = Node::create();
    scene->addChild(board);
    TutorialNode* tutorial = TutorialNode::create();
    board->addChild(tutorial, 100);
    // Cells and texts pair up by index: three cells go with "Link three", and the empty list goes
    // with "Well done". Each successful show moves on to the next pair.
    tutorial->setTutorial({{{2, 3}, {3, 3}, {4, 4}}, {}}, {"Link three", "Well done"});

    EXPECT_FALSE(tutorial->isVisible());
    ASSERT_TRUE(tutorial->show());
    EXPECT_TRUE(tutorial->isVisible());
    // Hole centres are col x 90 + 45 and row x 90 + 45: cell (2, 3) gives 225 and 315, cell (4, 4)
    // gives 405 twice.
    EXPECT_EQ(holes(tutorial), (std::vector<Vec2>{{225, 315}, {315, 315}, {405, 405}}));
    // 605 is 200 above the centre of cell (4, 4) at 405, the same distance the step without cells
    // keeps from the visible centre.
    EXPECT_EQ(tutorial->getTextPanel()->getPositionY(), 605.0f);
    EXPECT_EQ(tutorial->getTextShown(), "Link three");
    EXPECT_TRUE(tutorial->getHand()->isVisible());
    EXPECT_NE(tutorial->getHand()->getActionByTag(TutorialNode::kTagHandPath), nullptr);

    // The index is the pet's place in the chain. With three cells, a pet fits at index i if it is
    // on cell i or on cell 2 - i, so (4, 4) passes at 2 and at 0 while the middle cell (3, 3)
    // passes at 1 alone. Index 3 is past the end and refused even for a cell of the step.
    struct Case {
        int col, row, index;
        bool accepted;
    } cases[] = {{2, 3, 0, true},  {3, 3, 1, true},  {4, 4, 2, true},  // the hand's way
                 {4, 4, 0, true},  {2, 3, 2, true},                    // the other way
                 {3, 3, 0, false}, {2, 3, 1, false}, {4, 4, 1, false}, {5, 5, 3, false}, {4, 4, 3, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(tutorial->checkPetInTut(petAt(c.col, c.row).get(), c.index), c.accepted)
            << "(" << c.col << ", " << c.row << ") as pet " << c.index;
    }

    // Twenty frames are a third of a second, enough for the darkening to settle at 200, short of
    // the opaque 255.
    frames(20);
    EXPECT_EQ(tutorial->getBlack()->getOpacity(), 200);
    tutorial->hide();
    // The step is given up as soon as hide is called, while the overlay itself stays visible until
    // its fade is over.
    EXPECT_EQ(tutorial->currentStepSize(), 0u);
    frames(20);
    EXPECT_FALSE(tutorial->isVisible());

    // A step without cells: any pet, text at the visible centre's height plus 200.
    ASSERT_TRUE(tutorial->show());
    EXPECT_TRUE(tutorial->checkPetInTut(petAt(0, 0).get(), 0));
    EXPECT_FALSE(tutorial->getHand()->isVisible());
    // The visible centre is a world point but the panel's position is in the overlay's space, so
    // the centre is converted before the 200 is added.
    EXPECT_EQ(tutorial->getTextPanel()->getPositionY(), tutorial->convertToNodeSpace(VisibleRect::center()).y + 200);
    EXPECT_EQ(tutorial->getTextShown(), "Well done");
    // No step left: hidden for good.
    tutorial->hide();
    // Lets the fade finish first, so that the overlay's final state comes from show finding no
    // step and not from a fade still running.
    frames(20);
    EXPECT_FALSE(tutorial->show());
    EXPECT_FALSE(tutorial->isVisible());
}

TEST_F(TutorialTest, TapsWhileABoxFadesOutDoNotKeepItOpen) {
    // A box without cells closes on a tap and fades for 0.3 s (18 frames); every tap meanwhile
    // asks to close it again. Those taps must not start the fade over: one every 10 frames
    // would keep the overlay, which holds the clock, the items and the pause button, for ever.
    Node* board = Node::create();
    scene->addChild(board);
    TutorialNode* tutorial = TutorialNode::create();
    board->addChild(tutorial, 100);
    tutorial->setTutorial({{}}, {"Tap to go on"});
    ASSERT_TRUE(tutorial->show());
    frames(20);
    tutorial->hide();
    EXPECT_TRUE(tutorial->isClosing());
    frames(10);
    tutorial->hide();
    EXPECT_TRUE(tutorial->isVisible());
    // 10 + 9 = 19 frames since the first hide, one more than the fade's 18. Had the second hide
    // started the fade over, just 9 of its 18 frames would have passed and the overlay would still
    // be visible here.
    frames(9);
    EXPECT_FALSE(tutorial->isVisible());
    EXPECT_FALSE(tutorial->isClosing());
    // Shown again, it closes again.
    tutorial->setTutorial({{}}, {"Once more"});
    ASSERT_TRUE(tutorial->show());
    // show has to clear the closing state; if it stayed set, the next hide would be taken for a
    // repeated tap and the box would not close.
    EXPECT_FALSE(tutorial->isClosing());
    tutorial->hide();
    frames(19);
    EXPECT_FALSE(tutorial->isVisible());
}

TEST_F(TutorialTest, ATutorialWithoutContentStaysInvisible) {
    TutorialNode* tutorial = TutorialNode::create();
    scene->addChild(tutorial);
    EXPECT_FALSE(tutorial->show());
    EXPECT_FALSE(tutorial->isVisible());
    // Neither a Hud nor a board is given, so with no entries show has to return false without
    // needing either one.
    TutorialUseItem* items = TutorialUseItem::create(nullptr, nullptr);
    scene->addChild(items);
    EXPECT_FALSE(items->show());
    EXPECT_FALSE(items->isVisible());
}

TEST_F(TutorialTest, ItemTutorialPointsAtTheButtonAndForABoardItemAtTheCell) {
    SaveLoadData::saveUnclockItem(2, true);
    SaveLoadData::saveUnclockItem(3, true);
    RefPtr<Level> level = loadLevel(12);
    ASSERT_NE(level, nullptr);
    Hud* hud = Hud::create();
    scene->addChild(hud, 5, "hud");
    hud->setupHud(level.get());

    // Without a board to ask, the tutorial places the cell from the position set on the next
    // lines, (100, 200).
    TutorialUseItem* tutorial = TutorialUseItem::create(hud, nullptr);
    hud->addChild(tutorial, 10);
    tutorial->setBoardPosition(Vec2(100, 200));
    // An entry is a cell, column first, and a map with the item's name and text. The cell (1, 1)
    // of this one leaves no trace: "refresh" works from its button, so just one hole is expected
    // below.
    TutorialItemEntry refresh{{1, 1}, {{"name", Value("refresh")}, {"text", Value("Tap to shuffle")}}};
    TutorialItemEntry column{{2, 0}, {{"name", Value("bomb_c")}, {"text", Value("Drag the bomb")}}};
    tutorial->setEntries({refresh, column});

    ASSERT_TRUE(tutorial->show());
    const Vec2 B = hud->getPositionItem("refresh");
    EXPECT_EQ(tutorial->getItemName(), "refresh");
    EXPECT_EQ(holes(tutorial), (std::vector<Vec2>{B}));
    EXPECT_EQ(tutorial->getHand()->getRotation(), 0.0f);
    // The hand rests 50 above the button's centre, unrotated; 18 frames later its bobbing must
    // have lifted it above that height.
    EXPECT_EQ(tutorial->getHand()->getPosition(), B + Vec2(0, 50));
    EXPECT_EQ(tutorial->getTextShown(), "Tap to shuffle");
    frames(18);  // bobbing up
    EXPECT_GT(tutorial->getHand()->getPositionY(), B.y + 50);

    // No hide is needed between entries: a show while one is on screen replaces its holes, hand
    // and text with those of the next.
    ASSERT_TRUE(tutorial->show());
    const Vec2 B2 = hud->getPositionItem("bomb_c");
    // Centre of cell (2, 0), 2 x 90 + 45 = 225 and 45, moved by the board position to (325, 245).
    const Vec2 T = Vec2(2 * 90 + 45, 45) + Vec2(100, 200);
    EXPECT_EQ(tutorial->getItemName(), "bomb_c");
    EXPECT_EQ(tutorial->getTargetCell().col, 2);
    EXPECT_EQ(holes(tutorial), (std::vector<Vec2>{B2, T}));
    EXPECT_EQ(tutorial->getHand()->getRotation(), 45.0f);
    // The hand glides at 480 units a second, so 240 units would take 0.5 s or 30 frames. The 2
    // extra frames cover the fraction cut off by the int conversion and the start of the movement.
    const float travel = B2.distance(T) / 480.0f;
    frames(int(travel * 60) + 2);
    // The rotated hand stops 30 right of and 30 above the cell's centre; half a unit of tolerance
    // absorbs rounding.
    EXPECT_NEAR(tutorial->getHand()->getPosition().distance(T + Vec2(30, 30)), 0.0f, 0.5f);
    EXPECT_FALSE(tutorial->show());  // no entry left
}

TEST_F(TutorialTest, ItemTutorialCellHoleSitsOnTheCellOfAScaledBoard) {
    SaveLoadData::saveUnclockItem(3, true);
    RefPtr<Level> level = loadLevel(12);
    ASSERT_NE(level, nullptr);
    Hud* hud = Hud::create();
    scene->addChild(hud, 5, "hud");
    hud->setupHud(level.get());
    PlainBoard game;
    Node* board = game.getBoardNode();
    scene->addChild(board, 1);
    // At half scale and moved to (80, 300), the centre of cell (2, 1) goes from (225, 135) on the
    // board to (192.5, 367.5) in the scene. A hole placed without the board's scale would miss it
    // clearly.
    board->setScale(0.5f);
    board->setPosition(Vec2(80, 300));

    TutorialUseItem* tutorial = TutorialUseItem::create(hud, &game);
    hud->addChild(tutorial, 10);
    tutorial->setEntries({{{2, 1}, {{"name", Value("bomb_c")}, {"text", Value("Drag the bomb")}}}});
    ASSERT_TRUE(tutorial->show());
    // Board and Hud are siblings with transforms of their own, so the point goes through world
    // space to get from one to the other.
    const Vec2 cellInHud = hud->convertToNodeSpace(board->convertToWorldSpace(game.pointForCoord(2, 1, Vec2(0.5f, 0.5f))));
    ASSERT_EQ(tutorial->getStencil()->getChildrenCount(), 2u);
    // The button's hole is added first and the cell's second, hence index 1.
    Node* cellHole = tutorial->getStencil()->getChildren().at(1);
    EXPECT_NEAR(cellHole->getPosition().distance(cellInHud), 0.0f, 0.01f);
    // The hole shrinks with the board; at full size it would also uncover parts of the
    // neighbouring cells, which are 45 units wide here.
    EXPECT_FLOAT_EQ(cellHole->getScaleX(), 0.5f);
}

}  // namespace
