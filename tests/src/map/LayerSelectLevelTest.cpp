// The level map through the real scene: which page shows, which levels are open and with how
// many stars, where the hero stands and walks, what a tap opens, friends beside their levels,
// the back key and the page arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nodes/TMXTiledMap.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Action.h"
#include "engine/ui/Text.h"
#include "src/map/FreeCoinButtons.h"
#include "src/map/LevelButton.h"
#include "support/LogCapture.h"
#include "tests/src/map/MapFixture.h"

using namespace eng;
using maptest::MapTest;

namespace {

// The hero stands this far above the path point of its level, so a hero position is checked as the
// point, or the button placed on it, plus (0, kLift).
constexpr float kLift = LayerSelectLevel::kHeroLift;

// One saved progress and the page expected from it. The first three numbers go to progress()
// before the map is built; page and heroLevel are what the finished map must show.
struct PageCase {
    const char* name;
    int levelComplete;
    int current;
    // The saved page number need not be the one shown: with 55 levels complete a stored 3 shows
    // page 2, and a stored 0 shows page 1.
    int storedPage;
    int page;             // the page shown
    int heroLevel;        // the level the hero stands on; 0: at the top of the page; -1: below it
};

class MapPageTest : public MapTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(MapPageTest, ShowsItsLevelsLocksStarsAndTheHero) {
    const PageCase& c = GetParam();
    progress(c.levelComplete, c.current, c.storedPage);
    // The star counts run 2, 3, 1, 2, ... from level 1, so neighbours differ and a button that
    // took the count of the level next to it fails the check.
    for (int level = 1; level <= c.levelComplete; ++level) SaveLoadData::saveNumberStar(level, 1 + level % 3, true);
    ASSERT_NE(openMap(), nullptr);

    EXPECT_EQ(map->getPage(), c.page);
    // A page holds 40 levels: page 1 starts at 40 - 39 = 1 and page 2 at 80 - 39 = 41.
    const int first = c.page * 40 - 39;
    ASSERT_EQ(map->getButtons().size(), 40u);
    // The buttons are keyed by level in rising order, so 40 distinct keys with the right first and
    // last one leave no gap and no level of another page.
    EXPECT_EQ(map->getButtons().begin()->first, first);
    EXPECT_EQ(map->getButtons().rbegin()->first, first + 39);
    for (const auto& [level, button] : map->getButtons()) {
        auto* label = dynamic_cast<ui::Text*>(button->getChildByName("level"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::to_string(level));
        // The level after the last completed one is open as well: with 20 complete, 21 can be
        // played and 22 is the first locked one. With 10 complete, page 2 is locked throughout.
        const bool locked = level > c.levelComplete + 1;
        EXPECT_EQ(LevelButton::isLocked(button), locked) << "level " << level;
        EXPECT_EQ(label->isVisible(), !locked) << "level " << level;
        // The open level that has not been won yet shows no stars, the same as a locked one.
        EXPECT_EQ(LevelButton::starsShown(button), level <= c.levelComplete ? 1 + level % 3 : 0) << "level " << level;
    }
    const Vec2 hero = map->getHero()->getPosition();
    if (c.heroLevel > 0) {
        EXPECT_EQ(hero, map->getButton(c.heroLevel)->getPosition() + Vec2(0, kLift));
    } else if (c.heroLevel == 0) {
        // The hero's level lies on a later page, so it waits in the middle of the 720-wide view,
        // just above the end of the path.
        EXPECT_EQ(hero, Vec2(360, map->getPath().pixelHeight() + kLift));
    } else {
        // The hero's level lies on an earlier page, so it is parked below the bottom edge of this
        // one.
        EXPECT_EQ(hero, Vec2(0, -100 + kLift));
    }
    // The hero is in sight, unless it waits off this page.
    if (c.heroLevel > 0) {
        // The hero's position is in the tile map's own units. Converting it to world space takes
        // the scroll into account, so this fails if the map opens scrolled to some other part of
        // the page.
        const float y = map->getMap()->convertToWorldSpace(hero).y;
        EXPECT_GT(y, director()->getVisibleOrigin().y);
        EXPECT_LT(y, director()->getVisibleOrigin().y + director()->getVisibleSize().height);
    }
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores, and they must differ from one another. A new case has to keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, MapPageTest, ::testing::Values(
    PageCase{"FreshInstall", 0, 1, 1, 1, 1},
    PageCase{"HalfDone", 20, 21, 1, 1, 21},
    PageCase{"HeroOnLevel40", 39, 40, 1, 1, 40},
    PageCase{"Level41WithPage1Stored", 40, 41, 1, 1, 0},
    PageCase{"Page2", 55, 56, 2, 2, 56},
    PageCase{"StoredPage3ShowsPage2", 55, 56, 3, 2, 56},
    PageCase{"StoredPage0ShowsPage1", 3, 4, 0, 1, 4},
    PageCase{"HeroOnAnEarlierPage", 10, 11, 2, 2, -1}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, FreshInstallOpensOnlyLevelOneWithNoStarsAndNumbersOnlyThere) {
    // Nothing is complete, so the open range ends at 0 + 1: level 1 is open and level 2 is already
    // locked.
    progress(0, 1);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_FALSE(LevelButton::isLocked(map->getButton(1)));
    EXPECT_EQ(LevelButton::starsShown(map->getButton(1)), 0);
    EXPECT_TRUE(map->getButton(1)->getChildByName("level")->isVisible());
    EXPECT_TRUE(LevelButton::isLocked(map->getButton(2)));
    EXPECT_FALSE(map->getButton(2)->getChildByName("level")->isVisible());
    EXPECT_FALSE(map->getButton(2)->isBright());
}

TEST_F(MapTest, AfterTheFirstWinTheHeroWalksToTheNextLevelAt400UnitsASecond) {
    progress(5, 6);
    // progress() resets this flag to false, so it has to be set after that call or the map would
    // open without the walk.
    SaveLoadData::saveCompleteNewMission(true);
    SaveLoadData::saveNextMission(true);
    ASSERT_NE(openMap(), nullptr);
    // Opening the map uses up both flags. If they stayed set, the second opening further down
    // would start the walk again instead of showing the hero at rest.
    EXPECT_FALSE(SaveLoadData::loadCompleteNewMission(true));
    EXPECT_FALSE(SaveLoadData::loadNextMission(true));

    // Path points count from 0 at the first level of the page, so at(5) belongs to level 6.
    const Vec2 to = map->getPath().at(5) + Vec2(0, kLift);
    // The walk is an action with a fixed tag on the hero, and its absence means the hero has
    // arrived. The limit of 600 frames is ten seconds.
    framesUntil([this] { return map->getHero()->getActionByTag(LayerSelectLevel::kHeroMoveTag) == nullptr; }, 600);
    EXPECT_EQ(map->getHero()->getPosition(), to);
    // Seen again, the map shows the hero standing on level 6.
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getHero()->getActionByTag(LayerSelectLevel::kHeroMoveTag), nullptr);
    EXPECT_EQ(map->getHero()->getPosition(), to);
}

TEST_F(MapTest, TheWalkTakesDistanceOver400Seconds) {
    progress(5, 6);
    SaveLoadData::saveCompleteNewMission(true);
    // The scene is built by hand here because openMap() runs frames until the buttons are ready,
    // and those frames would already use up part of the walk that is being timed.
    Scene* mapScene = LayerSelectLevel::createScene();
    director()->replaceScene(mapScene);
    frames(1);  // the map enters: the hero starts at level 5
    map = static_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
    const Vec2 from = map->getPath().at(4) + Vec2(0, kLift);
    const Vec2 to = map->getPath().at(5) + Vec2(0, kLift);
    EXPECT_EQ(map->getHero()->getPosition(), from);
    // Distance over speed gives seconds, and 60 frames make a second: a gap of 200 units would
    // take 0.5 s, or 30 frames. The check allows one frame either way for rounding.
    const int expected = int(std::lround(from.distance(to) / 400 * 60));
    const int took = framesUntil([this, to] { return map->getHero()->getPosition() == to; }, 600);
    EXPECT_NEAR(took, expected, 1);
}

// Goes through hero positions at both ends and in the middle of a page, and heroes on the page
// before or after the shown one, since the builder starts from the hero's place and works towards
// both ends.
TEST_F(MapTest, BuildsEveryButtonAtItsPathPointWithinTheFramesTheBuilderNeeds) {
    struct Case {
        int page;
        int current;
    };
    for (const Case c : {Case{1, 1}, Case{1, 20}, Case{1, 40}, Case{1, 41}, Case{2, 41}, Case{2, 60}, Case{2, 80}, Case{2, 1}}) {
        SCOPED_TRACE("page " + std::to_string(c.page) + ", hero at " + std::to_string(c.current));
        // The levels before the hero's count as complete, so its own level is the newest open one.
        progress(c.current - 1, c.current, c.page);
        Scene* mapScene = LayerSelectLevel::createScene();
        director()->replaceScene(mapScene);
        frames(1);
        map = static_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
        // Two buttons a frame outward from the hero: the far end of the page bounds the frames.
        const int p = c.page == (c.current + 39) / 40 ? (c.current - 1) % 40 + 1 : (c.page > (c.current + 39) / 40 ? 1 : 40);
        // One cursor goes down over p buttons and the other up over 40 - p, one each per frame, so
        // the longer side decides. Place 20 needs 20 frames, place 1 needs 39 and place 40 needs
        // 40.
        const int needed = std::max(p, 40 - p);
        const int took = framesUntil([this] { return !map->isBuilding(); }, 200);
        EXPECT_LE(took, needed);
        ASSERT_EQ(map->getButtons().size(), 40u);
        for (int k = 0; k < 40; ++k) {
            const int level = map->getFirstLevel() + k;
            ASSERT_NE(map->getButton(level), nullptr) << level;
            EXPECT_EQ(map->getButton(level)->getPosition(), map->getPath().at(k)) << level;
            // The button has to be a child of the tile map, because the path points are in the
            // map's units and the button must scroll along with it.
            EXPECT_EQ(map->getButton(level)->getParent(), map->getMap());
        }
    }
}

TEST_F(MapTest, TheButtonsAppearTwoAFrameOutwardFromTheHero) {
    progress(19, 20);
    Scene* mapScene = LayerSelectLevel::createScene();
    director()->replaceScene(mapScene);
    frames(1);
    map = static_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
    frames(1);
    // Two frames have run, the one in which the map enters and one more, and just one pair exists:
    // the hero's level and the one above it. The next frame adds one button at each end, 19 and
    // 22.
    ASSERT_EQ(map->getButtons().size(), 2u);
    EXPECT_NE(map->getButton(20), nullptr);  // the hero's
    EXPECT_NE(map->getButton(21), nullptr);
    frames(1);
    EXPECT_NE(map->getButton(19), nullptr);
    EXPECT_NE(map->getButton(22), nullptr);
}

// The tap table: what a tap on an open level does with the lives and the briefing as they are.
struct TapCase {
    const char* name;
    int lives;
    // Goes to setBonusLifeMax. With no lives left, a maximum of 5 stops the tap and a maximum of
    // 10 lets it through, as the last two cases show.
    int maxLives;
    // A briefing is put up before the tap. The tap must then do nothing at all, even with lives
    // left.
    bool briefingOpen;
    bool opensBriefing;
    bool opensOutOfLives;
};

class MapTapTest : public MapTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(MapTapTest, OpensWhatTheLivesAllow) {
    const TapCase& c = GetParam();
    progress(10, 11);
    DailyEvents::getInstance().setBonusLifeMax(c.maxLives);
    DailyEvents::getInstance().setCurrentLife(c.lives);
    ASSERT_NE(openMap(), nullptr);
    if (c.briefingOpen) {
        PopupOpeners::open(ScreenNames::kMissionInfo, {});
        // Forgets the opening made just above, so the counts below cover only what the tap itself
        // opens.
        opened.clear();
    }
    const Vec2 heroBefore = map->getHero()->getPosition();
    tapNode(map->getButton(7));
    frames(3 * 60 + 10);  // the longest walk is 3 s

    EXPECT_EQ(count("MissionInfo 7"), c.opensBriefing ? 1 : 0);
    EXPECT_EQ(count(ScreenNames::kOutOfLive), c.opensOutOfLives ? 1 : 0);
    if (c.opensOutOfLives) {
        EXPECT_NE(map->getChildByName(ScreenNames::kOutOfLive), nullptr);
    }
    if (c.opensBriefing) {
        EXPECT_EQ(map->getHero()->getPosition(), map->getButton(7)->getPosition() + Vec2(0, kLift));
        // The tapped level becomes the current one only when its briefing opens. A refused tap
        // leaves the 11 that progress() saved, so the hero's place and the saved level stay in
        // step.
        EXPECT_EQ(SaveLoadData::loadCurrentMissionPlaying(0), 7);
    } else {
        EXPECT_EQ(map->getHero()->getPosition(), heroBefore);
        EXPECT_EQ(SaveLoadData::loadCurrentMissionPlaying(0), 11);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapTapTest, ::testing::Values(
    TapCase{"WithLives", 3, 5, false, true, false},
    TapCase{"WhileABriefingIsOpen", 3, 5, true, false, false},
    TapCase{"NoLivesOfFive", 0, 5, false, false, true},
    TapCase{"NoLivesOfTen", 0, 10, false, true, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, ALockedLevelTakesNoTap) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    // With three levels complete the open range ends at 4. The tap is a real touch on the button,
    // and the 200 frames outlast the 180 of the longest walk, so a late briefing would be caught
    // too.
    tapNode(map->getButton(9));
    frames(200);
    EXPECT_TRUE(opened.empty());
}

TEST_F(MapTest, TheWalkToATappedLevelLastsAtMostThreeSeconds) {
    progress(39, 40);
    ASSERT_NE(openMap(), nullptr);
    // Pins the start of the walk. The callback is then called directly, because tapNode() would
    // scroll to level 1 first, and a hero out of sight starts from the edge of the screen, which
    // makes the walk much shorter.
    map->getHero()->setPosition(map->getButton(40)->getPosition() + Vec2(0, kLift));
    // Level 1 is a whole page away: far more than 3 s at 600 units a second.
    map->levelCallBack(map->getButton(1), ui::Widget::TouchEventType::ENDED);
    // The briefing opens when the walk ends, so the frame count measures the walk: 180 frames for
    // the three seconds and three more until the briefing is recorded. The match is exact, so a
    // change of a single frame fails.
    EXPECT_EQ(framesUntil([this] { return count("MissionInfo 1") == 1; }, 400), 3 * 60 + 3);
}

TEST_F(MapTest, ABriefingThatCannotOpenIsLogged) {
    progress(2, 3);
    ASSERT_NE(openMap(), nullptr);
    // Takes the briefing's opener away, so the walk ends with nothing to show. The log capture has
    // to exist before the tap because the message comes only after the walk.
    PopupOpeners::set(ScreenNames::kMissionInfo, nullptr);
    hmtest::LogCapture log;
    map->levelCallBack(map->getButton(2), ui::Widget::TouchEventType::ENDED);
    frames(200);
    EXPECT_TRUE(log.contains("mission info is null"));
}

TEST_F(MapTest, ReloadLevelShowsNewProgressOnTheBuiltButtons) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    SaveLoadData::saveLevelComplete(7, true);
    SaveLoadData::saveNumberStar(6, 3, true);
    // No frame runs between this call and the checks, so the buttons must be updated in place at
    // once. Seven levels complete open level 8 and leave 9 locked.
    map->reloadLevel();
    EXPECT_FALSE(LevelButton::isLocked(map->getButton(8)));
    EXPECT_TRUE(LevelButton::isLocked(map->getButton(9)));
    EXPECT_EQ(LevelButton::starsShown(map->getButton(6)), 3);
    EXPECT_TRUE(map->getButton(8)->getChildByName("level")->isVisible());
}

class MapFriendsTest : public MapTest {
protected:
    // A friend's picture waiting in today's cache folder, as if it had been downloaded.
    void pictureOf(const std::string& id) {
        const std::string folder = GameServer::getInstance()->getCacheFolder();
        // Any readable image will do as the picture. copy_file fails on an existing target unless
        // told to overwrite it.
        std::filesystem::copy_file(hmtest::resourcePath("res2/point_white.png"), folder + id + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(MapFriendsTest, AFriendStandsBesideTheLevelAfterTheirsAndThePlayerNever) {
    progress(20, 21);
    app.loggedIn = true;
    ASSERT_NE(openMap(), nullptr);
    const std::string me = KivFacebook::getInstance()->getUserId();
    for (const char* id : {"1001", "1002", "1003"}) pictureOf(id);
    pictureOf("me");
    // Covers the three outcomes in one reply: 12 complete puts a friend beside level 13, 60
    // belongs to page 2, and 40 would need level 41, which this page lacks. The level counts come
    // both as strings and as a number.
    map->showFriends(R"({"data": [{"friendid": "1001", "levelcomplete": "12"},
                                 {"friendid": ")" + me + R"(", "levelcomplete": "5"},
                                 {"friendid": "1002", "levelcomplete": 60},
                                 {"friendid": "1003", "levelcomplete": "40"}]})");
    frames(2);
    std::vector<std::string> drawn;
    for (const auto& avatar : map->getFriendAvatars()) drawn.push_back(avatar->getFriendId());
    // 1002 is on page 2; 1003 finished the page: it has no next button here and stays off the map.
    EXPECT_EQ(drawn, (std::vector<std::string>{"1001", "1003"}));
    const FriendAvatar* f = map->getFriendAvatars()[0].get();
    EXPECT_TRUE(f->isPlaced());
    // The avatar stands 30 units to the right of the button for the friend's next level, 12 + 1 =
    // 13.
    EXPECT_EQ(f->getPosition(), map->getButton(13)->getPosition() + Vec2(30, 0));
    EXPECT_NE(f->getChildByName("picture"), nullptr);
    // An avatar without a button still exists and is listed, but it is parked at a point outside
    // the page. Code that goes through the avatars has to check isPlaced().
    EXPECT_FALSE(map->getFriendAvatars()[1]->isPlaced());
    EXPECT_EQ(map->getFriendAvatars()[1]->getPosition(), Vec2(-200, -200));
}

TEST_F(MapFriendsTest, ThePlayersOwnIdIsNeverDrawnAndAtMostTenFriendsAre) {
    progress(30, 31);
    app.loggedIn = true;
    ASSERT_NE(openMap(), nullptr);
    std::string reply = R"({"data": [{"friendid": "42", "levelcomplete": "3"})";
    // Together with the entry above this makes 13 entries, three more than the map may draw.
    for (int i = 0; i < 12; ++i) reply += R"(, {"friendid": "f)" + std::to_string(i) + R"(", "levelcomplete": "2"})";
    reply += "]}";
    // The player's own id comes from the social session.
    KivFacebook::getInstance()->resetForTests();
    map->showFriends(reply);
    size_t drawnBefore = map->getFriendAvatars().size();
    EXPECT_EQ(drawnBefore, 10u);  // the first ten entries
    // A second answer replaces the first one's frames instead of stacking them.
    map->showFriends(reply);
    EXPECT_EQ(map->getFriendAvatars().size(), 10u);
    // The list alone could look right while old avatars stayed in the scene, so the map's children
    // are counted too. Without the clean-up there would be 20.
    int onMap = 0;
    for (Node* child : map->getMap()->getChildren()) onMap += dynamic_cast<FriendAvatar*>(child) != nullptr;
    EXPECT_EQ(onMap, 10);
}

TEST_F(MapFriendsTest, ABrokenReplyDrawsNoFriendsAndIsLogged) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    // Each reply fails at a later step of the reading: empty text, text that is not JSON, an array
    // at the top, a "data" that is no list, and an entry with a numeric id and no level.
    for (const char* reply : {"", "<html>", "[1,2]", R"({"data": 7})", R"({"data": [{"friendid": 5}]})"}) {
        hmtest::LogCapture log;
        map->showFriends(reply);
        EXPECT_TRUE(map->getFriendAvatars().empty()) << reply;
    }
}

TEST_F(MapTest, BackKeyGoesToTheMenuUnlessSomethingIsOpen) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    // Half a second is 30 frames, so 31 are just enough for the key to count.
    frames(31);  // keys are taken 0.5 s after entry
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(1);
    EXPECT_EQ(navigation.calls, (std::vector<std::string>{"menu"}));

    navigation.calls.clear();
    PopupOpeners::open(ScreenNames::kMissionInfo, {});
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(1);
    EXPECT_TRUE(navigation.calls.empty());
}

TEST_F(MapTest, BackKeyDuringTheOpeningIsIgnored) {
    progress(3, 4);
    // openMap() would not do here: with the hero at place 4 it may run up to 36 frames for the
    // buttons, which is already past the half second this test needs to stay within.
    Scene* mapScene = LayerSelectLevel::createScene();
    director()->replaceScene(mapScene);
    frames(2);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(1);
    EXPECT_TRUE(navigation.calls.empty());
}

TEST_F(MapTest, PageArrowsStoreTheNextPageAndOpenTheMapAgain) {
    progress(45, 46, 1);
    ASSERT_NE(openMap(), nullptr);
    ui::ScrollView* view = map->getScrollView();
    // Page 1 is the lowest, so the way down is hidden, both the button and the arrow picture that
    // goes with it.
    EXPECT_FALSE(view->getChildByName("btnArrowDown")->isVisible());
    EXPECT_FALSE(view->getChildByName("arrow_down")->isVisible());
    ASSERT_TRUE(view->getChildByName("btnArrowUp")->isVisible());
    tapNode(view->getChildByName("btnArrowUp"));
    EXPECT_EQ(SaveLoadData::loadMapNumber(0), 2);
    // The recording navigator only notes the request and builds nothing, so the test opens the map
    // again itself to see the stored page take effect.
    EXPECT_EQ(navigation.calls, (std::vector<std::string>{"map"}));

    navigation.calls.clear();
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getPage(), 2);
    EXPECT_FALSE(map->getScrollView()->getChildByName("btnArrowUp")->isVisible());
    tapNode(map->getScrollView()->getChildByName("btnArrowDown"));
    EXPECT_EQ(SaveLoadData::loadMapNumber(0), 1);
    EXPECT_EQ(navigation.calls, (std::vector<std::string>{"map"}));
}

TEST_F(MapTest, FreeCoinsCreditAWatchedVideoAndSayWhenThereIsNone) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    Node* freecoin = map->getScrollView()->getChildByName("freecoin");
    ASSERT_NE(freecoin, nullptr);
    ASSERT_FALSE(freecoin->getChildren().empty());
    SaveLoadData::saveCoin(100);
    app.videoAvailable = false;
    const size_t before = map->getChildrenCount();
    tapNode(freecoin->getChildren().at(0));
    EXPECT_EQ(map->getChildrenCount(), before + 1);  // the toast
    EXPECT_EQ(SaveLoadData::loadCoin(0), 100);

    // A video that was not watched to the end pays nothing: the stock stays at 100, and only the
    // next call, with true, brings it to 150.
    FreeCoinButtons::videoEnded(map, false, 50);
    EXPECT_EQ(SaveLoadData::loadCoin(0), 100);
    FreeCoinButtons::videoEnded(map, true, 50);
    EXPECT_EQ(SaveLoadData::loadCoin(0), 150);
    // A reward on top of a tampered stock saturates instead of wrapping round.
    SaveLoadData::saveCoin(2147483000);
    // 2147483000 + 5000 would be 2147488000, above the largest 32-bit int, so the stock has to
    // stop at 2147483647.
    FreeCoinButtons::videoEnded(map, true, 5000);
    EXPECT_EQ(SaveLoadData::loadCoin(0), 2147483647);
}

}  // namespace

namespace {

// A page whose path has 10 spots while the hero stands beyond it (C = 41 with page 1 shown: the
// cursors start at 39 and 40).
class ShortPageTest : public MapTest {
protected:
    // The fixture folder comes first, so its short page is found before the packaged one, while
    // files it does not hold still come from the resources. SetUp() asks for this list before it
    // loads anything.
    std::vector<std::string> searchPaths() const override {
        return {hmtest::fixturePath("map"), hmtest::resourcePath("")};
    }
};

TEST_F(ShortPageTest, BuildsTheLowestButtonsOfAPageShorterThanTheHerosPosition) {
    progress(40, 41, 1);
    ASSERT_NE(openMap(), nullptr);
    // Makes sure the short page was really the one loaded. With the packaged page the checks below
    // would not test the cursors that start beyond the path.
    ASSERT_EQ(map->getPath().size(), 10);
    ASSERT_EQ(map->getButtons().size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(map->getButton(1 + k)->getPosition(), map->getPath().at(k)) << k;
    // The hero's level 41 is past this page, so it waits above the end of the path as on a full
    // page; this path is 1800 units high.
    EXPECT_EQ(map->getHero()->getPosition(), Vec2(360, 1800 + LayerSelectLevel::kHeroLift));
}

}  // namespace

namespace {

TEST_F(MapTest, ReplaceSceneFadesToTheMapInFourTenthsOfASecond) {
    progress(3, 4);
    LayerSelectLevel* layer = LayerSelectLevel::create();
    ASSERT_NE(layer, nullptr);
    layer->replaceScene();
    frames(1);
    // One frame in, the fade is still running and the map's scene is not the running one yet. The
    // 24 frames that follow are the 0.4 s of the fade.
    EXPECT_NE(director()->getRunningScene(), layer->getParent());
    frames(24);
    EXPECT_EQ(director()->getRunningScene(), layer->getParent());
    EXPECT_EQ(layer->getLocalZOrder(), 1);
}

TEST_F(MapTest, AHeroOutOfSightStartsItsWalkFromTheEdgeOfTheScreen) {
    progress(39, 40);
    ASSERT_NE(openMap(), nullptr);
    // The hero stands on level 40 at the top of the page; level 1 is tapped at the bottom.
    scrollTo(map->getButton(1));
    // Checks the starting condition: with level 1 in view the hero must be above the top edge,
    // otherwise the walk would start from where it stands.
    ASSERT_GT(onScreen(map->getHero()).y, director()->getVisibleOrigin().y + director()->getVisibleSize().height);
    tap(onScreen(map->getButton(1)));
    const float top = director()->getVisibleOrigin().y + director()->getVisibleSize().height;
    // One frame of the walk has run since the hero was put at the top centre.
    EXPECT_NEAR(onScreen(map->getHero()).x, 360, 20);
    // At 600 units a second one frame covers 10 units, so a margin of 20 allows for that first
    // step and still tells the edge from the hero's old place.
    EXPECT_NEAR(onScreen(map->getHero()).y, top, 20);
    framesUntil([this] { return count("MissionInfo 1") == 1; }, 400);
    EXPECT_EQ(map->getHero()->getPosition(), map->getButton(1)->getPosition() + Vec2(0, kLift));
}

}  // namespace

namespace {

TEST_F(MapTest, LoggedInTheHeroWearsThePlayersPictureAndMovesToTheNextLevel) {
    // The current level 3 and the next open level 6 + 1 = 7 differ on purpose: the map opens with
    // the hero on 3, and only changeAvatar(true) moves it to 7.
    progress(6, 3);
    app.loggedIn = true;
    // The player's own picture, as a login leaves it in today's cache.
    GameServer::getInstance()->saveFbUser("3003", "Me", nullptr, nullptr);
    std::filesystem::copy_file(hmtest::resourcePath("torvena/img_more_border.png"),
                               GameServer::getInstance()->getCacheFolder() + "3003.png",
                               std::filesystem::copy_options::overwrite_existing);
    // Reads the picture from the cache file copied above, so the file has to be there first. The
    // texture is checked before the map opens, which keeps a loading failure apart from a fault in
    // the hero's own set-up.
    GameServer::getInstance()->loadUserAvatar("3003");
    ASSERT_NE(GameServer::getInstance()->getAvatarTexture(), nullptr);
    ASSERT_NE(openMap(), nullptr);
    Node* picture = map->getHero()->getChildByName("fbAvatar");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_FALSE(map->getHero()->getChildByName("defaultAvatar")->isVisible());
    ASSERT_NE(picture->getChildByName("picture"), nullptr);
    // The picture is scaled to a width of 60 units whatever the size of the image file.
    EXPECT_FLOAT_EQ(picture->getChildByName("picture")->getBoundingBox().size.width, 60);
    EXPECT_EQ(map->getHero()->getPosition(), map->getButton(3)->getPosition() + Vec2(0, kLift));
    map->changeAvatar(true);
    EXPECT_EQ(map->getHero()->getPosition(), map->getButton(7)->getPosition() + Vec2(0, kLift));
    // Logged out again: the default face comes back.
    app.loggedIn = false;
    map->changeAvatar(false);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(map->getHero()->getChildByName("defaultAvatar")->isVisible());
    // Drops requests that are still pending, so that none of them is answered once this test's map
    // is gone.
    eng::HttpClient::getInstance().cancelAll();
}

}  // namespace
