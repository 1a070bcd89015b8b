/*
 * Plays the levels in order by looking at the running scene at each step and giving the finger at
 * most one gesture. step() closes a stray popup first, then hands over to the handler for the
 * game, map or menu layer it finds. Button taps go through press(), which waits for the button to
 * come to rest, while board moves come from board_. recordEnd() and levelDone() turn the end of a
 * game into a record and set the next goal in current_. A MainGame's address marks an attempt, so
 * its result is recorded once.
 */
#include "tools/soak/SoakPlayer.h"

#include <algorithm>

#include "engine/hosts/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetSearch.h"
#include "src/board/Level.h"
#include "src/game/LayerGamePlay.h"
#include "src/game/MainGame.h"
#include "src/map/LayerSelectLevel.h"
#include "src/progress/DailyEvents.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/LevelOffer.h"
#include "src/shell/LayerMenu.h"
#include "src/support/Navigation.h"
#include "src/support/Popup.h"
#include "src/support/ScreenNames.h"
#include "src/support/VisibleRect.h"
#include "tools/soak/SoakButtons.h"
#include "tools/soak/SoakClock.h"

namespace {

constexpr int kLevelsPerPage = 40;
constexpr float kScrollStep = 300;  // the most one drag over the map moves it

// Pairs a popup with the button that closes it; the table's order decides which goes first when
// several are open.
struct Closer {
    const char* popup;
    const char* button;
};

// Popups the player has no business in: it closes them as it finds them.
constexpr Closer kStrayPopups[] = {
    {ScreenNames::kStoreCoin, "backBtn"},      {ScreenNames::kStoreItem, "btnClose"},
    {ScreenNames::kQuitLevel, "btnNo"},        {ScreenNames::kPause, "continueBtn"},
    {ScreenNames::kRateGame, "btnClose"},      {ScreenNames::kSetting, "btnClose"},
    {ScreenNames::kDailyBonus, "btnClose"},    {ScreenNames::kDailyMission, "btnClose"},
    {ScreenNames::kSlotMachine, "btnBack"},    {ScreenNames::kFacebookInfo, "btnClose"},
    {ScreenNames::kMoreGame, "btnClose"},
};

// The popup of that name anywhere below `root`, unless it is already closing.
Popup* openPopup(eng::Node* root, const char* name) {
    auto* popup = dynamic_cast<Popup*>(root ? eng::ui::seekNodeByName(root, name) : nullptr);
    return popup && !popup->isClosing() ? popup : nullptr;
}

// Levels 1 to 40 are on page 1 and level 41 is on page 2: (41 - 1) / 40 + 1 = 2.
int pageOf(int level) { return (level - 1) / kLevelsPerPage + 1; }

// Used for won games only, so a score below star2 still gives one star.
int starsOf(const MainGame& game) {
    const Level& level = *game.getLevel();
    const int score = game.getHud()->counters().score;
    return score >= level.star3 ? 3 : score >= level.star2 ? 2 : 1;
}

}  // namespace

SoakPlayer::SoakPlayer(eng::HeadlessHost& host, SoakClock& clock) : host_(host), clock_(clock), finger_(host) {}

void SoakPlayer::step() {
    const int frame = host_.frame();
    // Level 0 means no goal has been set yet. With level 7 saved as complete the goal is 8, and
    // the clamp keeps a finished save at kLastLevel.
    if (current_.level == 0) {
        // The player goes on from where the saved progress stands: the level after the last won.
        current_.level = std::clamp(SaveLoadData::loadLevelComplete(0) + 1, kFirstLevel, kLastLevel);
        goalSince_ = frame;
    }
    // Waits for the last gesture to lift and for the pause after it, so the game can react before
    // the scene is read again.
    if (!finger_.idle() || frame < quietUntil_) return;
    eng::Director* director = eng::Director::getInstance();
    if (director->isInTransition()) return;  // touches are dropped while scenes fade
    eng::Scene* scene = director->getRunningScene();
    if (!scene) return;
    if (frame - lastGestureFrame_ > kIdleFault) {
        fault("nothing to touch for " + std::to_string(kIdleFault) + " frames at level " + std::to_string(current_.level));
        // Restarting the count gives the map another kIdleFault frames before the next fault,
        // instead of one at every step.
        lastGestureFrame_ = frame;
        Navigation::get().openLevelMap();
        return;
    }
    if (closeStrayPopup(*scene)) return;
    for (eng::Node* child : scene->getChildren()) {
        // A game layer that has no MainGame yet is passed over, and if no other layer matches, the
        // frame counts as activity below.
        if (auto* layer = dynamic_cast<LayerGamePlay*>(child); layer && layer->getMainGame()) {
            onLevel(*layer->getMainGame());
            return;
        }
        if (auto* map = dynamic_cast<LayerSelectLevel*>(child)) {
            onMap(*map);
            return;
        }
        if (auto* menu = dynamic_cast<LayerMenu*>(child)) {
            press(SoakButtons::find(menu->getLayout(), "playBtn"), "LayerMenu playBtn");
            return;
        }
    }
    // The title: it moves on by itself.
    lastGestureFrame_ = frame;
}

bool SoakPlayer::closeStrayPopup(eng::Scene& scene) {
    for (const Closer& stray : kStrayPopups) {
        if (Popup* popup = openPopup(&scene, stray.popup)) {
            press(SoakButtons::find(popup, stray.button), std::string(stray.popup) + " " + stray.button);
            return true;
        }
    }
    return false;
}

void SoakPlayer::onMap(LayerSelectLevel& map) {
    if (handleOutOfLives(&map)) return;
    // Searched from the map's parent, so that a briefing placed beside the map is found as well as
    // one inside it.
    if (Popup* briefing = openPopup(map.getParent(), ScreenNames::kMissionInfo)) {
        if (!handleOutOfLives(briefing)) press(SoakButtons::find(briefing, "playBtn"), "MissionInfo playBtn");
        return;
    }
    eng::ui::Widget* target = nullptr;
    std::string what;
    const int page = pageOf(current_.level);
    // Turns one page per press; later steps compare the page again until the goal's page is
    // showing.
    if (map.getPage() != page) {
        what = page > map.getPage() ? "btnArrowUp" : "btnArrowDown";
        target = SoakButtons::find(&map, what);
        what = "map " + what;
    } else {
        target = map.getButton(current_.level);
        what = "map level button";
    }
    if (!target) return;  // the builder has not reached it yet
    if (SoakButtons::pressable(target)) {
        press(target, what);
    } else if (SoakButtons::shown(target) && target->isEnabled()) {
        scrollTowards(map.getScrollView(), SoakButtons::centre(target));
    }
}

void SoakPlayer::scrollTowards(eng::Node* scrollView, eng::Vec2 target) {
    if (!scrollView) return;
    const eng::Vec2 from = VisibleRect::center();
    // With the screen centre at y 480 and the button at y -100, the distance of 580 is cut to 300,
    // and the finger drags the map up by that much. Later steps cover the rest.
    const float dy = std::clamp(from.y - target.y, -kScrollStep, kScrollStep);
    // Slowly, and still before lifting, so the map stops where the finger does.
    finger_.slide(from, from + eng::Vec2(0, dy), 20, 10);
    quietUntil_ = host_.frame() + kAfterPressFrames;
    lastGestureFrame_ = host_.frame();
}

void SoakPlayer::onLevel(MainGame& game) {
    const int frame = host_.frame();
    if (!game.getLevel() || !game.getHud()) return;
    // A new address means a new attempt: its time limit starts here. A wrong level is reported,
    // but play goes on.
    if (&game != attemptGame_) {
        attemptGame_ = &game;
        attemptSince_ = frame;
        if (game.getLevel()->levelNumber != current_.level) {
            fault("level " + std::to_string(game.getLevel()->levelNumber) + " opened while going for level " +
                  std::to_string(current_.level));
        }
    }
    // An attempt whose result is already recorded cannot time out, so slow end popups do not count
    // as a second failure.
    if (frame - attemptSince_ > kAttemptFault && resultRecorded_ != &game) {
        fault("level " + std::to_string(current_.level) + " did not end in " + std::to_string(kAttemptFault) + " frames");
        resultRecorded_ = &game;
        // The progress is saved before levelDone(), which replaces current_ with the next goal;
        // saving afterwards would mark the wrong level. The save also lets the map open the next
        // level.
        SaveLoadData::saveLevelComplete(current_.level);
        levelDone(false, 0);
        finishedAll_ = finishedAll_ || endMomentDue_;  // no end popup to press through
        endMomentDue_ = false;
        Navigation::get().openLevelMap();
        return;
    }
    eng::Node* scene = game.getScene();
    if (Popup* won = openPopup(scene, ScreenNames::kEndGame)) {
        // This runs again on each step while press() waits for the button to settle; recordEnd()
        // ignores the repeats.
        recordEnd(game, true);
        press(SoakButtons::find(won, "nextBtn"), "LayerEndGame nextBtn");
        return;
    }
    if (Popup* lost = openPopup(scene, ScreenNames::kGameOver)) {
        // Must come before the press: it sets retry_, which picks between replaying and going back
        // to the map, and retry_ keeps that value over the following steps.
        recordEnd(game, false);
        press(SoakButtons::find(lost, retry_ ? "Button_2" : "Button_1"),
              retry_ ? "LayerGameOVer Button_2 (replay)" : "LayerGameOVer Button_1 (map)");
        return;
    }
    for (const char* name : {ScreenNames::kOutOfMove, ScreenNames::kOutOfTime}) {
        if (auto* offer = dynamic_cast<LevelOffer*>(openPopup(scene, name))) {
            const bool buy = float(SaveLoadData::loadCoin(0)) >= offer->getPrice();
            const char* button = buy ? "btnYes" : "btnNo";
            // press() is true only on the step that really taps, so waiting for the button does
            // not count as a purchase.
            if (press(SoakButtons::find(offer, button), std::string(name) + " " + button) && buy) ++current_.offersBought;
            return;
        }
    }
    if (Popup* briefing = openPopup(scene, ScreenNames::kMissionInfo)) {
        if (!handleOutOfLives(briefing)) press(SoakButtons::find(briefing, "playBtn"), "MissionInfo playBtn");
        return;
    }
    // Reached only when none of the popups above is open. A board gesture clears lastPressed_, so
    // the same button pressed again after real play does not add to the run of repeated presses.
    if (board_.play(game, finger_, frame)) {
        lastGestureFrame_ = frame;
        lastPressed_.clear();
    }
}

// Returns true as long as the popup is open, even if nothing was pressed, so that callers leave
// the screen beneath alone.
bool SoakPlayer::handleOutOfLives(eng::Node* root) {
    Popup* popup = openPopup(root, ScreenNames::kOutOfLive);
    if (!popup) return false;
    DailyEvents& lives = DailyEvents::getInstance();
    const int life = lives.getCurrentLife(), max = lives.getBonusLifeMax();
    const bool canRefill = float(SaveLoadData::loadCoin(0)) >= kLifeRefillPrice;
    // The purchase popup is looked for below this one and handled first. It is closed without
    // buying when lives are already full or the coins do not reach the refill price.
    if (Popup* buy = openPopup(popup, ScreenNames::kBuyLive)) {
        if (life < max && canRefill) {
            if (press(SoakButtons::find(buy, "btnBuy_2"), "LayerBuyLive btnBuy_2 (refill)")) ++current_.livesBought;
        } else {
            press(SoakButtons::find(buy, "btnClose"), "LayerBuyLive btnClose");
        }
        return true;
    }
    if (life > 0) {
        press(SoakButtons::find(popup, "btnClose"), "LayerOutOfLive btnClose");
    } else if (canRefill) {
        press(SoakButtons::find(popup, "btnBuyLive"), "LayerOutOfLive btnBuyLive");
    } else if (waitedFor_ != popup) {
        // No coins: the player puts the game down until every life is back; the popup's
        // once-a-second refresh credits them.
        waitedFor_ = popup;
        // With 0 of 5 lives this waits for the life under way plus (5 - 1 - 0) = 4 full intervals.
        // waitedFor_ keeps later steps from adding the wait again for the same popup.
        clock_.wait(lives.getTimeToAddLife() + (max - 1 - life) * DailyEvents::kSecondsPerLife);
        ++current_.livesWaited;
        lastGestureFrame_ = host_.frame();
    }
    return true;
}

void SoakPlayer::recordEnd(MainGame& game, bool won) {
    // The end popup stays open over several steps, and each attempt must count once.
    if (resultRecorded_ == &game) return;
    resultRecorded_ = &game;
    ++current_.attempts;
    if (won) {
        levelDone(true, starsOf(game));
        return;
    }
    // The attempt just counted is included, so the loss numbered kTries is the last one and ends
    // the retries.
    retry_ = current_.attempts < kTries;
    if (retry_) return;
    // Lost every try: the player (a tester here) opens the next level in the saved progress and
    // goes on, since the map opens only the level after a completed one.
    SaveLoadData::saveLevelComplete(current_.level);
    levelDone(false, 0);
}

void SoakPlayer::levelDone(bool won, int stars) {
    const int frame = host_.frame();
    current_.won = won;
    current_.stars = stars;
    current_.frames = frame - goalSince_;
    current_.moves = board_.moves() - movesAtGoal_;
    // The callback gets the finished record before current_ is replaced below.
    if (onLevel_) onLevel_(current_);
    ++levelsDone_;
    levelsWon_ += won ? 1 : 0;
    // The last level counts as finished once its end popup has been pressed through.
    endMomentDue_ = current_.level == kLastLevel && current_.round == 1;
    SoakLevelRecord next;
    next.level = current_.level + 1;
    next.round = current_.round;
    // After the last level the goal returns to kFirstLevel in the next round, so play can go on
    // without end.
    if (next.level > kLastLevel) {
        next.level = kFirstLevel;
        ++next.round;
    }
    current_ = next;
    // Frames and moves are measured as differences from these marks, so both must restart together
    // with the new goal; retries of one level add up in the same record.
    goalSince_ = frame;
    movesAtGoal_ = board_.moves();
    waitedFor_ = nullptr;
}

void SoakPlayer::fault(const std::string& what) {
    ++faults_;
    if (onFault_) onFault_(what);
}

// Needs repeated calls: the first one notes where the button is, and the tap comes only after it
// has stayed there for kSteadyFrames frames. Callers simply ask again at each step, and true means
// that the tap was given now.
bool SoakPlayer::press(eng::ui::Widget* button, const std::string& what) {
    const int frame = host_.frame();
    // A button that is missing or cannot be pressed drops the steady count, so a popup sliding in
    // starts over.
    if (!button || !SoakButtons::pressable(button)) {
        steadyButton_ = nullptr;
        return false;
    }
    const eng::Vec2 at = SoakButtons::centre(button);
    // A move of more than half a unit from the noted place counts as motion, which prevents a tap
    // where the button no longer is.
    if (button != steadyButton_ || at.distance(steadyAt_) > 0.5f) {
        steadyButton_ = button;
        steadyAt_ = at;
        steadySince_ = frame;
        return false;
    }
    if (frame - steadySince_ < kSteadyFrames) return false;
    if (endMomentDue_) {
        if (onMoment_) onMoment_("level 80 end popup, " + what);
        endMomentDue_ = false;
        finishedAll_ = true;
    }
    // The bars on both sides make a whole name match: "map level button" is not taken as seen
    // because a longer name contains it.
    if (pressedKinds_.find("|" + what + "|") == std::string::npos) {
        pressedKinds_ += "|" + what + "|";
        if (onMoment_) onMoment_(what);
    }
    if (what == lastPressed_) {
        // Testing for equality reports one fault per run of repeats, not one for each press after
        // the limit.
        if (++samePresses_ == kRepeatedPressFault) {
            fault("pressed " + what + " " + std::to_string(samePresses_) + " times running at level " +
                  std::to_string(current_.level));
        }
    } else {
        lastPressed_ = what;
        samePresses_ = 1;
    }
    finger_.tap(at);
    // The next press, even of the same button, must find it steady again.
    steadyButton_ = nullptr;
    quietUntil_ = frame + kAfterPressFrames;
    lastGestureFrame_ = frame;
    return true;
}
