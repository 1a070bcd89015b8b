// The child of the daily kill test: claims the sign-in step, claims finished missions, spins the
// slot machine and raises the lives maximum through the real popups, one day a round, reporting
// each payout on a pipe, until it is killed.
//   hm_daily_kill_child STORE REPORT_FD START_TIME SEED
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SilentAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventTouch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/ui/ListView.h"
#include "engine/ui/WidgetSearch.h"
#include "helpers/DailyKillRecord.h"
#include "engine/ui/Text.h"
#include "src/daily/DailyMissionKind.h"
#include "src/daily/DailyPopups.h"
#include "src/daily/KIVSlotMachine.h"
#include "src/daily/LayerBuyLive.h"
#include "src/daily/LayerDailyBonus.h"
#include "src/daily/LayerDailyMission.h"
#include "src/daily/LayerSlotMachine.h"
#include "src/support/PopupOpeners.h"
#include "src/support/Rand48.h"
#include "src/support/ScreenNames.h"
#include "support/Fixtures.h"

using namespace eng;
using namespace dailykill;

namespace {

// Plays the daily features round after round and writes one record before and one after each
// action, each with a snapshot of the state, so that the reader can tell what a kill interrupted.
// main prepares the store, clock, stage and popups, then loops over sign-in, missions, spins and
// now and then a raise. The helpers share the pipe descriptor and the scene, which main must set
// before any of them runs. The loop has no end of its own; a popup that does not open or a failed
// write ends the process with its own exit code.
int reportFd = -1;
Scene* scene = nullptr;

// A begin record without its done record marks an action that was cut short. The snapshot is read
// anew on each call, which gives the state just before and just after the action.
void report(Phase phase, Payout action, int arg = 0, int position = 0) {
    Record record;
    record.phase = phase;
    record.action = action;
    record.arg = arg;
    record.position = position;
    record.state = readSnapshot();
    // The record goes out in one write of fixed size. On a short or failed write _exit leaves at
    // once, without running destructors or exit handlers.
    if (write(reportFd, &record, sizeof record) != static_cast<ssize_t>(sizeof record)) _exit(3);
}

void frames(int n) {
    // A step is 0.1 s of game time, so the 6 steps used around popups let 0.6 s of animation pass.
    for (int i = 0; i < n; ++i) Director::getInstance()->mainLoop(0.1f);
}

template <typename T>
T* openPopup(const char* name) {
    PopupOpeners::open(name);
    frames(6);
    // Null when no child has this name after the wait or when it is of another type. Callers treat
    // both as fatal.
    return dynamic_cast<T*>(scene->getChildByName(name));
}

void closePopup(Popup* popup) {
    if (!popup) return;
    popup->hide();
    // Gives the popup time to go away before the next one opens, which may have the same name, as
    // with repeated spins.
    frames(6);
}

void tapOn(Node* node) {
    const Size size = node->getContentSize();
    // Half the size is the centre in the node's own space. It goes through world space to window
    // coordinates, which is what queueTouch is given.
    const Vec2 centre = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    Director* director = Director::getInstance();
    director->queueTouch(EventTouch::Phase::Began, 0, director->getView()->designToWindow(centre));
    // Press and release fall into separate frames, as with a real finger.
    frames(1);
    director->queueTouch(EventTouch::Phase::Ended, 0, director->getView()->designToWindow(centre));
    frames(1);
}

void signIn() {
    auto* popup = openPopup<LayerDailyBonus>(ScreenNames::kDailyBonus);
    if (!popup) _exit(4);
    DailyEvents& events = DailyEvents::getInstance();
    if (events.isDailySignInBonus()) {
        // Read before the claim, which may move the step on, so both records carry the same
        // number.
        const int step = events.getSignInBonusDayNumber();
        report(kBegin, kSignIn, step);
        popup->claimBtnCallBack();
        report(kDone, kSignIn, step);
    }
    closePopup(popup);
}

void missions() {
    // Today's list first (with its daily reset), then every counter well past every target.
    DailyEvents::getInstance().initDailyMission();
    // Each entry is a save function. They run before the popup opens, so its rows are built with
    // the counters already raised.
    for (auto save : {SaveLoadData::saveCollectRedDaily, SaveLoadData::saveTotalScoreDaily, SaveLoadData::saveTotalConboDaily,
                      SaveLoadData::saveTotalPlayWith3StarDaily, SaveLoadData::saveTotalBreakStumpsDaily,
                      SaveLoadData::saveTotalBreakMudsDaily, SaveLoadData::saveTotalBuyItemDaily, SaveLoadData::saveTotalUseItemDaily,
                      SaveLoadData::saveTotalUseBoostersDaily, SaveLoadData::saveCollectFlowerDaily, SaveLoadData::saveCollectPowerDaily,
                      SaveLoadData::saveTotalBreakOrangesDaily, SaveLoadData::saveTotalNewBestScoreDaily,
                      SaveLoadData::saveTotalTimePlayDaily, SaveLoadData::saveTotalCompleteMissionRemain15MovesDaily})
        save(100000);
    auto* popup = openPopup<LayerDailyMission>(ScreenNames::kDailyMission);
    if (!popup) _exit(5);
    DailyEvents& events = DailyEvents::getInstance();
    for (int position = 0; position < 7; ++position) {
        // Positions already claimed get no records, so going through the same day again reports
        // nothing twice.
        if (events.isDailyMissionCompleted(position)) continue;
        const int kind = events.getMissionAtIndex(position);
        // The row of this position is the first unclaimed one with this kind's text.
        for (ui::Widget* row : popup->getListView()->getItems()) {
            Node* ok = ui::seekNodeByName(row, "btnOk");
            if (!ok || !ok->isVisible()) continue;
            auto* label = dynamic_cast<ui::Text*>(ui::seekNodeByName(row, "lbMission"));
            if (!label || label->getString() != DailyMissionKind::of(kind).text) continue;
            report(kBegin, kMission, kind, position);
            tapOn(ok);
            report(kDone, kMission, kind, position);
            // One claim for each position. Leaving here also ends the walk over a list whose rows
            // the tap may have changed.
            break;
        }
    }
    closePopup(popup);
}

void spin() {
    auto* popup = openPopup<LayerSlotMachine>(ScreenNames::kSlotMachine);
    if (!popup) _exit(6);
    // Read once, so both records name the same cost.
    const int cost = LayerSlotMachine::spinCost();
    report(kBegin, kSpin, cost);
    popup->spinCallback();
    // At most 400 steps, 40 s of game time, so the wait always ends.
    for (int i = 0; i < 400 && popup->isSpinning(); ++i) frames(1);
    report(kDone, kSpin, cost);
    closePopup(popup);
}

void raise() {
    if (DailyEvents::getInstance().getBonusLifeMax() >= DailyEvents::kUnlimitedLivesMax) return;
    auto* popup = openPopup<LayerBuyLive>(ScreenNames::kBuyLive);
    if (!popup) _exit(7);
    report(kBegin, kRaise);
    popup->btnBuy1CallBack();
    report(kDone, kRaise);
    closePopup(popup);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    reportFd = std::atoi(argv[2]);
    // Time stands still except for the advance in the loop, so a day never changes in the middle
    // of a round.
    ScopedFixedClock clock(static_cast<std::time_t>(std::atoll(argv[3])));
    Rand48 random;
    // The same seed gives the same sequence of spin counts and raises.
    random.seed(std::atol(argv[4]));

    FileUtils::getInstance().setSearchPaths({hmtest::resourcePath("")});
    // Set before the daily events and popups are created, so that they work on this store.
    UserDefault::getInstance().setFilePath(argv[1]);
    AudioEngine::getInstance().setBackend(std::make_unique<SilentAudioBackend>());
    Director* director = Director::getInstance();
    View* view = View::create("kill", Size(720, 960));
    // The window's shape differs from the design's, which is why taps are converted with
    // designToWindow.
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::NO_BORDER);
    director->setView(view);
    scene = Scene::create();
    director->runWithScene(scene);
    for (const char* sheet : {"res/slotmachine.plist", "res/objectui.plist"})
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    // Puts a fresh object in place of the singleton's content, so nothing from before this setup
    // carries over.
    DailyEvents::getInstance() = DailyEvents();
    // Comes after the store, stage and daily events are ready, because it can pay out at once.
    registerDailyPopups();  // pays a spin that a kill cut short
    KIVSlotMachine::getInstance()->seedRandom(std::atol(argv[4]));
    frames(1);

    // Rounds 1 to 26 each move the clock on by a day, which makes 27 days with the first. Later
    // rounds stay on the last day.
    for (int round = 0;; ++round) {
        // A new day each round, within the month the parent chose.
        if (round > 0 && round < 27) clock.advance(86400);
        signIn();
        missions();
        // The remainder is 0 to 2, so a round has one to three spins.
        const int spins = 1 + int(random.nextLong() % 3);
        for (int i = 0; i < spins; ++i) spin();
        if (random.nextLong() % 4 == 0) raise();
    }
}
