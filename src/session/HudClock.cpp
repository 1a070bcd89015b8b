// The Hud's one-second clock of timed levels: the label, the warnings, the time-up banner and
// the step that ends the level two seconds after the clock hit zero.
#include <cstdio>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/session/HudBoard.h"
#include "src/session/Hud.h"
#include "src/session/LayerEndGame.h"
#include "src/session/LayerOutOfTime.h"
#include "src/session/LayerPause.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"
#include "src/support/VisibleRect.h"

using namespace eng;

namespace {

constexpr const char* kWarningSound = "sfx/sounds_time_warning.mp3";
constexpr const char* kClockKey = "Hud::clock";

}  // namespace

// Shows minutes and two-digit seconds with the fraction cut off: 65.4 seconds left reads 1:05, and
// 0.6 already reads 0:00.
void Hud::updateTimeUI() const {
    if (!moveLabel_) return;
    char text[32];
    const int seconds = int(counters_.timeLeft);
    std::snprintf(text, sizeof text, "%d:%.2d", int(counters_.timeLeft / 60), seconds % 60);
    moveLabel_->setString(text);
}

void Hud::startUpdateTime() {
    if (!level_ || level_->time <= 0) return;
    // Scheduling again under the same key only updates the interval: buying seconds while the
    // clock runs never starts a second clock.
    schedule([this](float dt) { updateTime(dt); }, 1.0f, kRepeatForever, 1.0f, kClockKey);
    clockRunning_ = true;
}

void Hud::stopUpdateTime() {
    if (!level_ || level_->time <= 0) return;
    unschedule(kClockKey);
    clockRunning_ = false;
}

void Hud::updateTime(float dt) {
    if (tutorialsVisible()) return;
    // At zero the clock keeps ticking unless one of these screens is open. Each further tick
    // clamps to zero again and asks endGame() anew, so several timeOut() calls can be pending.
    if (counters_.timeLeft <= 0 && anyOpen(ScreenNames::kClockHeldAtZero)) return;
    if (anyOpen(ScreenNames::kClockStopped)) return;

    counters_.timeLeft -= dt;
    if (counters_.timeLeft <= 0) {
        counters_.timeLeft = 0;
        if (touchListener_ && touchListener_->isEnabled()) {
            const int result = endGame();
            // The result is taken now but acted on two seconds later. If seconds are added in
            // between, timeOut() finds timeLeft above zero and drops the call.
            runAction(Sequence::create(DelayTime::create(2.0f), CallFunc::create([this, result] { timeOut(result); })));
        }
    }
    updateTimeUI();
    const int c = int(counters_.timeLeft);
    // Rearms the banner once a whole second is back on the clock, so a second run down to zero
    // announces itself too. The test uses the truncated value: going from 1.4 to 0.4 gives c = 0
    // and shows the banner one tick before timeLeft is clamped.
    if (c > 0) timeUpShown = false;
    if (c == 0 && !timeUpShown) {
        timeUpShown = true;
        Sound::getInstance()->PlaySoundEffect("sfx/sounds_time_is_up.mp3");
        showBanner("cos/mainUI/layer_gameplay_timeup.csb", VisibleRect::center(), 110, 2, kTagTimeUp);
        return;
    }
    playWarnings(c);
}

void Hud::playWarnings(int c) {
    int plays = 0;
    float gap = 0;
    if (c >= 1 && c <= 3) {
        plays = 7;
        gap = 0.17f;
    } else if (c == 4 || c == 5) {
        plays = 3;
        gap = 0.33f;
    } else if (c == 6 || c == 7) {
        plays = 2;
        gap = 0.5f;
    } else if (c == 8 || c == 9) {
        plays = 1;
    }
    for (int i = 0; i < plays; ++i) {
        auto play = CallFunc::create([] { Sound::getInstance()->PlaySoundEffect(kWarningSound); });
        if (i == 0) {
            Sound::getInstance()->PlaySoundEffect(kWarningSound);
            continue;
        }
        runAction(Sequence::create(DelayTime::create(gap * float(i)), play));
    }
}

// Runs two seconds after zero. Result 1 opens the end popup, any other result the out-of-time
// offer. The open-screen checks make a second pending call harmless once the first has put its
// screen up.
void Hud::timeOut(int result) {
    if (counters_.timeLeft > 0) return;
    LayerPause::dismiss();
    if (result == 1) {
        if (isOpen(ScreenNames::kEndGame)) return;
        stopUpdateTime();
        LayerEndGame::open(this, level_);
        hideHud();
        return;
    }
    if (anyOpen({ScreenNames::kOutOfTime, ScreenNames::kGameOver})) return;
    stopUpdateTime();
    // The chain goes before the offer opens, so no line or faded pets stay behind on the board.
    if (board_) board_->dropChain();
    if (LayerOutOfTime* offer = LayerOutOfTime::create()) offer->open(this, level_);
    hideHud();
}
