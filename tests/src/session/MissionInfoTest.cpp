// The briefing and its booster panel: texts, target icons, booster rows, choosing, the item store
// for a booster without stock, the lives check at play, and the booster tutorial's free booster.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSearch.h"
#include "src/economy/ItemConfig.h"
#include "src/economy/LayerStoreItem.h"
#include "src/economy/StoreItem.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/MissionInfo.h"
#include "src/session/SessionPopups.h"
#include "src/session/SelectBoosters.h"
#include "src/session/TutorialBoosters.h"
#include "src/support/PopupOpeners.h"
#include "src/support/ScreenNames.h"
#include "support/RecordingNavigation.h"
#include "tests/src/session/SessionFixture.h"

using namespace eng;

namespace {

// Four boosters (and an item that is not one): enough for a second row.
constexpr const char* kFourBoosters = R"([
 {"Item_id": 1, "Item_Name": "breakpet", "Item_Img": "item_breakpet.png", "booster": 0},
 {"Item_id": 8, "Item_Name": "bomb_s", "Item_Img": "item_bomb_s.png", "booster": 1},
 {"Item_id": 5, "Item_Name": "+5 Moves", "Item_Img": "item_5moves.png", "booster": 1},
 {"Item_id": 6, "Item_Name": "+30 Seconds", "Item_Img": "item_30seconds.png", "booster": 1},
 {"Item_id": 3, "Item_Name": "bomb_c", "Item_Img": "item_bomb_c.png", "booster": 1},
 {"Item_id": 4, "Item_Name": "bomb_r", "Item_Img": "item_bomb_r.png", "booster": 1}
])";

// Opens the briefing on a real level, presses its buttons by touch and checks what it shows, what
// it lets the player choose and what it hands on at play. open() stands for the gameplay scene: it
// builds the popup, records the ids passed to the start callback and runs the opening frames. The
// last two tests go through the registered popup openers instead, as the map does, and read the
// recorded navigation. Opening and closing take frames, so a result is looked for only after
// enough of them have run. Saved stock, unlocks and lives must be set before the popup is opened,
// since it is built from them.
class MissionInfoTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The instance is shared by the whole process, so lives or a maximum set by an earlier
        // test would carry over without this reset.
        DailyEvents::getInstance() = DailyEvents();
        PopupOpeners::clear();
        // Stands in for the real popup: it records the level and hangs an empty node of the
        // popup's name on the opener, so that the briefing can find one already open.
        PopupOpeners::set(ScreenNames::kOutOfLive, [this](const PopupRequest& r) {
            outOfLives.push_back(r.level);
            if (r.opener) r.opener->addChild(Node::create(), 10, ScreenNames::kOutOfLive);
        });
        // Unlocks the boosters listed in kFourBoosters, so that a lock matters only in the test
        // that sets one again.
        for (int id : {3, 4, 5, 6, 8}) SaveLoadData::saveUnclockItem(id, true);
    }
    void TearDown() override {
        // The opener set above captures this fixture, so it must be gone before the fixture is.
        PopupOpeners::clear();
        SessionTest::TearDown();
    }

    // The briefing of the fixture level as the gameplay scene opens it, after `prepare`.
    MissionInfo* open(const std::function<void(Level&)>& prepare = nullptr) {
        level = loadLevel();
        if (!level) return nullptr;
        if (prepare) prepare(*level);
        info = MissionInfo::createWithLevel(level.get());
        if (!info) return nullptr;
        info->setStartLevel([this](const std::vector<StoreItem*>& boosters) {
            // One inner list is added per start, so the outer size counts the starts. Only ids are
            // copied, which keeps the record independent of how long the items live.
            started.push_back({});
            for (StoreItem* item : boosters) started.back().push_back(item->id);
        });
        info->open();
        frames(31);  // the opening frames
        return info;
    }
    // The marker covers both a missing node and one that is not a text, so a wrong name fails by
    // comparison.
    std::string text(const char* name) const {
        auto* label = dynamic_cast<ui::Text*>(info->find(name));
        return label ? label->getString() : "<none>";
    }
    // Looks at the child's own flag only; a hidden parent does not count here.
    bool shown(Node* button, const char* name) const {
        Node* child = ui::seekNodeByName(button, name);
        return child && child->isVisible();
    }
    // A touch on the middle of a widget.
    void press(Node* node) {
        ASSERT_NE(node, nullptr);
        // The middle is computed from the node's own corner, so neither its anchor nor its
        // parents' placing matters.
        tap(node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }
    void pressPlay() { press(ui::seekWidgetByName(info->getBody(), "playBtn")); }

    RefPtr<Level> level;
    MissionInfo* info = nullptr;
    std::vector<int> outOfLives;
    std::vector<std::vector<int>> started;
};

TEST_F(MissionInfoTest, LimitTextsForMovesAndSeconds) {
    struct Case {
        int move;
        float time;
        const char* text;
    };
    // Each case leaves the other limit at 0, and the limit that is set chooses the sentence.
    // Seconds are shown whole, so 90.5 reads 90.
    for (const Case& c : {Case{25, 0.0f, "in 25 move, get"}, Case{0, 90.5f, "in 90 Second, get"}}) {
        ASSERT_NE(open([&](Level& l) {
            l.move = c.move;
            l.time = c.time;
        }), nullptr);
        EXPECT_EQ(text("missionLabel_0"), c.text);
        // Both rounds open a briefing in the same scene, so the first has to go before the second
        // comes.
        info->removeFromParent();
    }
}

TEST_F(MissionInfoTest, TargetIconsStandInTheTablesOrderOneHundredTwentyApart) {
    ASSERT_NE(open([](Level& l) {
        l.eatPet1 = 12;
        l.clearMud = true;
        l.flower = 2;
    }), nullptr);
    const std::vector<Node*>& icons = info->getTargetIcons();
    ASSERT_EQ(icons.size(), 3u);
    // The x values are 50 + 120 * i, and each count stands 35 to the right of its icon and 20
    // lower. The order is the briefing's own: mud comes before flower here, while the Hud puts
    // flower before mud.
    const float xs[3] = {50, 170, 290};  // mud, pet 1, flower
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(icons[i]->getPosition(), Vec2(xs[i], 30));
        EXPECT_EQ(info->getTargetCounts()[i]->getPosition(), Vec2(xs[i] + 35, 10));
    }
    EXPECT_EQ(dynamic_cast<ui::Text*>(info->getTargetCounts()[1])->getString(), "12");
    EXPECT_EQ(dynamic_cast<ui::Text*>(info->getTargetCounts()[2])->getString(), "2");
    // The fixture level is number 8 with a target score of 100, which is also why the other tests
    // save stars and scores under 8.
    EXPECT_EQ(text("levelLabel"), "LEVEL 8");
    EXPECT_EQ(text("missionLabel"), "100");
}

TEST_F(MissionInfoTest, NoTargetScoreHidesItsCaptionAndStarsShowWhatWasEarned) {
    SaveLoadData::saveNumberStar(8, 2);
    SaveLoadData::saveBestScore(8, 1234);
    ASSERT_NE(open([](Level& l) { l.targetScore = 0; }), nullptr);
    EXPECT_EQ(text("missionLabel"), "");
    EXPECT_FALSE(info->find("missionLabel_0_1")->isVisible());
    EXPECT_EQ(text("missionLabel_0_0"), "1234");
    // The names do not run in the order of the stars: with two earned, 12 and 11 are lit and 13 is
    // the one left for the third.
    EXPECT_TRUE(info->find("end_StarOn_12")->isVisible());
    EXPECT_TRUE(info->find("end_StarOn_11")->isVisible());
    EXPECT_FALSE(info->find("end_StarOn_13")->isVisible());
}

TEST_F(MissionInfoTest, FourBoostersMakeARowOfThreeAndASecondRowNinetyLower) {
    // The list has to be loaded before open(), because the panel builds its buttons from it.
    ASSERT_TRUE(ItemConfig::getInstance()->loadFromText(kFourBoosters));
    // A move level: "+30 Seconds" is left out, four boosters remain.
    ASSERT_NE(open(), nullptr);
    SelectBoosters* panel = info->getBoosters();
    // Of the six items, "breakpet" is not a booster and "+30 Seconds" does not fit a level limited
    // by moves, which leaves four.
    ASSERT_EQ(panel->getButtons().size(), 4u);
    ASSERT_EQ(panel->getRows().size(), 2u);
    EXPECT_EQ(panel->getRows()[0]->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(panel->getRows()[1]->getPosition(), Vec2(-150, -90));
    // Positions are relative to the row, 150 apart, so the fourth button starts again at 0 and
    // gets its lower place from the second row.
    const float xs[4] = {0, 150, 300, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->getButtons()[i]->getPosition(), Vec2(xs[i], 0));
    EXPECT_EQ(panel->buttonFor("+30 Seconds"), nullptr);
    EXPECT_NE(panel->buttonFor("bomb_r"), nullptr);
}

TEST_F(MissionInfoTest, ChoosingTwiceUnchoosesAndNoStockOpensTheItemStore) {
    // Item 5 is "+5 Moves" and item 8 is "bomb_s". Only the first has stock, so one button offers
    // use and the other offers buying.
    SaveLoadData::saveItemAmount(5, 2);
    ASSERT_NE(open(), nullptr);
    SelectBoosters* panel = info->getBoosters();
    ui::Widget* moves = panel->buttonFor("+5 Moves");
    ui::Widget* bomb = panel->buttonFor("bomb_s");
    ASSERT_TRUE(moves && bomb);
    EXPECT_TRUE(shown(moves, "use"));
    EXPECT_TRUE(shown(bomb, "buy"));

    press(moves);
    ASSERT_EQ(panel->getChosen().size(), 1u);
    EXPECT_TRUE(shown(moves, "CheckBox_2"));
    EXPECT_FALSE(shown(moves, "itemAmount"));
    press(moves);
    EXPECT_TRUE(panel->getChosen().empty());
    EXPECT_FALSE(shown(moves, "CheckBox_2"));
    EXPECT_TRUE(shown(moves, "itemAmount"));
    // Choosing and unchoosing each play the sound once. This is checked before the press on the
    // other booster, which would blur the count.
    EXPECT_EQ(plays(SelectBoosters::kChooseSound), 2);

    press(bomb);
    EXPECT_TRUE(panel->getChosen().empty());
    EXPECT_TRUE(isOpen(ScreenNames::kStoreItem));
    EXPECT_EQ(SaveLoadData::loadItemAmount(5, 0), 2);  // choosing costs nothing

    // A pack bought in the store shows on the button at once.
    auto* store = dynamic_cast<LayerStoreItem*>(scene->getChildByName(ScreenNames::kStoreItem));
    ASSERT_NE(store, nullptr);
    // The coins are there before buy(), so that the pack can be paid for.
    SaveLoadData::saveCoin(1000);
    store->buy(1);
    EXPECT_TRUE(shown(bomb, "use"));
    EXPECT_FALSE(shown(bomb, "buy"));
    // Compared with the saved amount and not with a fixed number, so the size of a pack may
    // change. The check after it rules out that both are 0.
    EXPECT_EQ(dynamic_cast<ui::Text*>(ui::seekNodeByName(bomb, "itemAmount"))->getString(),
              std::to_string(SaveLoadData::loadItemAmount(8, 0)));
    EXPECT_GT(SaveLoadData::loadItemAmount(8, 0), 0);
}

TEST_F(MissionInfoTest, ALockedBoosterShowsItsLockAndCannotBeChosen) {
    // Takes back the unlock from SetUp(). With 3 in stock the button would otherwise offer use, so
    // the lock is shown to outrank the stock.
    SaveLoadData::saveUnclockItem(8, false);
    SaveLoadData::saveItemAmount(8, 3);
    ASSERT_NE(open(), nullptr);
    ui::Widget* bomb = info->getBoosters()->buttonFor("bomb_s");
    ASSERT_NE(bomb, nullptr);
    EXPECT_TRUE(shown(bomb, "img_lock"));
    EXPECT_FALSE(shown(bomb, "use"));
    press(bomb);
    EXPECT_TRUE(info->getBoosters()->getChosen().empty());
}

TEST_F(MissionInfoTest, PlayWithoutLivesOpensTheOutOfLivesPopupUnlessLivesNeverRunOut) {
    struct Case {
        int max;
        bool starts;
    };
    // Both cases have no life left. With a maximum of 5 play is refused; a maximum of 10 means
    // that lives never run out, so the level starts all the same.
    for (const Case& c : {Case{5, false}, Case{10, true}}) {
        DailyEvents::getInstance().setBonusLifeMax(c.max);
        DailyEvents::getInstance().setCurrentLife(0);
        outOfLives.clear();
        started.clear();
        ASSERT_NE(open(), nullptr);
        pressPlay();
        // Enough for the closing frames, after which the start callback runs.
        frames(40);
        EXPECT_EQ(outOfLives.size(), c.starts ? 0u : 1u) << "maximum " << c.max;
        EXPECT_EQ(started.size(), c.starts ? 1u : 0u) << "maximum " << c.max;
        EXPECT_EQ(isOpen(ScreenNames::kMissionInfo), !c.starts) << "maximum " << c.max;
        // A second press while the out-of-lives popup is on the briefing opens no second one.
        if (!c.starts) {
            // The empty node added by the opener still hangs on the briefing, and finding it keeps
            // the count at 1.
            pressPlay();
            EXPECT_EQ(outOfLives.size(), 1u);
            // Only the refused case leaves its briefing open; after a start it has closed itself.
            info->removeFromParent();
        }
    }
}

TEST_F(MissionInfoTest, PlayHandsTheChosenBoostersInOrderAndSpendsNoLife) {
    SaveLoadData::saveItemAmount(5, 1);
    SaveLoadData::saveItemAmount(8, 1);
    ASSERT_NE(open(), nullptr);
    // Pressed in the order 8 and then 5, so the list expected below cannot be one sorted by id.
    press(info->getBoosters()->buttonFor("bomb_s"));
    press(info->getBoosters()->buttonFor("+5 Moves"));
    const int lives = DailyEvents::getInstance().getCurrentLife();
    pressPlay();
    // Closing takes 30 frames. After 29 nothing may have started, and 2 more go just past the end.
    frames(29);
    EXPECT_TRUE(started.empty());  // the closing frames run first, half a second
    frames(2);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], (std::vector<int>{8, 5}));
    EXPECT_FALSE(isOpen(ScreenNames::kMissionInfo));
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), lives);
    EXPECT_EQ(SaveLoadData::loadItemAmount(5, 0), 1);  // the board spends them, not the briefing
}

TEST_F(MissionInfoTest, BackFromTheGameplaySceneGoesToTheMapWithoutSpendingALife) {
    // Made before the press, so that the change of scene is recorded and can be read back as a
    // destination.
    hmtest::RecordingNavigation nav;
    ASSERT_NE(open(), nullptr);
    const int lives = DailyEvents::getInstance().getCurrentLife();
    press(ui::seekWidgetByName(info->getBody(), "backBtn"));
    // The way back closes faster than play does: 21 frames are enough here, against 31 there.
    frames(21);
    EXPECT_EQ(nav.destinations(), std::vector<std::string>{"map"});
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), lives);
}

TEST_F(MissionInfoTest, TheBoosterTutorialGivesItsBoosterFreeAndPointsAtPlay) {
    // No stock of the tutorial's booster but plenty of another, so whatever can be chosen of item
    // 8 has to come from the gift.
    SaveLoadData::saveItemAmount(8, 0);
    SaveLoadData::saveItemAmount(5, 4);
    ASSERT_NE(open([](Level& l) {
        l.tutBoosters = "bomb_s";
        l.tutsBoostersText = "Take the big bomb";
    }), nullptr);
    SelectBoosters* panel = info->getBoosters();
    TutorialBoosters* tutorial = panel->getTutorial();
    ui::Widget* bomb = panel->buttonFor("bomb_s");
    ASSERT_TRUE(tutorial && bomb);
    EXPECT_EQ(dynamic_cast<ui::Text*>(ui::seekNodeByName(bomb, "itemAmount"))->getString(), "1");  // saved 0, plus 1
    // open() has already run 31 frames, and 12 more make 43, just past the 42 frames that 0.7 s
    // takes.
    frames(12);  // 0.7 s after the panel was built
    ASSERT_TRUE(tutorial->isVisible());
    EXPECT_EQ(tutorial->getTextShown(), "Take the big bomb");
    // The arrow stands 100 above what it points at: first the booster, whose row begins at x -150,
    // and later the play button.
    EXPECT_EQ(tutorial->getArrow()->getPosition(), Vec2(-150, 100));

    press(panel->buttonFor("+5 Moves"));  // another booster: ignored
    EXPECT_TRUE(panel->getChosen().empty());
    pressPlay();  // not yet: the tutorial has not reached play
    EXPECT_TRUE(started.empty());
    press(bomb);
    ASSERT_EQ(panel->getChosen().size(), 1u);
    EXPECT_TRUE(tutorial->isPlayShown());
    frames(15);
    EXPECT_EQ(tutorial->getArrow()->getPosition(), SelectBoosters::kPlayButton + Vec2(0, 100));
    // Without the tutorial a second press would unchoose the booster, as an earlier test shows;
    // here it must stay chosen.
    press(bomb);  // the choice is fixed now
    EXPECT_EQ(panel->getChosen().size(), 1u);

    pressPlay();
    frames(31);
    // Exactly one start also shows that the early press on play was not kept and carried out
    // later.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<int>{8});
    // The board spends one when the level starts; the tutorial gave it first.
    EXPECT_EQ(SaveLoadData::loadItemAmount(8, 0), 1);
    // The false passed in is the answer for nothing saved, so true means that the tutorial was
    // stored as done.
    EXPECT_TRUE(SaveLoadData::loadTutBoosters(8, false));
}

TEST_F(MissionInfoTest, ALevelWithoutBoosterTutorialNeverShowsTheOverlay) {
    ASSERT_NE(open(), nullptr);
    TutorialBoosters* tutorial = info->getBoosters()->getTutorial();
    ASSERT_NE(tutorial, nullptr);
    // Runs past the 0.7 s after which an overlay with a tutorial would appear.
    frames(60);
    EXPECT_FALSE(tutorial->isVisible());
    // Even a direct call must do nothing when the level names no booster.
    tutorial->showPlay(SelectBoosters::kPlayButton);
    EXPECT_FALSE(tutorial->isPlayShown());
}

TEST_F(MissionInfoTest, FromTheMapPlayOpensTheLevelWithTheChosenBoosters) {
    hmtest::RecordingNavigation nav;
    // SetUp() cleared the openers, so the real ones are registered here, and TearDown() clears
    // them again.
    registerSessionPopups();
    SaveLoadData::saveItemAmount(5, 1);
    // Stored as done beforehand, because a running tutorial ignores every booster except its own
    // and would refuse "+5 Moves".
    SaveLoadData::saveTutBoosters(15, true);
    PopupRequest request;
    // Only the level number is handed over, so the briefing has to load the level itself.
    request.level = 15;
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kMissionInfo, request));
    info = dynamic_cast<MissionInfo*>(scene->getChildByName(ScreenNames::kMissionInfo));
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->isFromGamePlay());
    EXPECT_EQ(info->getTag(), MissionInfo::kMapTag);
    EXPECT_EQ(info->getLocalZOrder(), MissionInfo::kMapZ);
    EXPECT_EQ(info->getLevel()->levelNumber, 15);
    frames(31);
    press(info->getBoosters()->buttonFor("+5 Moves"));
    pressPlay();
    frames(31);
    // An assertion and not an expectation, because the lines below read the first transition.
    ASSERT_EQ(nav.destinations(), std::vector<std::string>{"level"});
    EXPECT_EQ(nav.transitions[0].level.level, 15);
    // The player has just come through the briefing, so the level must not open it again.
    EXPECT_FALSE(nav.transitions[0].level.withBriefing);
    EXPECT_EQ(nav.transitions[0].level.boosters, std::vector<int>{5});
}

TEST_F(MissionInfoTest, BackFromTheMapRemovesTheBriefingOnly) {
    hmtest::RecordingNavigation nav;
    registerSessionPopups();
    PopupRequest request;
    request.level = 3;
    ASSERT_TRUE(PopupOpeners::open(ScreenNames::kMissionInfo, request));
    info = dynamic_cast<MissionInfo*>(scene->getChildByName(ScreenNames::kMissionInfo));
    ASSERT_NE(info, nullptr);
    frames(31);
    press(ui::seekWidgetByName(info->getBody(), "backBtn"));
    frames(21);
    EXPECT_FALSE(isOpen(ScreenNames::kMissionInfo));
    // On the map the popup lies over the scene the player returns to, so going back removes it and
    // navigates nowhere, unlike back from the gameplay scene.
    EXPECT_TRUE(nav.transitions.empty());
}

}  // namespace
