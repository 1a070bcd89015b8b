// The level-end and pause flows through the real gameplay scene with scripted touches: the win
// popup's saves, coins and count-up, the rate dialog, the offers, the pause popup's lives rules
// and the quit confirmation, and one whole level from the briefing to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/economy/StoreItem.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerGameOVer.h"
#include "src/session/LayerOutOfMove.h"
#include "src/session/LayerOutOfTime.h"
#include "src/session/LayerPause.h"
#include "src/session/LayerQuitLevel.h"
#include "src/session/MissionInfo.h"
#include "src/session/SelectBoosters.h"
#include "src/support/Sound.h"
#include "tests/src/game/FlowFixture.h"

using namespace eng;

namespace {

constexpr int kLevel = 4;  // open_8x9.tmx: 20 moves, target 100, stars 100 / 200 / 300

// The tests here reach a level's end by writing Hud counters and opening the popup directly, not
// by playing. Colouring the pets apart in SetUp leaves a board with no ready chain, so nothing on
// it depends on the pets the level dealt.
class LevelFlowTest : public gametest::FlowTest {
protected:
    void SetUp() override {
        openLevel("open_8x9.tmx", kLevel);
        h.colourApart();
    }
    Hud* hud() { return h.hud(); }
    Level* level() { return h.level(); }
    // The Hud's final numbers as the end of a level leaves them.
    void result(int score, int starCount) {
        // The true score and the displayed one are separate counters. Setting both to one value
        // models a display that has caught up; the true-score test sets them apart on purpose.
        hud()->setCounter(&HudCounters::score, score);
        hud()->setCounter(&HudCounters::scoreShown, score);
        hud()->setCounter(&HudCounters::starCount, starCount);
    }
    // The counters must be written before open(), because open() does the saving: callers read the
    // stored coins, stars and best score straight after this returns, with no frame run in
    // between.
    LayerEndGame* win(int score, int starCount) {
        result(score, starCount);
        return LayerEndGame::open(hud(), level());
    }
    // Counts how often the application has received a message of this name so far. Earlier
    // messages stay in the list, so a caller takes the count before and after and compares the
    // two.
    int messages(const std::string& name) {
        const std::vector<std::string> names = DesktopApplication::getInstance().receivedNames();
        return int(std::count(names.begin(), names.end(), name));
    }
    // Pauses with the back key, as the player does.
    LayerPause* pause() {
        // The key is scripted for the next frame, since the current one has already run. The 40
        // frames then let the pause popup open and finish its opening, so its buttons can be
        // pressed at once.
        h.backKey(h.frame() + 1);
        h.run(40);
        return child<LayerPause>(ScreenNames::kPause);
    }
    // Lays three red pets on the bottom row and drags through them.
    void playAChain() {
        for (int c = 0; c < 3; ++c) h.setPet(c, 0, 1);
        h.setPet(3, 0, 2);
        for (int c = 0; c < 4; ++c) h.setPet(c, 1, 3 + c % 2);
        h.runUntil(h.drag({{0, 0}, {1, 0}, {2, 0}}, h.frame() + 1));
    }
};

// Three wins in a row on the same stored progress. The reward is 10 coins per star above the
// stored number: 0 to 1 star gives 10, 1 to 3 gives 20, and 3 again gives 0.
TEST_F(LevelFlowTest, CoinsComeOnlyForNewStars) {
    const int coins = SaveLoadData::loadCoin(0);
    struct Win {
        int score;
        int stars;
        int reward;
    };
    // The coins expected beyond the starting amount, which adds up over the wins to 10, 30 and 30.
    // The stored coins are compared with this running sum, so a reward paid twice would show.
    int total = 0;
    for (const Win& w : {Win{120, 1, 10}, Win{320, 3, 20}, Win{330, 3, 0}}) {
        LayerEndGame* popup = win(w.score, w.stars);
        ASSERT_NE(popup, nullptr);
        total += w.reward;
        EXPECT_EQ(popup->getStars(), w.stars);
        EXPECT_EQ(popup->getCoinReward(), w.reward);
        EXPECT_EQ(textOf(popup, "bestLabel_0_0"), std::to_string(w.reward));
        EXPECT_EQ(SaveLoadData::loadCoin(0), coins + total);
        EXPECT_EQ(SaveLoadData::loadNumberStar(kLevel, 0), w.stars);
        // The best score rises in the third win too (320 to 330), although that win brings no new
        // star: score and stars are saved independently of the coins.
        EXPECT_EQ(SaveLoadData::loadBestScore(kLevel, 0), w.score);
        EXPECT_EQ(textOf(popup, "bestLabel"), std::to_string(w.score));
        EXPECT_GE(SaveLoadData::loadLevelComplete(0), kLevel);
        EXPECT_EQ(SaveLoadData::loadCurrentMissionPlaying(0), kLevel + 1);
        // Taken down by hand, as no button is pressed here, so the next win does not open on top
        // of this one.
        popup->removeFromParent();
    }
}

// With star limits of 100, 200 and 300, a shown score of 150 is worth one star and a true score of
// 310 three. Both the old star count and the shown score must be overruled by the true score.
TEST_F(LevelFlowTest, StarsAreCountedFromTheTrueScore) {
    // A timed level that ended right after a big chain: the displayed score earned one star,
    // the true one three.
    hud()->setCounter(&HudCounters::scoreShown, 150);
    hud()->setCounter(&HudCounters::score, 310);
    hud()->setCounter(&HudCounters::starCount, 1);
    LayerEndGame* popup = LayerEndGame::open(hud(), level());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getStars(), 3);
    EXPECT_EQ(SaveLoadData::loadNumberStar(kLevel, 0), 3);
    EXPECT_EQ(SaveLoadData::loadBestScore(kLevel, 0), 310);
    h.run(144 + 13);  // 1.0 + 0.7 x 2 s, then the scale back
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(popup->find("end_StarOn_" + std::to_string(i))->isVisible()) << i;
}

TEST_F(LevelFlowTest, ThreeStarsRaiseTheDailyCounterOnAWinAndOnALoss) {
    for (bool won : {true, false}) {
        // Read anew in each pass, because the win has already raised the counter by the time the
        // loss is tried.
        const int before = SaveLoadData::loadTotalPlayWith3StarDaily(0);
        result(310, 3);
        // The two open() calls return different popup types. The cast gives the conditional
        // expression a common type, to which the other branch converts by itself.
        Popup* popup = won ? static_cast<Popup*>(LayerEndGame::open(hud(), level())) : LayerGameOVer::open(hud(), level());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(SaveLoadData::loadTotalPlayWith3StarDaily(0), before + 1) << (won ? "win" : "loss");
        popup->removeFromParent();
    }
}

TEST_F(LevelFlowTest, TheCountUpStepsAndEnablesTheButtonsWhenItEnds) {
    struct Case {
        int score;
        int step;
        int steps;  // frames of counting after the half-second wait
    };
    // One frame adds one step, so 15 points take 15 frames at step 1 and 4000 points take 20
    // frames at step 200. A score of 0 has no frames of counting and takes the early branch below.
    for (const Case& c : {Case{15, 1, 15}, Case{4000, 200, 20}, Case{0, 1, 0}}) {
        LayerEndGame* popup = win(c.score, 0);
        ASSERT_NE(popup, nullptr);
        ui::Widget* next = widget(popup, "nextBtn");
        EXPECT_EQ(ScoreCountUp::stepFor(c.score), c.step);
        if (c.steps == 0) {
            // Nothing to count: the buttons are on at once.
            EXPECT_TRUE(next->isEnabled());
            EXPECT_EQ(textOf(popup, "scoreLabel"), "0");
            popup->removeFromParent();
            continue;
        }
        h.run(30);  // the wait
        EXPECT_FALSE(next->isEnabled());
        // The first frame after the wait already adds a step, so the label shows 1 for the score
        // of 15 and 200 for 4000.
        h.run(1);
        EXPECT_EQ(textOf(popup, "scoreLabel"), std::to_string(c.step)) << c.score;
        // One step is done, so steps - 2 more frames stop just short of the end: 14 of 15, or 3800
        // of 4000. The buttons must still be off there and come on with the very next frame, which
        // shows the full score.
        h.run(c.steps - 2);
        EXPECT_FALSE(next->isEnabled()) << c.score;
        EXPECT_EQ(textOf(popup, "scoreLabel"), std::to_string(c.step * (c.steps - 1))) << c.score;
        h.run(1);
        EXPECT_TRUE(next->isEnabled()) << c.score;
        EXPECT_TRUE(widget(popup, "replayBtn")->isEnabled());
        EXPECT_TRUE(widget(popup, "menuBtn")->isEnabled());
        EXPECT_EQ(textOf(popup, "scoreLabel"), std::to_string(c.score));
        popup->removeFromParent();
    }
}

TEST_F(LevelFlowTest, TheRateDialogReplacesTheInterstitialOnTheEleventhWin) {
    struct Case {
        int stored;
        int after;
        int rate;
    };
    // The stored number counts the wins since the last rate dialog. A win raises 0 to 1 and 9 to
    // 10 without asking; a win that finds 10 asks and starts again from 0.
    for (const Case& c : {Case{0, 1, 0}, Case{9, 10, 0}, Case{10, 0, 1}}) {
        UserDefault::getInstance().setIntegerForKey(LayerEndGame::kWinNumberKey, c.stored);
        // Taken before the popup opens, because the list of received messages is not emptied
        // between the cases.
        const int before = messages("rateAlert");
        LayerEndGame* popup = win(120, 1);
        h.run(59);
        // At 59 frames the message must not have gone out yet, and at 61 it must have: the two
        // checks pin the delay to one second at 60 frames a second.
        EXPECT_EQ(messages("rateAlert"), before) << "not before a second";
        h.run(2);
        EXPECT_EQ(messages("rateAlert") - before, c.rate) << c.stored;
        EXPECT_EQ(UserDefault::getInstance().getIntegerForKey(LayerEndGame::kWinNumberKey, -1), c.after) << c.stored;
        popup->removeFromParent();
    }
}

TEST_F(LevelFlowTest, WinButtonsLeadToTheMapTheSameLevelAndTheMenu) {
    struct Case {
        const char* button;
        std::string destination;
    };
    for (const Case& c : {Case{"nextBtn", "map"}, Case{"replayBtn", "level"}, Case{"menuBtn", "menu"}}) {
        // The recorder is shared by the three cases, so it is emptied first; otherwise the
        // comparison with a single destination below would also see the earlier ones.
        nav->transitions.clear();
        // A score of 0 has nothing to count up, so the buttons are on from the start and just the
        // opening frames have to be waited for.
        LayerEndGame* popup = win(0, 0);
        h.run(61);  // the opening frames
        press(popup, c.button);
        h.run(28);
        EXPECT_TRUE(nav->transitions.empty()) << c.button << ": the closing frames run first";
        h.run(4);
        // The whole list is compared, so a button that left the level twice would fail as well as
        // one that led to the wrong place.
        ASSERT_EQ(nav->destinations(), std::vector<std::string>{c.destination}) << c.button;
        if (c.destination == "level") {
            // A win moves the stored current mission on to the next level, yet replay has to name
            // the level just played, and with its briefing.
            EXPECT_EQ(nav->transitions[0].level.level, kLevel);
            EXPECT_TRUE(nav->transitions[0].level.withBriefing);
        }
    }
}

TEST_F(LevelFlowTest, BuyingMovesWithExactlyThePriceLeavesNoCoins) {
    // Hidden first, so that the listener check at the end shows the purchase itself giving the
    // board back to the player.
    hud()->hideHud();
    auto* offer = LayerOutOfMove::create();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->open(hud(), level()));
    EXPECT_EQ(offer->getAmount(), 5);
    // The coins are saved after the offer has opened, since the price is read from the offer. The
    // coin label checked below therefore has to follow the stored amount and not keep what it
    // showed on opening.
    SaveLoadData::saveCoin(int(offer->getPrice()));
    h.run(31);
    EXPECT_EQ(textOf(offer, "lbCoin"), std::to_string(int(offer->getPrice())));  // follows the coins
    const int moves = hud()->counters().moveLeft;
    press(offer, "btnYes");
    // Coins and moves are checked before the closing frames run: the purchase takes effect with
    // the press, not when the popup has gone.
    EXPECT_EQ(SaveLoadData::loadCoin(-1), 0);
    EXPECT_EQ(hud()->counters().moveLeft, moves + 5);
    h.run(31);
    EXPECT_FALSE(isOpen(ScreenNames::kOutOfMove));
    EXPECT_TRUE(h.game()->getTouchListener()->isEnabled());  // the Hud is back and the board plays
    EXPECT_FALSE(isOpen(ScreenNames::kGameOver));
}

TEST_F(LevelFlowTest, TooFewCoinsOpenTheCoinStoreAndTheOfferWaits) {
    int storeOpened = 0;
    // A counter stands in for the real store popup. It holds the local variable by reference, so
    // it must not be called after this test's body has ended.
    PopupOpeners::set(ScreenNames::kStoreCoin, [&](const PopupRequest&) { ++storeOpened; });
    auto* offer = LayerOutOfMove::create();
    offer->open(hud(), level());
    // One coin short is the nearest failing amount, the counterpart of the test above, where
    // exactly the price is enough.
    SaveLoadData::saveCoin(int(offer->getPrice()) - 1);
    h.run(31);
    const int moves = hud()->counters().moveLeft;
    press(offer, "btnYes");
    h.run(40);
    EXPECT_EQ(storeOpened, 1);
    EXPECT_TRUE(isOpen(ScreenNames::kOutOfMove));
    EXPECT_EQ(hud()->counters().moveLeft, moves);
    EXPECT_EQ(SaveLoadData::loadCoin(-1), int(offer->getPrice()) - 1);
}

enum class Video { Watched, ClosedEarly, None };
// One way a request for a video can end. The timed flag picks the out-of-time offer, paid in
// seconds, over the out-of-move offer, paid in moves; a null alert means that the reward is
// expected.
struct VideoCase {
    const char* name;
    bool timed;
    Video video;
    const char* alert;  // the alert shown instead of a reward, or null
};

class VideoOfferTest : public LevelFlowTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOfferTest, AWatchedVideoGivesTwoMovesOrEightSecondsElseAnAlertAndNothing) {
    const VideoCase& c = GetParam();
    // The three outcomes are set up on the application before the offer opens: without development
    // mode there is no video to show, and with it a video plays to its end unless the next line
    // has it closed early.
    DesktopApplication::getInstance().setDevelopmentMode(c.video != Video::None);
    if (c.video == Video::ClosedEarly) DesktopApplication::getInstance().ads().closeNextVideoEarly();
    const int moves = hud()->counters().moveLeft;
    const float time = hud()->counters().timeLeft;
    LevelOffer* offer = c.timed ? static_cast<LevelOffer*>(LayerOutOfTime::create()) : LayerOutOfMove::create();
    offer->open(hud(), level());
    h.run(31);
    // The number of children before the press is the baseline for spotting an alert, which is
    // added to the offer as one more child. The wait below ends on either answer, the offer
    // closing or a new child, and gives up after 60 frames.
    const size_t children = offer->getChildren().size();
    press(offer, "btnWatch");
    // The application's answer comes back in a later frame.
    for (int i = 0; i < 60 && !offer->isClosing() && offer->getChildren().size() == children; ++i) h.run(1);
    if (c.alert) {
        ASSERT_EQ(offer->getChildren().size(), children + 1);
        Node* toast = offer->getChildren().back();
        EXPECT_EQ(toast->getLocalZOrder(), 20);
        EXPECT_EQ(textOf(toast, "text"), c.alert);
        // Neither counter may change, whichever kind of offer it was, so both are compared.
        EXPECT_EQ(hud()->counters().moveLeft, moves);
        EXPECT_FLOAT_EQ(hud()->counters().timeLeft, time);
        EXPECT_FALSE(offer->isClosing());  // the offer stays
        return;
    }
    if (c.timed) {
        // The starting time was read before the offer opened, more than 31 frames ago. The result
        // is exactly 8 seconds more, so no time may run off while the offer is up.
        EXPECT_FLOAT_EQ(hud()->counters().timeLeft, time + 8.0f);
    } else {
        EXPECT_EQ(hud()->counters().moveLeft, moves + 2);
    }
    h.run(31);
    EXPECT_FALSE(isOpen(c.timed ? ScreenNames::kOutOfTime : ScreenNames::kOutOfMove));
}

// GoogleTest builds the test names from the lambda's result, so the names in the table must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoOfferTest,
    ::testing::Values(VideoCase{"MovesForAVideo", false, Video::Watched, nullptr},
                      VideoCase{"SecondsForAVideo", true, Video::Watched, nullptr},
                      VideoCase{"ClosedEarly", false, Video::ClosedEarly, LevelOffer::kVideoClosedEarly},
                      VideoCase{"NoVideo", true, Video::None, LevelOffer::kNoVideo}),
    [](const ::testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowTest, DecliningSpendsOneLifeAndReplayingSpendsNoMore) {
    // A score of 60 with no star is short of the target of 100, as at the end of a lost level.
    result(60, 0);
    const int lives = this->lives();
    auto* offer = LayerOutOfMove::create();
    offer->open(hud(), level());
    h.run(31);
    press(offer, "btnNo");
    h.run(31);
    auto* lose = child<LayerGameOVer>(ScreenNames::kGameOver);
    ASSERT_NE(lose, nullptr);
    EXPECT_TRUE(isOpen(ScreenNames::kOutOfMove));  // under the lose popup
    EXPECT_EQ(this->lives(), lives - 1);
    EXPECT_FALSE(widget(lose, "Button_2")->isEnabled());  // until the score has counted up
    h.run(60);
    ASSERT_TRUE(widget(lose, "Button_2")->isEnabled());
    press(lose, "Button_2");
    h.run(31);
    ASSERT_EQ(nav->destinations(), std::vector<std::string>{"level"});
    EXPECT_TRUE(nav->transitions[0].level.withBriefing);
    // Checked a second time after the replay: the life went when the offer was declined, and
    // starting the level again must not take another.
    EXPECT_EQ(this->lives(), lives - 1);
}

// One way of leaving from the pause popup. The asks flag covers two expectations at once: that the
// quit confirmation appears, and that a life is spent.
struct PauseCase {
    const char* name;
    bool moveMade;
    int extraMoves;  // a "+5 Moves" booster before any move
    bool timed;
    int lifeMax;
    const char* button;
    bool asks;
    std::string destination;
};

class PauseFlowTest : public LevelFlowTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PauseFlowTest, LeavingAsksAndSpendsALifeOnlyAfterAMoveOnAMoveLevel) {
    const PauseCase& c = GetParam();
    // The maximum decides whether lives matter at all: in the case with 10, leaving after a move
    // neither asks nor costs a life, while with 5 it does both.
    DailyEvents::getInstance().setBonusLifeMax(c.lifeMax);
    const int lives = this->lives();
    // Set directly in the turn's state, so no chain has to be played and no falling pets have to
    // settle before the pause.
    h.game()->turn().moveMade = c.moveMade;
    // The moves left go up by 5 with no move made. Leaving must still be free, so the rule has to
    // rest on the flag and not on a difference in the number of moves.
    if (c.extraMoves) hud()->plusMove(c.extraMoves);
    // A move limit of 0 makes the opened level count as a timed one, for which leaving is free
    // even after a move.
    if (c.timed) level()->move = 0;
    LayerPause* paused = pause();
    ASSERT_NE(paused, nullptr);
    press(paused, c.button);
    h.run(2);
    auto* confirm = child<LayerQuitLevel>(ScreenNames::kQuitLevel);
    EXPECT_EQ(confirm != nullptr, c.asks);
    if (confirm) {
        // The question holds the player in the level: nothing may be left before it is answered.
        EXPECT_TRUE(nav->transitions.empty());
        h.run(30);
        press(confirm, "btnYes");
        h.run(31);
        EXPECT_FALSE(isOpen(ScreenNames::kQuitLevel));
    }
    h.run(45);
    ASSERT_EQ(nav->destinations(), std::vector<std::string>{c.destination});
    if (c.destination == "level") {
        EXPECT_TRUE(nav->transitions[0].level.withBriefing);
    }
    // With a confirmation the count must drop by exactly 1, and without one it must stay as it
    // was.
    EXPECT_EQ(this->lives(), lives - (c.asks ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseFlowTest,
    ::testing::Values(PauseCase{"ReplayBeforeTheFirstMove", false, 0, false, 5, "replayBtn", false, "level"},
                      PauseCase{"ABoosterAloneIsNoMove", false, 5, false, 5, "replayBtn", false, "level"},
                      PauseCase{"ReplayAfterAMove", true, 0, false, 5, "replayBtn", true, "level"},
                      PauseCase{"MapAfterAMove", true, 0, false, 5, "menuBtn", true, "map"},
                      PauseCase{"LivesNeverRunOut", true, 0, false, 10, "menuBtn", false, "map"},
                      PauseCase{"ATimedLevel", true, 0, true, 5, "menuBtn", false, "map"}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST_F(LevelFlowTest, NoInTheConfirmationKeepsThePauseAndContinueResumes) {
    // Without a move made, the menu button would leave at once and there would be no confirmation
    // to refuse.
    h.game()->turn().moveMade = true;
    const int lives = this->lives();
    LayerPause* paused = pause();
    press(paused, "menuBtn");
    h.run(31);
    auto* confirm = child<LayerQuitLevel>(ScreenNames::kQuitLevel);
    ASSERT_NE(confirm, nullptr);
    press(confirm, "btnNo");
    h.run(31);
    EXPECT_FALSE(isOpen(ScreenNames::kQuitLevel));
    ASSERT_TRUE(isOpen(ScreenNames::kPause));
    press(paused, "continueBtn");
    h.run(40);
    EXPECT_FALSE(isOpen(ScreenNames::kPause));
    EXPECT_TRUE(h.game()->getTouchListener()->isEnabled());
    EXPECT_TRUE(nav->transitions.empty());
    // Asking alone costs nothing; the life is spent on the answer yes.
    EXPECT_EQ(this->lives(), lives);
}

TEST_F(LevelFlowTest, TheBackKeyClosesTheConfirmationBeforeThePause) {
    h.game()->turn().moveMade = true;
    LayerPause* paused = pause();
    press(paused, "replayBtn");
    h.run(31);
    ASSERT_TRUE(isOpen(ScreenNames::kQuitLevel));
    // Both popups are open now, and one press of the key may close just the upper one.
    h.backKey(h.frame() + 1);
    h.run(32);
    EXPECT_FALSE(isOpen(ScreenNames::kQuitLevel));
    EXPECT_TRUE(isOpen(ScreenNames::kPause));
    // The pause is still up, so the board must not take touches yet. It gets them back after the
    // second key press closes the pause.
    EXPECT_FALSE(h.game()->getTouchListener()->isEnabled());
    h.backKey(h.frame() + 1);
    h.run(40);
    EXPECT_FALSE(isOpen(ScreenNames::kPause));
    EXPECT_TRUE(h.game()->getTouchListener()->isEnabled());
}

TEST_F(LevelFlowTest, TheSoundSwitchesShowTheirCrosses) {
    LayerPause* paused = pause();
    ASSERT_NE(paused, nullptr);
    // The starting state is read and not assumed, because the sound object is shared and may carry
    // a setting from earlier.
    const bool soundOn = Sound::getInstance()->isSoundOn();
    press(paused, "soundBtn");
    EXPECT_EQ(Sound::getInstance()->isSoundOn(), !soundOn);
    // A cross means off, so after the switch its visibility equals the state before it: sound that
    // was on is now off and shows the cross. The music switch follows the same rule with its own
    // cross.
    EXPECT_EQ(paused->find("iconCross")->isVisible(), soundOn);
    const bool musicOn = Sound::getInstance()->isMusicOn();
    press(paused, "musicBtn");
    EXPECT_EQ(paused->find("cross")->isVisible(), musicOn);
}

}  // namespace
