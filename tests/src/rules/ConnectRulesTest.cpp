/*
 * Checks which pets may be linked, how a chain grows and shrinks as pets are passed, and what
 * follows from it: the drawn line, the hint and the link sounds. The first tests ask canConnectPet
 * about single pairs on a 2x2 board. The later ones feed pets one by one to matchesConnectPet on a
 * 5x5 board and compare the chain after the steps. Grids are indexed column first, with row 0 at
 * the bottom.
 */
#include <gtest/gtest.h>

#include <vector>

#include "src/rules/AlgorithmConnectPet.h"
#include "tests/src/board/BoardFixtures.h"

namespace {

using boardtest::loadLevel;

class ConnectRules : public boardtest::BoardTest {};

// The square: TL (0,1), TR (1,1), BL (0,0), BR (1,0), all pets of one colour. The four inner
// edges: TL's bottom, TR's bottom, BL's right and TL's right. 1 = a barrier closes the edge.
struct SquareCase {
    int tlBottom, trBottom, blRight, tlRight;
    // Diagonal TL-BR with TR able / unable to hold a pet; diagonal BL-TR with TL able / unable.
    int tlbrHold, tlbrNoHold, bltrHold, bltrNoHold;
};

// The rows count up in binary with tlBottom as the lowest bit, so all 16 edge settings occur once.
// In {1, 0, 0, 0} TL-BR can only go around the top through TR, which gives 1 with TR able and 0
// without. BL-TR runs along the bottom there and gets 1 both times. When tlRight and blRight are
// both closed, nothing crosses between the columns and all four results are 0.
const SquareCase kSquare[] = {
    {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 0, 1, 1}, {0, 1, 0, 0, 1, 1, 1, 0}, {1, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 1, 0}, {1, 1, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 0, 1, 1}, {0, 1, 0, 1, 1, 1, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 0},
    {0, 0, 1, 1, 0, 0, 0, 0}, {1, 0, 1, 1, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 0, 0, 0, 0},
};

TEST_F(ConnectRules, EveryBarrierCombinationOfASquare) {
    int index = 0;
    for (const SquareCase& c : kSquare) {
        for (bool cornerHolds : {true, false}) {
            for (int diagonal = 0; diagonal < 2; ++diagonal) {
                // The level is loaded anew for each of the 16 * 2 * 2 = 64 passes, because the
                // gids set below would otherwise carry over into the next one.
                auto level = loadLevel("connect_2x2.tmx");
                ASSERT_TRUE(level);
                Tile1* tl = level->tiles[0][1];
                Tile1* tr = level->tiles[1][1];
                Tile1* bl = level->tiles[0][0];
                // Breakable and unbreakable barriers alternate: both kinds close an edge.
                const bool hard = index++ % 2 == 1;
                // The index advances in the innermost loop, which runs twice, so TL-BR passes get
                // gids 11 and 13 and BL-TR passes get 15 and 16.
                const int hori = hard ? 15 : 11, vert = hard ? 16 : 13;
                if (c.tlBottom) tl->setGidTile(hori);
                if (c.trBottom) tr->setGidTile(hori);
                if (c.blRight) bl->setGidTile(vert);
                if (c.tlRight) tl->setGidTile(vert);
                // The upper corner of the passage around the top: TR for TL-BR, TL for BL-TR.
                Tile1* corner = diagonal == 0 ? tr : tl;
                if (!cornerHolds) corner->setGidTile(17);

                auto connect = eng::RefPtr<AlgorithmConnectPet>(AlgorithmConnectPet::create(level));
                Pet* a = diagonal == 0 ? level->pets[0][1] : level->pets[0][0];
                Pet* b = diagonal == 0 ? level->pets[1][0] : level->pets[1][1];
                const int expected = diagonal == 0 ? (cornerHolds ? c.tlbrHold : c.tlbrNoHold)
                                                   : (cornerHolds ? c.bltrHold : c.bltrNoHold);
                SCOPED_TRACE(testing::Message() << "edges " << c.tlBottom << c.trBottom << c.blRight << c.tlRight
                                                << (diagonal == 0 ? " TL-BR" : " BL-TR")
                                                << (cornerHolds ? " corner holds" : " corner stumps"));
                EXPECT_EQ(connect->canConnectPet(a, b), expected == 1);
                // Linking must not depend on the drawing direction, so each pair is asked both
                // ways.
                EXPECT_EQ(connect->canConnectPet(b, a), expected == 1);
                // The straight links of the square follow their single edge.
                EXPECT_EQ(connect->canConnectPet(level->pets[0][1], level->pets[0][0]), c.tlBottom == 0);
                // These checks also run with stumps on the corner, so gid 17 must leave the
                // barriers set earlier on that tile in force.
                EXPECT_EQ(connect->canConnectPet(level->pets[1][0], level->pets[1][1]), c.trBottom == 0);
                EXPECT_EQ(connect->canConnectPet(level->pets[0][0], level->pets[1][0]), c.blRight == 0);
                EXPECT_EQ(connect->canConnectPet(level->pets[1][1], level->pets[0][1]), c.tlRight == 0);
            }
        }
    }
}

// Both corners beside the TL-BR diagonal are chained and one holds a pet of another colour. The
// link must still form, since only the two end pets have to match.
TEST_F(ConnectRules, ChainedCornersAndTheirPetsDoNotMatter) {
    auto level = loadLevel("connect_2x2.tmx");
    ASSERT_TRUE(level);
    level->tiles[1][1]->setGidTile(8);
    level->tiles[0][0]->setGidTile(9);
    level->pets[1][1]->id = 3;
    auto connect = eng::RefPtr<AlgorithmConnectPet>(AlgorithmConnectPet::create(level));
    EXPECT_TRUE(connect->canConnectPet(level->pets[0][1], level->pets[1][0]));
}

class ChainDrawing : public boardtest::BoardTest {
protected:
    void SetUp() override {
        level_ = loadLevel("plain_5x5.tmx");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // a null level.
        ASSERT_TRUE(level_);
        connect_ = AlgorithmConnectPet::create(level_);
    }
    Pet* at(int c, int r) { return level_->pets[c][r]; }
    // Copies the pointers in drawing order, so comparing with an expected vector checks the order
    // as well as the members.
    std::vector<Pet*> chain() const { return connect_->getChain().data(); }
    eng::RefPtr<Level> level_;
    eng::RefPtr<AlgorithmConnectPet> connect_;
};

TEST_F(ChainDrawing, GoingBackShrinksTheChainButNeverBelowOnePet) {
    Pet *a = at(0, 0), *b = at(1, 0), *c = at(2, 0);
    for (Pet* p : {a, b, c}) connect_->matchesConnectPet(p, false);
    ASSERT_EQ(chain(), (std::vector<Pet*>{a, b, c}));
    // Passing the last pet but one takes the last one off: a, b, c becomes a, b. With only a left
    // there is no pet before it, so passing a again changes nothing.
    connect_->matchesConnectPet(b, false);
    EXPECT_EQ(chain(), (std::vector<Pet*>{a, b}));
    connect_->matchesConnectPet(a, false);
    EXPECT_EQ(chain(), (std::vector<Pet*>{a}));
    connect_->matchesConnectPet(a, false);
    EXPECT_EQ(chain(), (std::vector<Pet*>{a}));
}

TEST_F(ChainDrawing, PassingOverAnEarlierPetLeavesTheChainUnchanged) {
    const std::vector<Pet*> square = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    for (Pet* p : square) connect_->matchesConnectPet(p, false);
    ASSERT_EQ(chain(), square);
    // The chain's last pet is (0,1) and the one before it is (1,1). Only (1,1) would count as
    // going back, so (0,0) neither shortens the chain nor joins it twice.
    connect_->matchesConnectPet(at(0, 0), false);  // adjacent to the last, but already chained
    EXPECT_EQ(chain(), square);
}

TEST_F(ChainDrawing, OnlyFreeNeighboursOfTheSameColourJoin) {
    // A corner pet has just three neighbours, and each is spoilt in a single way: another colour,
    // busy, or falling. Each condition is thus tested by itself.
    at(1, 0)->id = 2;
    at(0, 1)->busy = true;
    at(1, 1)->fallDirection = 1;
    connect_->matchesConnectPet(at(0, 0), false);
    for (Pet* p : {at(1, 0), at(0, 1), at(1, 1), at(2, 0), at(0, 2)}) connect_->matchesConnectPet(p, false);
    EXPECT_EQ(chain(), (std::vector<Pet*>{at(0, 0)}));  // (2,0) and (0,2) are two cells away
}

TEST_F(ChainDrawing, TutorialCheckDecidesEveryPlace) {
    std::vector<int> places;
    connect_->setTutorialCheck([&](Pet* pet, int place) {
        places.push_back(place);
        return pet->row == 0 && pet->col == place;  // only the bottom row, left to right
    });
    connect_->matchesConnectPet(at(1, 0), false);  // refused as the first pet
    connect_->matchesConnectPet(at(0, 0), false);
    connect_->matchesConnectPet(at(1, 1), false);  // refused at place 1
    connect_->matchesConnectPet(at(1, 0), false);
    connect_->matchesConnectPet(at(2, 0), false);
    EXPECT_EQ(chain(), (std::vector<Pet*>{at(0, 0), at(1, 0), at(2, 0)}));
    // The place is the index the pet would take in the chain. A refusal does not use it up, so 0
    // and 1 are each asked twice before (2,0) is asked for place 2.
    EXPECT_EQ(places, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(ChainDrawing, LineFollowsTheChain) {
    // The tests that pass true to matchesConnectPet draw the pets first; those that pass false
    // work on an undrawn board.
    boardtest::drawPets(*level_);
    eng::RefPtr<eng::Node> layer = eng::Node::create();
    connect_->matchesConnectPet(at(0, 0), true);
    connect_->addLine(layer);
    EXPECT_EQ(connect_->lineCount(), 0u);
    connect_->matchesConnectPet(at(1, 1), true);
    connect_->addLine(layer);
    ASSERT_EQ(connect_->lineCount(), 1u);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    eng::Node* segment = layer->getChildren().at(0);
    EXPECT_EQ(segment->getPosition(), eng::Vec2(45, 45));
    // A step up and to the right turns the segment by -45 degrees, and the level step to (2,1)
    // further down gives 0. The anchor at the middle of the left end makes the segment start at
    // the earlier pet.
    EXPECT_FLOAT_EQ(segment->getRotation(), -45.0f);
    EXPECT_EQ(segment->getAnchorPoint(), eng::Vec2(0, 0.5f));
    connect_->matchesConnectPet(at(2, 1), true);
    connect_->addLine(layer);
    EXPECT_FLOAT_EQ(layer->getChildren().at(1)->getRotation(), 0.0f);
    connect_->matchesConnectPet(at(1, 1), true);  // back: the last segment goes
    // addLine is called after each change, also after a step back, because it brings the segments
    // in line with the current chain: two pets need one segment.
    connect_->addLine(layer);
    EXPECT_EQ(connect_->lineCount(), 1u);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    connect_->removeLine();
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    connect_->unSelectPet();
    EXPECT_TRUE(connect_->getChain().empty());
}

TEST_F(ChainDrawing, HintIsTheFirstGreedyWindowAndLeavesNoChainBehind) {
    // Five colours in a pattern with no three alike in any window, then one chain at the top.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) at(c, r)->id = 1 + (c + 2 * r) % 5;
    // One step right changes the id by 1, up by 2, up-right by 3 and up-left by 1, all modulo 5.
    // None of these is 0, so no two touching pets are alike.
    EXPECT_TRUE(connect_->findHint().empty());
    EXPECT_TRUE(connect_->getChain().empty());
    // (2,3) already has 1 + (2 + 6) % 5 = 4, and so does its near neighbour (4,2), as 1 + (4 + 4)
    // % 5 = 4. That pet touches the new row, so the hint may be longer than three and the size is
    // checked with a lower bound.
    at(2, 3)->id = 4;
    at(3, 3)->id = 4;
    at(4, 3)->id = 4;  // (4,3) was 1 + (4+6)%5 = 1
    const eng::RefVector<Pet*> hint = connect_->findHint();
    ASSERT_GE(hint.size(), 3u);
    for (const Pet* pet : hint) EXPECT_EQ(pet->id, 4);
    EXPECT_TRUE(connect_->getChain().empty());
}

TEST_F(ChainDrawing, HintSkipsFlowersChainedCellsAndBarriers) {
    auto level = loadLevel("hint_barrier.tmx");
    ASSERT_TRUE(level);
    auto connect = eng::RefPtr<AlgorithmConnectPet>(AlgorithmConnectPet::create(level));
    EXPECT_TRUE(connect->findHint().empty());  // 1 | 1 1: the barrier cuts the row
    level->tiles[0][0]->barrierVert.clear();
    EXPECT_EQ(connect->findHint().size(), 3u);
    level->pets[1][0]->id = 18;
    EXPECT_TRUE(connect->findHint().empty());
    // The previous obstacle is undone before the next is set, so each empty hint has a single
    // cause. The row has exactly three usable pets, and losing one is enough.
    level->pets[1][0]->id = 1;
    level->tiles[2][0]->setGidTile(9);
    EXPECT_TRUE(connect->findHint().empty());
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/platform/UserDefault.h"
#include "src/support/Sound.h"

namespace {

TEST_F(ChainDrawing, LinkSoundsFollowTheLengthCappedAtFifteen) {
    hmtest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "sfx");
    // The silent backend needs no real audio, so one byte per file is enough for the names to be
    // found.
    for (int i = 1; i <= 15; ++i) std::ofstream(dir.file("sfx/sound_link" + std::to_string(i) + ".mp3")) << "x";
    eng::FileUtils::getInstance().addSearchPath(dir.path().string(), true);
    // Drops cached file lookups, so the names are searched for again with the new folder included.
    eng::FileUtils::getInstance().purgeCachedEntries();
    eng::UserDefault::getInstance().setFilePath(dir.file("settings.txt"));
    auto owned = std::make_unique<eng::SilentAudioBackend>(true);
    // Ownership moves to the audio engine on the next line. This plain pointer is kept to read the
    // calls and must not be used once the backend is replaced.
    eng::SilentAudioBackend* backend = owned.get();
    eng::AudioEngine::getInstance().setBackend(std::move(owned));
    ASSERT_TRUE(Sound::getInstance()->isSoundOn());
    boardtest::drawPets(*level_);

    // A snake through the square: rows alternate direction, 17 pets.
    std::vector<Pet*> path;
    // Row 0 ends at (4,0) and row 1 starts at (4,1), so each step goes to a neighbour. The 20 pets
    // are then cut to 17, two more than there are sounds.
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 5; ++i) path.push_back(at(r % 2 ? 4 - i : i, r));
    path.resize(17);
    std::vector<std::string> played;
    for (Pet* pet : path) {
        // Clearing before each step keeps earlier calls from being counted again, so played[i]
        // belongs to the pet at index i.
        backend->clearCalls();
        connect_->matchesConnectPet(pet, true);
        for (const std::string& call : backend->calls())
            if (call.rfind("playEffect", 0) == 0) played.push_back(call);
    }
    ASSERT_EQ(connect_->getChain().size(), 17u);
    ASSERT_EQ(played.size(), 17u);
    // The search text includes the extension, so sound_link1 cannot match sound_link15. Index 14
    // is the fifteenth pet and reaches the cap, and the two after it repeat the same sound.
    EXPECT_NE(played[0].find("sound_link1.mp3"), std::string::npos);
    EXPECT_NE(played[14].find("sound_link15.mp3"), std::string::npos);
    EXPECT_NE(played[15].find("sound_link15.mp3"), std::string::npos);
    EXPECT_NE(played[16].find("sound_link15.mp3"), std::string::npos);
    connect_->unSelectPet();
    eng::AudioEngine::getInstance().setBackend(nullptr);
}

}  // namespace
