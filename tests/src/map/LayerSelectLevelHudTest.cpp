// The map bars through the real map: lives and the life timer (including the change of year),
// the daily badges, the shop and daily buttons opening their popups once, the one-time bonus
// items and unlocks, the rating prompt, the back key and the bottom bar when logged in.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/Clock.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/Widget.h"
#include "src/economy/StoreItem.h"
#include "src/map/BonusItems.h"
#include "src/online/DesktopApplication.h"
#include "src/online/NDKHelper.h"
#include "src/online/OnlineServices.h"
#include "src/progress/WinNumber.h"
#include "support/LogCapture.h"
#include "tests/src/map/MapFixture.h"

using namespace eng;
using maptest::MapTest;

namespace {

// 2026-06-15 12:00:00 UTC.
constexpr std::time_t kNoon = 1781524800;

// Opens the real map over saved progress and reads back what its bars show and which popups they
// open. Lives, badges, wins and login state are set before the map is opened, because the bars
// pick them up as they are built. Time runs on two tracks: a fixed clock supplies the date, while
// frames drive timers and animations, so a countdown needs both moved. Buttons are tapped at their
// place on screen, and popups are then looked up by name beneath the bars. The tests of bonus
// items, the rating prompt and the back key also count frames, as those steps follow one another.
struct LivesCase {
    const char* name;
    int lives;
    int maxLives;
    int secondsToNext;  // from now, when below the maximum
    const char* time;
    const char* total;
};

// WithParamInterface adds the parameter to the existing map fixture; TestWithParam would bring in
// a second test base class.
class HudLivesTest : public MapTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(HudLivesTest, ShowsLivesAndTheTimeToTheNextOne) {
    const LivesCase& c = GetParam();
    // The clock is fixed before the due time is computed, so the seconds left are exact and do not
    // depend on how long the map takes to open.
    ScopedFixedClock clock(kNoon);
    DailyEvents& daily = DailyEvents::getInstance();
    daily.setBonusLifeMax(c.maxLives);
    daily.setCurrentLife(c.lives);
    daily.setTimeToAddLife(DailyEvents::getCurrentTime() + c.secondsToNext);
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    map->getHud()->updateUI(0);
    EXPECT_EQ(map->getHud()->topText("lbLifeTime"), c.time);
    EXPECT_EQ(map->getHud()->topText("lbLifeTotal"), c.total);
}

// 125 s reads 2:05 and 1799 s reads 29:59, with seconds padded to two digits. With a maximum of
// ten the bar shows Full and 10 although 3 lives are stored and a wait is running.
INSTANTIATE_TEST_SUITE_P(Cases, HudLivesTest, ::testing::Values(
    LivesCase{"ThreeOfFive", 3, 5, 125, "2:05", "3"},
    LivesCase{"FiveOfFive", 5, 5, 0, "Full", "5"},
    LivesCase{"MaximumTen", 3, 10, 125, "Full", "10"},
    LivesCase{"NoneOfFive", 0, 5, 1799, "29:59", "0"}),
    [](const ::testing::TestParamInfo<LivesCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, TheTimerCountsDownEverySecondAndALifeThatCameDueIsCredited) {
    ScopedFixedClock clock(kNoon);
    DailyEvents::getInstance().setCurrentLife(3);
    DailyEvents::getInstance().setTimeToAddLife(DailyEvents::getCurrentTime() + 2);
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getHud()->topText("lbLifeTime"), "0:02");
    // Moving the clock alone changes no label; the 60 frames that follow give the once-a-second
    // update its turn.
    clock.advance(1);
    frames(60);
    EXPECT_EQ(map->getHud()->topText("lbLifeTime"), "0:01");
    // Three seconds have now passed against a wait of two, so the life is one second overdue and
    // must be credited.
    clock.advance(2);
    frames(60);
    EXPECT_EQ(map->getHud()->topText("lbLifeTotal"), "4");
    // The stored lives are checked next to the label, since a bar that merely displayed 4 would
    // lose the life on the next visit.
    EXPECT_EQ(DailyEvents::getInstance().getCurrentLife(), 4);
}

TEST_F(MapTest, AtTheChangeOfYearTheTimerShowsTheRepairedWait) {
    // 31 December, 23:50: the next life is due at 00:10, written on the old year's clock.
    ScopedFixedClock clock(1798761600 - 600);
    DailyEvents::getInstance().setCurrentLife(2);
    // 1200 s from 23:50 is 00:10, which lies past the point where the yearly clock starts again.
    DailyEvents::getInstance().setTimeToAddLife(DailyEvents::getCurrentTime() + 1200);
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(map->getHud()->topText("lbLifeTime"), "20:00");
    clock.set(1798761600 + 60);  // 1 January, 00:01: the clock has fallen back to day 0
    frames(60);
    const std::string shown = map->getHud()->topText("lbLifeTime");
    // Takes the digits before the colon, so 20:00 gives 20. A text such as Full would make stoi
    // throw and fail the test.
    const int minutes = std::stoi(shown.substr(0, shown.find(':')));
    // Left as written, the due time would lie almost a year ahead of the restarted clock. The
    // bound accepts any repaired wait of up to half an hour, not one exact value.
    EXPECT_LE(minutes, 30) << shown;
}

struct BadgeCase {
    const char* name;
    int missionsClaimed;
    bool spinUsed;
    bool missionsBadge;
    const char* missionsLeft;
    bool spinBadge;
};

class HudBadgeTest : public MapTest, public ::testing::WithParamInterface<BadgeCase> {
protected:
    // Counts a badge as shown when the button exists, has children and all of them are visible, so
    // a half-hidden badge counts as hidden.
    bool shown(const char* button) const {
        Node* node = map->getHud()->findTopWidget(button);
        // Without the test for children a button with no badge would fall through the loop and be
        // reported as shown.
        if (!node || node->getChildren().empty()) return false;
        for (Node* badge : node->getChildren()) {
            if (!badge->isVisible()) return false;
        }
        return true;
    }
};

TEST_P(HudBadgeTest, ShowWhatIsLeftToDoToday) {
    const BadgeCase& c = GetParam();
    DailyEvents& daily = DailyEvents::getInstance();
    // Missions are claimed from index 0 upwards, so a count of 3 marks 0, 1 and 2.
    for (int i = 0; i < c.missionsClaimed; ++i) daily.saveDailyMissionCompleted(i, true);
    daily.setDailySpin(c.spinUsed ? 1 : 0);
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    EXPECT_EQ(shown("btnDailyEvents"), c.missionsBadge);
    // The number is read when its badge is up; with all seven claimed the label's text no longer
    // matters.
    if (c.missionsBadge) {
        EXPECT_EQ(map->getHud()->topText("lbNumberEvents"), c.missionsLeft);
    }
    EXPECT_EQ(shown("btnSlot"), c.spinBadge);
    // The expected value comes from the daily state itself, as the cases set nothing for the
    // sign-in bonus.
    EXPECT_EQ(shown("btnSignIn"), daily.isDailySignInBonus());
}

// The number is what remains of seven missions: 7 - 3 = 4 in the second case, and no badge at 0.
// The spin badge is independent of it and shows until the spin is used.
INSTANTIATE_TEST_SUITE_P(Cases, HudBadgeTest, ::testing::Values(
    BadgeCase{"NothingDone", 0, false, true, "7", true},
    BadgeCase{"ThreeClaimedAndSpun", 3, true, true, "4", false},
    BadgeCase{"AllSevenClaimed", 7, false, false, "", true}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, ShopAndDailyButtonsOpenTheirPopupOnceOntoTheHud) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    LayerSelectLevelHud* hud = map->getHud();
    ui::Widget* coin = hud->findTopWidget("btnCoinAdd");
    ASSERT_NE(coin, nullptr);
    tap(onScreen(coin));
    // The second tap comes with the store already up and must not stack another one.
    tap(onScreen(coin));
    EXPECT_EQ(count(ScreenNames::kStoreCoin), 1);
    EXPECT_NE(hud->getChildByName(ScreenNames::kStoreCoin), nullptr);
    EXPECT_EQ(hud->getChildByName(ScreenNames::kStoreCoin)->getLocalZOrder(), 10);

    // Each pass starts with the coin store open, removes it, tries one button and opens the store
    // again at its end. The lookups here and after the loop depend on that, as they use the store
    // without a null check.
    for (const auto& [button, popup] : std::vector<std::pair<const char*, const char*>>{
             {"btnLifeAdd", ScreenNames::kBuyLive}, {"btnSignIn", ScreenNames::kDailyBonus},
             {"btnDailyEvents", ScreenNames::kDailyMission}}) {
        hud->getChildByName(ScreenNames::kStoreCoin)->removeFromParent();  // out of the way of the taps
        hmtest::LogCapture quiet;
        // Forced visible so that the tap reaches the button whatever today's state has done to it.
        map->getHud()->findTopWidget(button)->setVisible(true);
        tap(onScreen(hud->findTopWidget(button)));
        EXPECT_EQ(count(popup), 1) << button;
        ASSERT_NE(hud->getChildByName(popup), nullptr) << button;
        // Removed before the next pass, so that it neither covers the next button nor adds to a
        // later count.
        hud->getChildByName(popup)->removeFromParent();
        PopupOpeners::open(ScreenNames::kStoreCoin, PopupRequest{hud, 0, -1, nullptr, {}});
    }
    ui::Widget* setting = hud->findBottomWidget("btnSetting");
    ASSERT_NE(setting, nullptr);
    hud->getChildByName(ScreenNames::kStoreCoin)->removeFromParent();
    tap(onScreen(setting));
    EXPECT_EQ(count(ScreenNames::kSetting), 1);
}

TEST_F(MapTest, AButtonWhosePopupIsNotBuiltLogsAndOpensNothing) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    // Capturing starts after the map has opened, so the line found below comes from the tap.
    hmtest::LogCapture log;
    tap(onScreen(map->getHud()->findTopWidget("btnSlot")));
    EXPECT_TRUE(log.contains("LayerSlotMachine"));
    EXPECT_EQ(map->getHud()->getChildByName(ScreenNames::kSlotMachine), nullptr);
}

struct BonusCase {
    const char* name;
    int levelComplete;
    const char* item;  // "" for none
    std::vector<int> unlocked;
};

class HudBonusTest : public MapTest, public ::testing::WithParamInterface<BonusCase> {};

// Follows one bonus from the frame it is given to the next visit, and also checks which items the
// progress has unlocked.
TEST_P(HudBonusTest, GivesTheBonusOfTheLevelOnceAndUnlocksByProgress) {
    const BonusCase& c = GetParam();
    progress(c.levelComplete, c.levelComplete + 1);
    // An empty name means that no bonus is due, and the null item then steers the rest of the
    // test.
    StoreItem* item = *c.item ? ItemConfig::getInstance()->getStoreItemByName(c.item) : nullptr;
    if (*c.item) {
        ASSERT_NE(item, nullptr);
    }
    // The amount is compared as a difference, so it does not matter how many the save already
    // holds.
    const int before = item ? SaveLoadData::loadItemAmount(item->id, 0) : 0;
    // Build the map without running its frames: the check runs 0.4 s after the bars.
    Scene* mapScene = LayerSelectLevel::createScene();
    director()->replaceScene(mapScene);
    // One frame lets the director swap the scene in; the frames counted from here on then line up
    // with the 0.4 s delay.
    frames(1);
    map = static_cast<LayerSelectLevel*>(mapScene->getChildren().at(0));
    LayerSelectLevelHud* hud = map->getHud();
    const int checkedAfter = framesUntil([hud] { return hud->getChildByName(BonusItems::kPanelName) != nullptr; }, 60);
    for (int id = 1; id <= 4; ++id) {
        const bool expected = std::find(c.unlocked.begin(), c.unlocked.end(), id) != c.unlocked.end();
        EXPECT_EQ(SaveLoadData::loadUnclockItem(id, false), expected) << "item " << id;
    }
    if (!item) {
        // The frame helper returns one more than its limit when the condition never holds, here 60
        // + 1.
        EXPECT_EQ(checkedAfter, 61);  // never came
        return;
    }
    // 0.4 s at 60 frames a second is 24.
    EXPECT_EQ(checkedAfter, 24);
    EXPECT_EQ(SaveLoadData::loadItemAmount(item->id, 0), before + 1);
    Node* panel = hud->getChildByName(BonusItems::kPanelName);
    EXPECT_EQ(panel->getLocalZOrder(), 20);
    EXPECT_EQ(plays(BonusItems::kSound), 1);
    // Counted while the panel is up, so that the toast can be recognised as exactly one more
    // child.
    const size_t children = hud->getChildrenCount();
    // Stops one frame before the two seconds are over, to show that the toast does not come early.
    frames(119);
    EXPECT_EQ(hud->getChildrenCount(), children);
    frames(1);  // 2 s: the toast
    EXPECT_EQ(hud->getChildrenCount(), children + 1);
    frames(30);  // 0.5 s more: the panel goes
    EXPECT_EQ(hud->getChildByName(BonusItems::kPanelName), nullptr);

    // The next visit gives nothing more.
    ASSERT_NE(openMap(25), nullptr);
    EXPECT_EQ(SaveLoadData::loadItemAmount(item->id, 0), before + 1);
    EXPECT_EQ(map->getHud()->getChildByName(BonusItems::kPanelName), nullptr);
}

// The bonus belongs to one exact level while unlocks add up: level 9 gives no item but has 1 and 2
// open, and level 12 gives none but has all four open.
INSTANTIATE_TEST_SUITE_P(Cases, HudBonusTest, ::testing::Values(
    BonusCase{"Level4", 4, "", {}},
    BonusCase{"Level5", 5, "breakpet", {1}},
    BonusCase{"Level6", 6, "refresh", {1, 2}},
    BonusCase{"Level9", 9, "", {1, 2}},
    BonusCase{"Level10", 10, "bomb_c", {1, 2, 3}},
    BonusCase{"Level11", 11, "bomb_r", {1, 2, 3, 4}},
    BonusCase{"From9To12", 12, "", {1, 2, 3, 4}}),
    [](const ::testing::TestParamInfo<BonusCase>& info) { return std::string(info.param.name); });

TEST_F(MapTest, TheRatingPromptComesAtTheWinPopupsThresholdAndResetsTheCount) {
    struct Case {
        int wins;
        bool prompt;
    };
    // One win below the threshold brings no prompt and keeps the count; the threshold itself
    // brings it and sets the count to 0. The prompting case runs last because the checks after the
    // loop use the prompt it leaves open.
    for (const Case c : {Case{WinNumber::kRatingThreshold - 1, false}, Case{WinNumber::kRatingThreshold, true}}) {
        WinNumber::save(c.wins);
        progress(3, 4);
        ASSERT_NE(openMap(20), nullptr);
        EXPECT_EQ(map->getHud()->getChildByName(ScreenNames::kRateGame) != nullptr, c.prompt) << c.wins;
        EXPECT_EQ(WinNumber::load(), c.prompt ? 0 : c.wins);
    }
    // The prompt closes with its close button, and "yes" leaves it up.
    Node* prompt = map->getHud()->getChildByName(ScreenNames::kRateGame);
    ASSERT_NE(prompt, nullptr);
    auto* popup = static_cast<Popup*>(prompt);
    ui::Widget* yes = static_cast<ui::Widget*>(popup->find("btnYes"));
    ASSERT_NE(yes, nullptr);
    tap(onScreen(yes));
    // Forty frames is also the time allowed for closing further down, so a prompt that was wrongly
    // closing would be gone by now.
    frames(40);
    EXPECT_NE(map->getHud()->getChildByName(ScreenNames::kRateGame), nullptr);
    tap(onScreen(popup->find("btnClose")));
    frames(40);
    EXPECT_EQ(map->getHud()->getChildByName(ScreenNames::kRateGame), nullptr);
}

TEST_F(MapTest, TheRatingPromptWaitsUntilABonusItemsPanelHasGone) {
    // The tenth win of a player who wins every level is level 10, which also brings a bonus item:
    // its panel would stand over the prompt's text.
    WinNumber::save(WinNumber::kRatingThreshold);
    // Level 10 brings bomb_c, so both the panel and the prompt are due on this visit.
    progress(10, 11);
    ASSERT_NE(openMap(30), nullptr);
    EXPECT_NE(map->getHud()->getChildByName(BonusItems::kPanelName), nullptr);
    EXPECT_EQ(map->getHud()->getChildByName(ScreenNames::kRateGame), nullptr);
    framesUntil([this] { return map->getHud()->getChildByName(BonusItems::kPanelName) == nullptr; }, 400);
    // The wait above gives up silently at its limit, so the panel's absence is checked again here.
    EXPECT_EQ(map->getHud()->getChildByName(BonusItems::kPanelName), nullptr);
    frames(5);
    EXPECT_NE(map->getHud()->getChildByName(ScreenNames::kRateGame), nullptr);
    // The count is cleared when the prompt has really come, so being held back by the panel does
    // not cost the player the prompt.
    EXPECT_EQ(WinNumber::load(), 0);
}

TEST_F(MapTest, BackKeyClosesTheSignInPopupAndDoesNothingWithTheSlotMachineOpen) {
    progress(3, 4);
    ASSERT_NE(openMap(31), nullptr);
    LayerSelectLevelHud* hud = map->getHud();
    PopupOpeners::open(ScreenNames::kDailyBonus, PopupRequest{hud, 0, -1, nullptr, {}});
    ASSERT_NE(hud->getChildByName(ScreenNames::kDailyBonus), nullptr);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    frames(40);
    EXPECT_EQ(hud->getChildByName(ScreenNames::kDailyBonus), nullptr);
    // No navigation call means that the key was used up by the popup and did not also leave the
    // map.
    EXPECT_TRUE(navigation.calls.empty());

    Node* slot = maptest::StandInPopup::create(ScreenNames::kSlotMachine);
    static_cast<Popup*>(slot)->addToOpener(hud);
    director()->queueKey(EventKeyboard::KeyCode::KEY_BACK, false);
    // The same 40 frames that were enough to close the sign-in popup, so a slot machine still open
    // was not closed at all.
    frames(40);
    EXPECT_NE(hud->getChildByName(ScreenNames::kSlotMachine), nullptr);
    EXPECT_TRUE(navigation.calls.empty());
}

TEST_F(MapTest, LoggedInTheInboxBarTakesTheBottomBarsPlace) {
    progress(3, 4);
    // Set before the map opens, because the choice between the two bottom bars is made while the
    // bars are built.
    app.loggedIn = true;
    eng::Node* slotSeen = nullptr;
    // The opener notes which node it is given and adds a plain named node there, which shows both
    // where the inbox goes and that it was asked for.
    PopupOpeners::set(ScreenNames::kInboxBar, [&slotSeen](const PopupRequest& r) {
        slotSeen = r.opener;
        r.opener->addChild(Node::create(), 1, ScreenNames::kInboxBar);
    });
    ASSERT_NE(openMap(), nullptr);
    LayerSelectLevelHud* hud = map->getHud();
    EXPECT_EQ(slotSeen, hud->getBottomSlot());
    EXPECT_NE(hud->getBottomSlot()->getChildByName(ScreenNames::kInboxBar), nullptr);
    EXPECT_EQ(hud->getBottomBar(), nullptr);
}

// With no opener set for the inbox bar the map must keep a usable bottom bar, even though the
// player is logged in.
TEST_F(MapTest, LoggedInWithoutAnInboxBarTheLoggedOutBarStays) {
    progress(3, 4);
    app.loggedIn = true;
    ASSERT_NE(openMap(), nullptr);
    EXPECT_NE(map->getHud()->getBottomBar(), nullptr);
    EXPECT_NE(map->getHud()->findBottomWidget("btnSetting"), nullptr);
}

TEST_F(MapTest, TheGiftShowsOnlyWhenThereIsAPromotionToOpen) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    ui::Widget* gift = map->getHud()->findBottomWidget("btnGift");
    ASSERT_NE(gift, nullptr);
    // Both states are checked, as a hidden button that stayed enabled might still take touches.
    EXPECT_FALSE(gift->isEnabled());
    EXPECT_FALSE(gift->isVisible());
}

TEST_F(MapTest, TheMapStartsItsMusicWhenNoneIsPlaying) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    bool played = false;
    // Searches inside the recorded text, as a call holds more than the file name, and keeps a hit
    // once it is found.
    for (const std::string& call : audio->calls()) played = played || call.find("sfx/background.mp3") != std::string::npos;
    EXPECT_TRUE(played);
}

}  // namespace

namespace {

// The social login from the bar against the desktop application in development mode, with a game
// server that cannot be reached: the login succeeds, the registration fails, and the bar shows
// the failure notice after logging out again.
class HudLoginTest : public MapTest {
protected:
    // The base fixture goes first, so that its transport can then be replaced. Clearing the
    // application and resetting the helper remove any login left by an earlier test before the
    // services are installed.
    void SetUp() override {
        MapTest::SetUp();
        AppTransport::install(nullptr);  // the desktop application answers
        DesktopApplication::getInstance().clear();
        DesktopApplication::getInstance().setDevelopmentMode(true);
        NDKHelper::reset();
        OnlineServices::install();
    }
    // Open requests are cancelled first, so that no late answer reaches services that have been
    // taken down; the base fixture is released last because it was set up first.
    void TearDown() override {
        HttpClient::getInstance().cancelAll();
        OnlineServices::uninstall();
        NDKHelper::reset();
        DesktopApplication::getInstance().setDevelopmentMode(false);
        DesktopApplication::getInstance().clear();
        MapTest::TearDown();
    }
};

TEST_F(HudLoginTest, ARegistrationThatFailsLogsOutAndShowsTheFailure) {
    progress(3, 4);
    ASSERT_NE(openMap(), nullptr);
    LayerSelectLevelHud* hud = map->getHud();
    tap(onScreen(hud->findBottomWidget("btnFacebook")));
    // Frames here run faster than the network answers, so each check waits briefly for HTTP
    // activity. The count exceeds 3000 when the notice never came, which makes the comparison
    // false.
    const bool failed = framesUntil([hud] {
        HttpClient::getInstance().waitForActivity(5);
        return hud->getChildByName("fbFailed") != nullptr;
    }, 3000) <= 3000;
    EXPECT_TRUE(failed);
    // A login whose registration failed must not remain, or the player would be logged in without
    // being known to the game server.
    EXPECT_FALSE(KivFacebook::getInstance()->isLoggedIn());
    EXPECT_EQ(hud->getChildByName("fbSuccess"), nullptr);
    EXPECT_NE(hud->getBottomBar(), nullptr);  // still the logged-out bar
}

}  // namespace
