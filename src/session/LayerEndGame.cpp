/*
 * Shows the popup of a won level and records the win. open() attaches the Hud and the level, adds
 * the popup to the scene and changes the music; setup() then reads the score from the Hud, saves
 * the result and fills the labels, and show() comes last. The Hud and the level must be set before
 * setup(), which otherwise falls back to a score of 0. The three buttons each lead to another
 * screen through the shared leave step.
 */
#include "src/session/LayerEndGame.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/ui/Widget.h"
#include "src/board/Level.h"
#include "src/online/Flurry.h"
#include "src/online/KivAdsManager.h"
#include "src/online/KivUtils.h"
#include "src/progress/SaveLoadData.h"
#include "src/session/Hud.h"
#include "src/session/LevelResult.h"
#include "src/support/Navigation.h"
#include "src/support/Profile.h"
#include "src/support/ScreenNames.h"
#include "src/support/Sound.h"

using namespace eng;

namespace {
// The stars start to appear at 1.0, 1.7 and 2.4 seconds.
constexpr float kFirstStar = 1.0f;
constexpr float kStarGap = 0.7f;
}  // namespace

LayerEndGame* LayerEndGame::create() {
    return eng::createAutoreleased<LayerEndGame>();
}

bool LayerEndGame::init() {
    Def def;
    def.layout = kLayout;
    def.name = ScreenNames::kEndGame;
    def.openStart = 0;
    def.openEnd = 60;
    def.closeStart = 60;
    def.closeEnd = 80;
    if (!initPopup(def)) return false;
    for (int i = 1; i <= 3; ++i) {
        // revealStar() toggles visibility instead of setting it, so the stars have to start
        // hidden.
        if (Node* star = find("end_StarOn_" + std::to_string(i))) star->setVisible(false);
    }
    if (Node* glow = find("glow")) {
        glow->runAction(Sequence::create(DelayTime::create(1.3f), FadeTo::create(1.0f, 255)));
        glow->runAction(RepeatForever::create(RotateBy::create(5.0f, 360.0f)));
    }
    connectLeave("replayBtn", [this] {
        // Read now and captured by value, so the step that opens the level doesn't need the popup
        // any more.
        const int n = levelNumber();
        leaveLogged([n] { Navigation::get().openLevel(LevelStart{n, true, {}}); }, "press button replay level ");
    });
    connectLeave("menuBtn", [this] { leave([] { Navigation::get().openMenu(); }); });
    connectLeave("nextBtn", [this] { leaveLogged([] { Navigation::get().openLevelMap(); }, "press button next level "); });
    return true;
}

// Returns null if the popup can't be created or added to the scene; the music is left alone in
// both cases.
LayerEndGame* LayerEndGame::open(Hud* hud, Level* level) {
    LayerEndGame* popup = create();
    if (!popup) return nullptr;
    popup->setHud(hud);
    popup->setLevel(level);
    if (!popup->addToCurrentScene()) return nullptr;
    Sound* sound = Sound::getInstance();
    sound->StopMusic();
    sound->PlayMusicF("sfx/success.mp3", false);
    popup->setup();
    popup->show();
    return popup;
}

void LayerEndGame::setup() {
    const int number = levelNumber();
    const int score = hud_ ? std::max(0, hud_->counters().score) : 0;
    // Stars from the true score: the displayed one may still be catching up after a last chain.
    stars_ = std::max(hud_ ? hud_->counters().starCount : 0, level_ ? LevelResult::starsForScore(*level_, score) : 0);
    stars_ = std::min(stars_, 3);
    for (int i = 0; i < stars_; ++i) revealStar(i);
    // Without a valid level number nothing is saved and the reward reads 0. The best score is read
    // further down, after this save.
    reward_ = number > 0 ? LevelResult::saveWin(number, score, stars_) : 0;
    setText("bestLabel_0_0", std::to_string(reward_));
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this] { showRateAlert(); })));
    addFriendScores();
    countUp(score, "scoreLabel");
    setText("bestLabel", std::to_string(SaveLoadData::loadBestScore(number, 0)));
    Flurry::logEvent("LayerEndGame", {{"Action", Value("show")}, {"level", Value(number)}});
}

// Reads the star's layout scale first, then lets it pop in at 5 times scale and shrink back to
// that within 0.2 seconds. Slots count from 0, node names from 1.
void LayerEndGame::revealStar(int index) {
    Node* star = find("end_StarOn_" + std::to_string(index + 1));
    if (!star) return;
    const float scaleX = star->getScaleX();
    const float scaleY = star->getScaleY();
    // The last step uses the star after this method has returned, so it keeps its own reference.
    RefPtr<Node> held(star);
    star->runAction(Sequence::create(
        DelayTime::create(kFirstStar + kStarGap * float(index)), ScaleTo::create(0.0f, 5.0f), ToggleVisibility::create(),
        ScaleTo::create(0.2f, scaleX, scaleY), CallFunc::create([held] {
            if (Node* effect = Profile::getInstance()->csbNodeForKey("endGame")) {
                effect->setPosition(Vec2(60, 0));
                held->addChild(effect, -1);
            }
            Sound::getInstance()->PlaySoundEffect(kStarSound);
        })));
}

// Shows either the rating request or an interstitial, not both. The stored win count restarts at 0
// after a request and otherwise grows by one; a negative value counts as 0, so -3 becomes 1.
void LayerEndGame::showRateAlert() {
    UserDefault& store = UserDefault::getInstance();
    const int wins = store.getIntegerForKey(kWinNumberKey, 0);
    if (WinNumber::isRatingDue(wins)) {
        KivUtils::getInstance()->rateAlert(
            "Congratulations",
            "Awesome! You've passed a difficult level. Would you like to give us your feeling about this game. Thanks");
        store.setIntegerForKey(kWinNumberKey, 0);
    } else {
        store.setIntegerForKey(kWinNumberKey, std::max(0, wins) + 1);
        KivAdsManager::getInstance()->showInterstitial();
    }
    store.flush();
    KivAdsManager::getInstance()->hideBanner();
}

void LayerEndGame::leaveLogged(std::function<void()> next, const char* action) {
    // Once the popup is closing, a further tap is neither logged nor followed. The action texts
    // end in a space because the level number is appended to them.
    if (isClosing()) return;
    Flurry::logEvent("LayerEndGame", {{"Action", Value(action + std::to_string(levelNumber()))}});
    leave(std::move(next));
}
